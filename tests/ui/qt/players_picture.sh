#!/usr/bin/env bash
# Shows the Linux program on a virtual X display with a remembered cluster that has lists of who
# may play, opens its players dialog with the keyboard and saves a picture of it.
#   tests/ui/qt/players_picture.sh <build folder> <players.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
players=$(realpath -m "${2:?players picture}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_environment.sh"
source "$here/../../support/players_cluster.sh"

mkdir -p "$work/饥荒服务器/mods" "$work/饥荒客户端/mods"
mkdir -p "$XDG_CONFIG_HOME/tamberlode"
printf '[1]\r\n1=%s\r\n2=%s\r\n' "$work/饥荒客户端" "$work/饥荒服务器" \
  >"$XDG_CONFIG_HOME/tamberlode/tamberlode.ini"
# The copy beside the program: the server has none.
players_cluster "$XDG_DATA_HOME/tamberlode/MyDediServer"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
source "$3/../../support/pictures.sh"
"$1/tamberlode" &
program=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Tamberlode$' | head -n 1)
sleep 2
# The list has the focus at the start; the players button is three tab stops before it, the
# Workshop box and the log button between them.
xdotool windowfocus --sync "$window"
xdotool key shift+Tab shift+Tab shift+Tab space
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^玩家名单$' | head -n 1)
sleep 1
# A name typed where an ID belongs, refused with the reason under the lists.
xdotool type --delay 50 'zhangsan'
xdotool key Return
sleep 2
picture_of_windows "$2" 0 "$dialog"
xdotool key Escape
kill "$program"
wait "$program" || true
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh" "$build" "$players" "$here"
source "$here/../../support/pictures.sh"
painted "$players"
