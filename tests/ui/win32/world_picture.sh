#!/usr/bin/env bash
# Shows tamberlode.exe under Wine on a virtual X display with the tests' miniature game scripts
# (Chinese labels, both kinds of options, two shards), a remembered cluster that names a preset and
# a dedicated server running it, and saves a picture of its world dialog, opened with the keyboard.
#   tests/ui/win32/world_picture.sh <build folder> <world.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
world=$(realpath -m "${2:?world picture}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_prefix.sh"
source "$here/../../support/preset_cluster.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/server/mods" "$work/client/mods"
cp "$build/tamberlode.exe" "$work/run/"
mkdir -p "$work/server/bin64"
cp "$build/tests/test_sleeper.exe" "$work/server/bin64/dontstarve_dedicated_server_nullrenderer_x64.exe"
wine "$build/tests/game_scripts_tool.exe" "Z:${work//\//\\}\\server"
program_settings "$work/run" "$work/client" "$work/server"
# The copy beside the program: the server's copy in the prefix's documents has no cluster.ini.
preset_cluster "$work/run/MyDediServer"
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
# A step that fails leaves no program behind to hold the test's output open.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
source "$3/../../support/pictures.sh"
# The server runs the cluster: a program that waits, copied as the server's.
wine "$1/server/bin64/dontstarve_dedicated_server_nullrenderer_x64.exe" -console \
  -cluster MyDediServer -shard Master &
server=$!
wine "$1/run/tamberlode.exe" &
program=$!
window=$(timeout 300 xdotool search --sync --name '^Tamberlode$' | head -n 1)
sleep 3
# The list has the focus at the start (the Workshop box is off for this WeGame client); the world button is three tab stops before it (the
# players and the log buttons between).
xdotool windowfocus --sync "$window"
xdotool key shift+Tab shift+Tab shift+Tab space
dialog=$(timeout 120 xdotool search --sync --name '^世界设置$' | head -n 1)
sleep 3
picture_of_windows "$2" 20 "$dialog"  # with the frame Wine draws
xdotool key Escape
sleep 1
kill "$program" "$server"
wait "$program" || true
wait "$server" || true
INNER
on_virtual_display bash "$work/shoot.sh" "$work" "$world" "$here"
wineserver -k >/dev/null 2>&1 || true
source "$here/../../support/pictures.sh"
painted "$world"
