#!/usr/bin/env bash
# Shows the Linux program on a virtual X display with a mod of many options (Chinese labels,
# headings, hover texts), and saves pictures of its options dialog, opened from the list with
# the keyboard, and of the main window grown to the whole screen.
#   tests/ui/qt/options_picture.sh <build folder> <options.png> <maximised.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
options=$(realpath -m "${2:?options picture}")
maximised=$(realpath -m "${3:?maximised picture}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_environment.sh"
source "$here/../../support/options_mod.sh"

# One mod only: the list keeps the folder's listing order, so the first row is this one.
mkdir -p "$work/饥荒服务器/mods" "$work/饥荒客户端/mods/workshop-1"
options_mod >"$work/饥荒客户端/mods/workshop-1/modinfo.lua"
mkdir -p "$XDG_CONFIG_HOME/tamberlode"
printf '[1]\r\n1=%s\r\n2=%s\r\n' "$work/饥荒客户端" "$work/饥荒服务器" \
  >"$XDG_CONFIG_HOME/tamberlode/tamberlode.ini"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
source "$4/../../support/pictures.sh"
"$1/tamberlode" &
program=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Tamberlode$' | head -n 1)
sleep 2
# The list has the focus at the start: the first row, then Enter opens its options.
xdotool windowfocus --sync "$window"
xdotool key Down Return
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^全球定位' | head -n 1)
sleep 2
picture_of_windows "$2" 0 "$dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Escape
sleep 1
# As large as the screen: what a maximised window shows.
xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1280 1024
sleep 2
picture_of_windows "$3" 0 "$window"
kill "$program"
wait "$program" || true
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh" "$build" "$options" "$maximised" "$here"
source "$here/../../support/pictures.sh"
painted "$options"
painted "$maximised"
