#!/usr/bin/env bash
# Shows the Linux program on a virtual X display with a server cluster whose last run failed in a
# ticked mod: saves a picture of the window with that mod marked and its hover text showing, then
# opens the log dialog with the keyboard, shows the finding's line and saves a picture of it.
#   tests/ui/qt/log_picture.sh <build folder> <log.png> <log-mark.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
dialog_picture=$(realpath -m "${2:?log dialog picture}")
mark_picture=$(realpath -m "${3:?marked list picture}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_environment.sh"
source "$here/../../support/log_cluster.sh"

mkdir -p "$work/饥荒服务器/mods" "$XDG_CONFIG_HOME/tamberlode"
log_mods "$work/饥荒客户端/mods"
printf '[1]\r\n1=%s\r\n2=%s\r\n' "$work/饥荒客户端" "$work/饥荒服务器" \
  >"$XDG_CONFIG_HOME/tamberlode/tamberlode.ini"
log_cluster "$HOME/.klei/DoNotStarveTogether/MyDediServer"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
source "$4/../../support/pictures.sh"
"$1/tamberlode" &
program=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Tamberlode$' | head -n 1)
sleep 2
# The pointer rests on the marked mod's name: its hover text shows what the log said.
xdotool mousemove --window "$window" 60 172
sleep 3
picture_of_windows "$3" 0 "$window"
# The list has the focus at the start; the log button is two tab stops before it (the Workshop
# box between).
xdotool windowfocus --sync "$window"
xdotool key shift+Tab shift+Tab space
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^服务器日志$' | head -n 1)
sleep 1
# The first finding starts selected; Enter shows its line in the log.
xdotool key Return
sleep 2
picture_of_windows "$2" 0 "$dialog"
xdotool key Escape
kill "$program"
wait "$program" || true
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh" "$build" "$dialog_picture" \
  "$mark_picture" "$here"
source "$here/../../support/pictures.sh"
painted "$dialog_picture"
painted "$mark_picture"
