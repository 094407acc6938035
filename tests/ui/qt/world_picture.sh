#!/usr/bin/env bash
# Shows the Linux program on a virtual X display with the tests' miniature game scripts (Chinese
# labels, both kinds of options, two shards), a remembered cluster that names a preset and a
# dedicated server running it, and saves a picture of its world dialog, opened with the keyboard.
#   tests/ui/qt/world_picture.sh <build folder> <world.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
world=$(realpath -m "${2:?world picture}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_environment.sh"
source "$here/../../support/preset_cluster.sh"

mkdir -p "$work/饥荒服务器/mods" "$work/饥荒客户端/mods"
"$build/tests/game_scripts_tool" "$work/饥荒服务器"
mkdir -p "$XDG_CONFIG_HOME/tamberlode"
printf '[1]\r\n1=%s\r\n2=%s\r\n' "$work/饥荒客户端" "$work/饥荒服务器" \
  >"$XDG_CONFIG_HOME/tamberlode/tamberlode.ini"
preset_cluster "$XDG_DATA_HOME/tamberlode/MyDediServer"
# The server runs the cluster: a program that waits, copied as the server's.
server="$work/饥荒服务器/bin64/dontstarve_dedicated_server_nullrenderer_x64"
mkdir -p "$(dirname "$server")"
cp "$build/tests/test_sleeper" "$server"
"$server" -console -cluster MyDediServer -shard Master &
server_process=$!
trap 'kill "$server_process" 2>/dev/null || true; rm -rf "$work"' EXIT

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
source "$3/../../support/pictures.sh"
"$1/tamberlode" &
program=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Tamberlode$' | head -n 1)
sleep 2
# The list has the focus at the start; the world button is four tab stops before it (the
# Workshop box, the log and the players buttons between).
xdotool windowfocus --sync "$window"
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^世界设置$' | head -n 1)
sleep 2
picture_of_windows "$2" 0 "$dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Escape
kill "$program"
wait "$program" || true
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh" "$build" "$world" "$here"
source "$here/../../support/pictures.sh"
painted "$world"
