#!/bin/sh
# The mod scan beside reading every modinfo.lua it reads, over the same generated tree of 1,000
# mods: warm, and with the page cache dropped first where the machine allows it; and the memory of
# the command line listing them. Prints each figure and its ratio to cat's.
# Usage: bench/compare.sh [build folder]   (default build/bench, configured as Release)
set -eu
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build/bench}")
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --target mod_scan_benchmark tamberlode-cli -j2 >/dev/null
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# The scan as the programs run it (the reading process included), median of five.
"$build/bench/mod_scan_benchmark" --benchmark_filter='ModScanOfTheTree' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv "$tree" 2>/dev/null >"$tree/scan.csv"
# Real time (the third column): the reading is done in the reading process, not counted as the
# benchmark's own processor time.
scan_us=$(awk -F, '/_median/ { printf "%d", $3 * 1000 }' "$tree/scan.csv")

now_us() { echo $(($(date +%s%N) / 1000)); }
cat_once() { cat "$tree"/mods/*/modinfo.lua >/dev/null; }
cli_once() {
  HOME="$tree/home" XDG_CONFIG_HOME="$tree/home/config" XDG_DATA_HOME="$tree/home/data" \
    "$build/cli/tamberlode-cli" mods --client "$tree" >/dev/null
}
mkdir -p "$tree/home"
# Mean of ten warm runs, the first run warming the cache.
mean_us() {
  "$1"
  start=$(now_us)
  i=0
  while [ $i -lt 10 ]; do "$1"; i=$((i + 1)); done
  echo $((($(now_us) - start) / 10))
}
cat_us=$(mean_us cat_once)
cli_us=$(mean_us cli_once)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "warm: scan $scan_us us, cat mods/*/modinfo.lua $cat_us us: $(ratio "$scan_us" "$cat_us")x"
echo "warm: tamberlode-cli mods $cli_us us: $(ratio "$cli_us" "$cat_us")x of cat"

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
    /usr/bin/time -f %M "$build/cli/tamberlode-cli" mods --client "$tree" >/dev/null; } 2>&1)
  echo "memory: tamberlode-cli mods of 1,000 mods, largest resident size $((kb / 1024)) MB"
fi
