#!/usr/bin/env bash
# Makes the .zip of the Windows build with cpack and checks that it holds the two programs and the
# README as Notepad reads it (README.txt: a byte-order mark, CR LF line ends), and nothing else.
#   tests/packaging/zip_test.sh <build folder>
set -euo pipefail
build=$(realpath "${1:?build folder}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
zips=("$work"/out/*.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || { echo "no single .zip: ${zips[*]}" >&2; exit 1; }
top=$(basename "${zips[0]}" .zip)
files=$(cd "$work" && cmake -E tar tf "${zips[0]}" | grep -v '/$' | LC_ALL=C sort)
expected=$(LC_ALL=C sort <<<"$top/README.txt
$top/tamberlode-cli.exe
$top/tamberlode.exe")
if [ "$files" != "$expected" ]; then
  echo "the .zip holds:"$'\n'"$files"$'\n'"expected:"$'\n'"$expected" >&2
  exit 1
fi
(cd "$work" && cmake -E tar xf "${zips[0]}")
readme=$(dirname "$0")/../../README.md
{ printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$readme"; } | cmp -s - "$work/$top/README.txt" ||
  { echo "README.txt is not the README with a byte-order mark and CR LF line ends" >&2; exit 1; }
echo "$(basename "${zips[0]}"): $(tr '\n' ' ' <<<"$files")"
