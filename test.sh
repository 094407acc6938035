#!/usr/bin/env bash
# Installs what is missing, builds the Linux and the Windows program with their tests and runs
# every test of both (the Windows ones under Wine), and each fuzz target briefly; builds the Linux
# program as users get it and checks its install, package and configuration. Tests that can share
# the machine run side by side; those that cannot hold a lock of CTest's (a Wine prefix, the
# virtual display).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
tamberlode_install_missing "${TAMBERLODE_BUILD_PACKAGES[@]}" "${TAMBERLODE_TEST_PACKAGES[@]}"

jobs=$(nproc)

echo "== Linux build (AddressSanitizer, UndefinedBehaviorSanitizer) =="
cmake --preset linux-test >/dev/null
cmake --build --preset linux-test -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --preset linux-test -j "$jobs"

echo "== Fuzz targets (clang, libFuzzer), each run briefly over its seeds =="
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"

echo "== Windows build (mingw-w64), tests under Wine =="
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

# The Linux program as users build it (Release) shares nothing with the builds above, so it is
# built and checked while the Windows tests run: they take the Wine prefix one at a time and mostly
# wait, which leaves the cores free. It runs in a session of its own, stopped if this script ends
# early.
mkdir -p build
release_log=build/linux-release.log
setsid bash -c "cmake --preset linux >/dev/null && cmake --build --preset linux -j $jobs &&
  ctest --preset linux -j $jobs" >"$release_log" 2>&1 &
release=$!
trap 'kill -- -"$release" 2>/dev/null || true' EXIT

# Wine gets its own prefix and home inside the build tree, so the tests never touch the user's.
export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$PWD/build/windows/winehome"
mkdir -p "$HOME"
# A Wine server keeps the display it started with, so the prefix is brought up inside the same
# virtual display as the tests, and no server of an earlier run may linger.
wineserver -k >/dev/null 2>&1 || true
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
  "wineboot -i >/dev/null 2>&1; ctest --preset windows -j $jobs; status=\$?; wineserver -k; exit \$status" \
  || status=$?

echo "== Linux program as users build it (Release), its install, .deb and fresh configuration =="
wait "$release" || status=1
trap - EXIT
cat "$release_log"
exit $status
