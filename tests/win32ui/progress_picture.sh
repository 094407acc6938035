#!/usr/bin/env bash
# A picture of the progress dialog over the main window, shown by the Win32 window tests under Wine
# on a virtual X display.
#   tests/win32ui/progress_picture.sh <win32ui_tests.exe> <picture.png>
# The Wine prefix is the build folder's own "wineprefix-screenshot" (as for screenshot.sh); Wine
# draws the window frames itself there, since the virtual display has no window manager.
set -euo pipefail
tests=$(realpath "${1:?win32ui_tests.exe}")
picture=$(realpath -m "${2:?picture path}")
build=$(dirname "$(dirname "$(dirname "$tests")")")
here=$(dirname "$(realpath "$0")")

export WINEPREFIX="$build/wineprefix-screenshot" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$build/home-screenshot" TAMBERLODE_PICTURE_SECONDS=12
mkdir -p "$HOME"
wineserver -k >/dev/null 2>&1 || true
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
fi
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
bash "$here/wine_cjk_fonts.sh"
if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
wine "$1" --gtest_filter='*ProgressDialogHeldForAPicture*' >"$3/test.log" 2>&1 &
test=$!
main=$(timeout 300 xdotool search --sync --name '^Tamberlode$' | head -n 1)
dialog=$(timeout 300 xdotool search --sync --name '^生成存档$' | head -n 1)
sleep 2  # let both paint
# The picture takes in both windows, with a margin for the frames Wine draws.
eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
eval "$(xdotool getwindowgeometry --shell "$dialog")"
left=$((X < left ? X : left)) top=$((Y < top ? Y : top))
right=$((X + WIDTH > right ? X + WIDTH : right)) bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
import -window root -crop "$((right - left + 40))x$((bottom - top + 40))+$((left - 20))+$((top - 20))" \
  +repage "$2"
wait "$test"
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh" "$tests" "$picture" "$work" ||
  { cat "$work/test.log" >&2; wineserver -k >/dev/null 2>&1 || true; exit 1; }
wineserver -k >/dev/null 2>&1 || true
colours=$(identify -format '%k' "$picture")
if [ "$colours" -lt 16 ]; then
  echo "the picture holds only $colours colours: the windows were not painted" >&2
  exit 1
fi
echo "$picture"
