#!/bin/sh
# The two speed figures beside their floors, each in one run over one generated tree of 1,000 mods
# shaped like real ones (bench/mod_tree.h), medians of several runs with the page cache warm:
# - listing the mods (the reading process included) beside stock Lua 5.1 (lua5.1) reading and
#   running the same modinfo.lua files one after another, and beside cat of them;
# - a first generation's mod copies beside cp -r of the same mods, and a generation again.
# Then tamberlode-cli mods with the page cache dropped first (where the machine allows it) and its
# memory.
# Usage: bench/compare.sh [build folder] [runs]   (default build/bench, configured as Release; 7)
set -eu
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build/bench}")
runs=${2:-7}
command -v lua5.1 >/dev/null || { echo "lua5.1 is missing: ./test.sh installs it" >&2; exit 1; }
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --target listing_benchmark generate_benchmark tamberlode-cli -j2 >/dev/null
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

echo "== listing 1,000 mods"
"$build/bench/listing_benchmark" "$tree/client" "$runs"
echo "== copying the mods of a generation"
"$build/bench/generate_benchmark" "$tree" "$runs"  # the same client mods

now_us() { echo $(($(date +%s%N) / 1000)); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
cat_once() { cat "$tree"/client/mods/*/modinfo.lua >/dev/null; }
cli_once() {
  HOME="$tree/home" XDG_CONFIG_HOME="$tree/home/config" XDG_DATA_HOME="$tree/home/data" \
    "$build/cli/tamberlode-cli" mods --client "$tree/client" >/dev/null
}
mkdir -p "$tree/home"
echo "== tamberlode-cli mods"
# Cold: each run after the page cache is dropped (root, and a kernel that lets it).
drop() { sync && echo 3 >/proc/sys/vm/drop_caches 2>/dev/null; }
if drop; then
  cold() {
    total=0
    i=0
    while [ $i -lt 3 ]; do
      drop
      start=$(now_us)
      "$1"
      total=$((total + $(now_us) - start))
      i=$((i + 1))
    done
    echo $((total / 3))
  }
  cold_cat=$(cold cat_once)
  cold_cli=$(cold cli_once)
  echo "cold: tamberlode-cli mods $cold_cli us, cat $cold_cat us: $(ratio "$cold_cli" "$cold_cat")x"
else
  echo "cold: the page cache cannot be dropped on this machine"
fi
if [ -x /usr/bin/time ]; then
  kb=$( { HOME="$tree/home" XDG_CONFIG_HOME="$tree/home/config" XDG_DATA_HOME="$tree/home/data" \
    /usr/bin/time -f %M "$build/cli/tamberlode-cli" mods --client "$tree/client" >/dev/null; } 2>&1)
  echo "memory: tamberlode-cli mods of 1,000 mods, largest resident size $((kb / 1024)) MB"
fi
