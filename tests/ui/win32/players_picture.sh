#!/usr/bin/env bash
# Shows tamberlode.exe under Wine on a virtual X display with a remembered cluster that has lists
# of who may play, opens its players dialog with the keyboard and saves a picture of it.
#   tests/ui/win32/players_picture.sh <build folder> <players.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
players=$(realpath -m "${2:?players picture}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_prefix.sh"
source "$here/../../support/players_cluster.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/server/mods" "$work/client/mods"
cp "$build/tamberlode.exe" "$work/run/"
program_settings "$work/run" "$work/client" "$work/server"
# The copy beside the program: the server's copy in the prefix's documents has no cluster.ini.
players_cluster "$work/run/MyDediServer"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
# A step that fails leaves no program behind to hold the test's output open.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
source "$3/../../support/pictures.sh"
wine "$1/run/tamberlode.exe" &
program=$!
window=$(timeout 300 xdotool search --sync --name '^Tamberlode$' | head -n 1)
sleep 3
# The list has the focus at the start (the Workshop box is off for this WeGame client); the players button is two tab stops before it, the log
# button between them.
xdotool windowfocus --sync "$window"
xdotool key shift+Tab shift+Tab space
dialog=$(timeout 120 xdotool search --sync --name '^玩家名单$' | head -n 1)
sleep 2
# A name typed where an ID belongs, refused with the reason under the lists.
xdotool type --delay 50 'zhangsan'
xdotool key Return
sleep 2
picture_of_windows "$2" 20 "$dialog"  # with the frame Wine draws
xdotool key Escape
sleep 1
kill "$program"
wait "$program" || true
INNER
on_virtual_display bash "$work/shoot.sh" "$work" "$players" "$here"
wineserver -k >/dev/null 2>&1 || true
source "$here/../../support/pictures.sh"
painted "$players"
