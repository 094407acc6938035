#!/usr/bin/env bash
# Shows tamberlode.exe under Wine on a virtual X display, with a settings file and a few mods, and
# saves a picture of its window.
#   tests/win32ui/screenshot.sh <build folder> <picture.png>
# The Wine prefix is the build folder's own "wineprefix-screenshot"; Wine draws the window frame
# itself there, since the virtual display has no window manager.
set -euo pipefail
build=$(realpath "${1:?build folder}")
picture=$(realpath -m "${2:?picture path}")
here=$(dirname "$(realpath "$0")")

export WINEPREFIX="$build/wineprefix-screenshot" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$build/home-screenshot"
mkdir -p "$HOME"
# A Wine server still running for this prefix would keep the display it started with.
wineserver -k >/dev/null 2>&1 || true
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
fi
# Frame and caption drawn by Wine; the Chinese faces that Windows would have, found among the
# installed fonts.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
bash "$here/wine_cjk_fonts.sh"
# The caption buttons are drawn with Wine's Marlett (fonts-wine), which this Wine does not find
# where Debian puts it.
if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/server/mods"
cp "$build/tamberlode.exe" "$work/run/"
mod() {  # folder, name
  mkdir -p "$work/client/mods/$1"
  printf 'name = "%s"\r\nall_clients_require_mod = true\r\n' "$2" >"$work/client/mods/$1/modinfo.lua"
}
mod workshop-378160973 "全球定位 Global Positions"
mod workshop-458587300 "快速工作 Fast Travel"
mod workshop-666155465 "显示更多信息 Show Me"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
printf '[1]\r\n1=%s\r\n2=%s\r\n' "$(windows_path "$work/client")" "$(windows_path "$work/server")" |
  iconv -f UTF-8 -t GB18030 >"$work/run/tamberlode.ini"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
wine "$1/run/tamberlode.exe" &
program=$!
window=$(timeout 300 xdotool search --sync --name '^Tamberlode$' | head -n 1)
sleep 3  # let it paint
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 40))+$((X - 20))+$((Y - 20))" +repage "$2"
kill "$program"
wait "$program" || true
INNER
wineserver -k >/dev/null 2>&1 || true
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh" "$work" "$picture"
wineserver -k >/dev/null 2>&1 || true
echo "$picture"
