#!/usr/bin/env bash
# Configures the Linux program the way run.sh does, in a fresh folder, with every package that
# only the tests and benchmarks use hidden: it must need nothing beyond run.sh's package list, and
# its build must make the two programs and no other.
#   tests/packaging/configure_test.sh <source folder> <scratch build folder>
set -euo pipefail
source=$(realpath "${1:?source folder}")
build=${2:?scratch build folder}
fail() { echo "$*" >&2; exit 1; }

rm -rf "$build"
# CMake's file API reports the targets the configuration made.
mkdir -p "$build/.cmake/api/v1/query"
touch "$build/.cmake/api/v1/query/codemodel-v2"
# GoogleTest, Google Benchmark, and Qt's test module (shipped in qt6-base-dev, used by tests only).
packages=(GTest benchmark Qt6Test)
hidden=()
for package in "${packages[@]}"; do
  hidden+=("-DCMAKE_DISABLE_FIND_PACKAGE_$package=ON")
done
cmake -S "$source" --preset linux -B "$build" "${hidden[@]}" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; fail "the Linux program does not configure without the test packages"; }

programs=$(
  for target in "$build"/.cmake/api/v1/reply/target-*.json; do
    if grep -q '"type" *: *"EXECUTABLE"' "$target"; then
      sed -n 's/.*"nameOnDisk" *: *"\([^"]*\)".*/\1/p' "$target"
    fi
  done | LC_ALL=C sort
)
expected=$'tamberlode\ntamberlode-cli'
[ "$programs" = "$expected" ] ||
  fail "the build makes other programs than tamberlode and tamberlode-cli:"$'\n'"$programs"
echo "configured without ${packages[*]}; programs: $(tr '\n' ' ' <<<"$programs")"
