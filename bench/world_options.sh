#!/bin/sh
# The world's options read from the installed game's scripts beside the floor: stock Lua 5.1
# (lua5.1) running customize.lua alone over the same scripts, extracted, with the game's start-up
# stubs. Times tamberlode-cli's world command with nothing cached (the reading process runs the
# scripts with the Chinese labels of chinese_s.po) and again from the cache; medians of three.
# Usage: bench/world_options.sh <scripts folder> <scripts.zip> [build folder]
#   (the game's own files, never part of this repository; build folder default build/bench)
set -eu
scripts=$(realpath "${1:?the extracted scripts folder}")
zip=$(realpath "${2:?the scripts.zip}")
cd "$(dirname "$0")/.."
build=$(realpath -m "${3:-build/bench}")
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --target tamberlode-cli -j2 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/bare.lua" <<LUA
package.path = "$scripts/?.lua"
print = function() end
IsNotConsole = function() return true end
IsConsole = function() return false end
IsPS4 = function() return false end
global = function() end
ModManager = {}
require "class"
require "util"
require "constants"
require "tuning"
require "strings"
local customize = require "map/customize"
for _, shard in ipairs({{"forest", true}, {"cave", false}}) do
  customize.GetWorldGenOptionsWithLocationDefaults(shard[1], shard[2])
  customize.GetWorldSettingsOptionsWithLocationDefaults(shard[1], shard[2])
end
LUA
mkdir -p "$work/server/data/databundles" "$work/client/mods" "$work/home"
cp "$zip" "$work/server/data/databundles/scripts.zip"
now_us() { echo $(($(date +%s%N) / 1000)); }
bare() { lua5.1 "$work/bare.lua"; }
world() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    "$build/cli/tamberlode-cli" world master --client "$work/client" --server "$work/server" \
    >"$work/master.txt"
}
first() {
  rm -f "$work/home/data/tamberlode/world_options.cache"
  world
}
median3() {
  a=$(timed "$1") b=$(timed "$1") c=$(timed "$1")
  printf '%s\n%s\n%s\n' "$a" "$b" "$c" | sort -n | sed -n 2p
}
timed() {
  start=$(now_us)
  "$1"
  echo $(($(now_us) - start))
}
bare >/dev/null  # warms the page cache for both
bare_us=$(median3 bare)
first_us=$(median3 first)
cached_us=$(median3 world)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "lua5.1 customize.lua alone: $bare_us us"
echo "first opening (nothing cached): $first_us us: $(ratio "$first_us" "$bare_us")x"
echo "from the cache: $cached_us us: $(ratio "$cached_us" "$bare_us")x"
echo "master options: $(wc -l <"$work/master.txt")"
