#!/bin/sh
# The server log reader beside grep -c '' over the same generated log of 100 MB (the lines a
# running server writes, a few of them the ones the reader looks for): warm, the best of five runs
# each, and the reader's largest resident size. Prints each figure and the ratio.
# Usage: bench/log_reader.sh [build folder]   (default build/bench, configured as Release)
set -eu
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build/bench}")
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --target tamberlode-cli -j2 >/dev/null
# In the build tree: the program refuses to keep its files in the temporary folder.
work=$(mktemp -d "$build/log-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
log="$work/server_log.txt"

# A run's start, its mods, the ready lines, then what a server writes for hours; a mod's error
# now and then.
awk 'BEGIN {
  srand(1)
  print "[00:00:01]: Don'\''t Starve Together: 638228 LINUX_STEAM"
  print "[00:00:01]: Command Line Arguments: -console -cluster MyDediServer -shard Master"
  print "[00:00:02]: About to start a shard with these settings:"
  print "[00:00:03]: Loading mod: workshop-111 (Health Info) Version:1.2"
  print "[00:00:04]: [Shard] Shard server started on port: 10888"
  print "[00:00:04]: Sim paused"
  split("Spawning player at: [Fixed] (12.00, 0.00, -30.00)|[Join Announcement] Wilson|" \
        "Serializing user: session/ABCDEF0123456789/A7BCDEF/0000000002|[Season] Season of autumn|" \
        "Received request to save|Saving... Done!|Reconnecting players...|" \
        "[Steam] Auth ticket validated for KU_Ab12Cd34", lines, "|")
  size = 0
  while (size < 100 * 1024 * 1024) {
    line = sprintf("[%02d:%02d:%02d]: %s", int(rand() * 24), int(rand() * 60), int(rand() * 60),
                   lines[int(rand() * 8) + 1])
    print line
    size += length(line) + 1
    if (int(rand() * 200000) == 0) print "[00:00:05]: MOD ERROR: workshop-111 (Health Info): nil"
  }
}' >"$log"

now_us() { echo $(($(date +%s%N) / 1000)); }
# Output goes to a file: GNU grep writing to /dev/null stops at the first line that matches, and
# would read 100 KB of the log instead of all of it.
best_us() {
  best=0
  i=0
  while [ $i -lt 5 ]; do
    start=$(now_us)
    "$@" >"$work/out"
    took=$(($(now_us) - start))
    if [ $best -eq 0 ] || [ $took -lt $best ]; then best=$took; fi
    i=$((i + 1))
  done
  echo $best
}
reader() {
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    "$build/cli/tamberlode-cli" log --client "$work" --server "$work" --file "$log" >/dev/null 2>&1 || true
}
mkdir -p "$work/home"
cat "$log" >/dev/null  # warm
grep_us=$(best_us grep -c '' "$log")
reader_us=$(best_us reader)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "warm: tamberlode-cli log --file of $(($(wc -c <"$log") / 1048576)) MB $reader_us us," \
  "grep -c '' $grep_us us: $(ratio "$reader_us" "$grep_us")x"
if [ -x /usr/bin/time ]; then
  kb=$( { HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    /usr/bin/time -f %M "$build/cli/tamberlode-cli" log --client "$work" --server "$work" \
    --file "$log" >/dev/null || true; } 2>&1 | tail -n 1)
  echo "memory: tamberlode-cli log --file, largest resident size $((kb / 1024)) MB"
fi
