#!/usr/bin/env bash
# Shows tamberlode.exe under Wine on a virtual X display with a mod of many options (Chinese labels,
# headings, hover texts), and saves pictures of its options dialog, opened from the list with the
# keyboard, and of the main window grown to the whole screen.
#   tests/ui/win32/options_picture.sh <build folder> <options.png> <maximised.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
options=$(realpath -m "${2:?options picture}")
maximised=$(realpath -m "${3:?maximised picture}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_prefix.sh"
source "$here/../../support/options_mod.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One mod only: the list keeps the folder's listing order, so the first row is this one.
mkdir -p "$work/run" "$work/server/mods" "$work/client/mods/workshop-378160973"
cp "$build/tamberlode.exe" "$work/run/"
options_mod >"$work/client/mods/workshop-378160973/modinfo.lua"
program_settings "$work/run" "$work/client" "$work/server"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
# A step that fails leaves no program behind to hold the test's output open.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
source "$4/../../support/pictures.sh"
wine "$1/run/tamberlode.exe" &
program=$!
window=$(timeout 300 xdotool search --sync --name '^Tamberlode$' | head -n 1)
sleep 3
# The list has the focus at the start: the first row, then Enter opens its options.
xdotool windowfocus --sync "$window"
xdotool key Down Return
dialog=$(timeout 120 xdotool search --sync --name '^全球定位' | head -n 1)
sleep 3
picture_of_windows "$2" 20 "$dialog"  # with the frame Wine draws
xdotool key Escape
sleep 1
# As large as the screen: what a maximised window shows.
xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1280 1024
sleep 3
picture_of_windows "$3" 0 "$window"
kill "$program"
wait "$program" || true
INNER
on_virtual_display bash "$work/shoot.sh" "$work" "$options" "$maximised" "$here"
wineserver -k >/dev/null 2>&1 || true
source "$here/../../support/pictures.sh"
painted "$options"
painted "$maximised"
