#!/usr/bin/env bash
# Builds the fuzz targets and runs each for long: by default the numbers of runs ./test.sh used to
# make (200,000 for the small readers, 50,000 for the mod reader, the zip reader and the
# command-line parser), or for the given number of seconds each. What a run finds new is kept in
# build/fuzz/corpus/<target>; an input that breaks a target is kept as build/fuzz/fuzz/crash-*.
#   scripts/fuzz_long.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
tamberlode_install_missing "${TAMBERLODE_BUILD_PACKAGES[@]}" "${TAMBERLODE_TEST_PACKAGES[@]}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

declare -A runs=([settings_fuzzer]=200000 [codepage_fuzzer]=200000 [text_fuzzer]=200000
                 [mod_reader_fuzzer]=50000 [zip_fuzzer]=50000 [options_fuzzer]=50000)
for target in settings_fuzzer codepage_fuzzer text_fuzzer mod_reader_fuzzer zip_fuzzer \
              options_fuzzer; do
  echo "== $target =="
  mkdir -p "build/fuzz/corpus/$target"
  if [ $# -gt 0 ]; then budget=(-max_total_time="$1"); else budget=(-runs="${runs[$target]}"); fi
  "build/fuzz/fuzz/$target" "${budget[@]}" -max_len=4096 -timeout=10 \
    -artifact_prefix="build/fuzz/fuzz/" "build/fuzz/corpus/$target" "fuzz/corpus/$target"
done
