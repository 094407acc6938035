#!/bin/sh
# Times the mod scan beside `find` + reading every modinfo.lua over the same generated tree.
# Usage: bench/compare.sh [build folder]   (default build/bench, configured as Release)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/bench}
if [ ! -x "$build/bench/mod_scan_benchmark" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target mod_scan_benchmark -j2 >/dev/null
fi
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

"$build/bench/mod_scan_benchmark" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$tree"

runs=10
find "$tree/mods" -name modinfo.lua -exec cat {} + >/dev/null  # warm the cache as the scan did
start=$(date +%s%N)
i=0
while [ $i -lt $runs ]; do
  find "$tree/mods" -name modinfo.lua -exec cat {} + >/dev/null
  i=$((i + 1))
done
end=$(date +%s%N)
echo "find + cat of every modinfo.lua: $(( (end - start) / runs / 1000 )) us per run (mean of $runs)"
