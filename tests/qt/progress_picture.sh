#!/usr/bin/env bash
# A picture of the progress dialog over the main window, shown by the Qt widget tests on a virtual
# X display.
#   tests/qt/progress_picture.sh <qt_ui_tests program> <picture.png>
# Everything the test touches (HOME and the like) lives in a temporary folder.
set -euo pipefail
tests=$(realpath "${1:?qt_ui_tests program}")
picture=$(realpath -m "${2:?picture path}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime" ASAN_OPTIONS=detect_leaks=0 TAMBERLODE_PICTURE_SECONDS=8
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
"$1" --gtest_filter='*ProgressDialogHeldForAPicture*' >"$3/test.log" 2>&1 &
test=$!
main=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tamberlode$' | head -n 1)
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^生成存档$' | head -n 1)
sleep 1  # let both paint
# The picture takes in both windows.
eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
eval "$(xdotool getwindowgeometry --shell "$dialog")"
left=$((X < left ? X : left)) top=$((Y < top ? Y : top))
right=$((X + WIDTH > right ? X + WIDTH : right)) bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
import -window root -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage "$2"
wait "$test"
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh" "$tests" "$picture" "$work" ||
  { cat "$work/test.log" >&2; exit 1; }
# A picture of few colours would mean the windows were not painted.
colours=$(identify -format '%k' "$picture")
if [ "$colours" -lt 16 ]; then
  echo "the picture holds only $colours colours: the windows were not painted" >&2
  exit 1
fi
echo "$picture"
