#!/usr/bin/env bash
# Shows tamberlode.exe under Wine on a virtual X display with a server cluster whose last run
# failed in a ticked mod: saves a picture of the window with that mod marked and its hover text
# showing, then opens the log dialog with the keyboard, shows the finding's line and saves a
# picture of it.
#   tests/ui/win32/log_picture.sh <build folder> <log.png> <log-mark.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
dialog_picture=$(realpath -m "${2:?log dialog picture}")
mark_picture=$(realpath -m "${3:?marked list picture}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_prefix.sh"
source "$here/../../support/log_cluster.sh"

# The server's cluster lies in the prefix's documents, where WeGame's edition keeps it; it goes
# again at the end, so the other pictures remember the copy beside the program. The folder is
# found without Wine: a Wine server started now would keep no display for the program.
klei="$WINEPREFIX/drive_c/users/$(id -un)/Documents/Klei"
work=$(mktemp -d)
trap 'rm -rf "$work" "$klei"' EXIT
mkdir -p "$work/run" "$work/server/mods"
log_mods "$work/client/mods"
cp "$build/tamberlode.exe" "$work/run/"
program_settings "$work/run" "$work/client" "$work/server"
log_cluster "$klei/DoNotStarveTogetherRail/MyDediServer"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
# A step that fails leaves no program behind to hold the test's output open.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
source "$4/../../support/pictures.sh"
wine "$1/run/tamberlode.exe" &
program=$!
window=$(timeout 300 xdotool search --sync --name '^Tamberlode$' | head -n 1)
sleep 3
# The pointer rests on the marked mod's name (this Wine's list shows no hover text; Windows does).
xdotool mousemove --window "$window" 60 188
sleep 3
picture_of_windows "$3" 20 "$window"  # with the frame Wine draws
# The list has the focus at the start (the Workshop box is off for this WeGame client); the log button is the tab stop before it.
xdotool windowfocus --sync "$window"
xdotool key shift+Tab space
dialog=$(timeout 120 xdotool search --sync --name '^服务器日志$' | head -n 1)
sleep 2
# The first finding starts selected; Enter shows its line in the log.
xdotool key Return
sleep 2
picture_of_windows "$2" 20 "$dialog"
xdotool key Escape
sleep 1
kill "$program"
wait "$program" || true
INNER
on_virtual_display bash "$work/shoot.sh" "$work" "$dialog_picture" "$mark_picture" "$here"
wineserver -k >/dev/null 2>&1 || true
source "$here/../../support/pictures.sh"
painted "$dialog_picture"
painted "$mark_picture"
