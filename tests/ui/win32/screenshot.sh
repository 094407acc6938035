#!/usr/bin/env bash
# Shows tamberlode.exe under Wine on a virtual X display, with a settings file and a few mods, and
# saves a picture of its window.
#   tests/ui/win32/screenshot.sh <build folder> <picture.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
picture=$(realpath -m "${2:?picture path}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_prefix.sh"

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
program_settings "$work/run" "$work/client" "$work/server"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
source "$3/../../support/pictures.sh"
wine "$1/run/tamberlode.exe" &
program=$!
window=$(timeout 300 xdotool search --sync --name '^Tamberlode$' | head -n 1)
sleep 3  # let it paint
picture_of_windows "$2" 20 "$window"  # with the frame Wine draws
kill "$program"
wait "$program" || true
INNER
on_virtual_display bash "$work/shoot.sh" "$work" "$picture" "$here"
wineserver -k >/dev/null 2>&1 || true
source "$here/../../support/pictures.sh"
painted "$picture"
