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
mkdir -p build

# The Windows tests take the Wine prefix one at a time and spend much of their time waiting on
# Wine, so they are built first and run while everything else is built and run. They run in a
# session of their own, stopped if this script ends early, and tell their results at the end.
echo "== Windows build (mingw-w64); its tests under Wine run beside the rest, results at the end =="
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
windows_log=build/windows-tests.log
# Wine gets its own prefix and home inside the build tree, so the tests never touch the user's. A
# Wine server keeps the display it started with, so the prefix is brought up inside the same
# virtual display as the tests, and no server of an earlier run may linger. The display is looked
# for from 140 up, apart from the Linux tests' displays. The virtual display has no window manager,
# which Wine would wait for (seconds) each time a window it lets one manage is shown or hidden, so
# its windows are left unmanaged.
(
  export WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=" HOME="$PWD/build/windows/winehome"
  mkdir -p "$HOME"
  wineserver -k >/dev/null 2>&1 || true
  exec setsid xvfb-run -a -n 140 -s "-screen 0 1280x1024x24" bash -c "wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\\Software\\Wine\\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    ctest --preset windows -j $jobs; status=\$?; wineserver -k; exit \$status"
) >"$windows_log" 2>&1 &
windows=$!
trap 'kill -- -"$windows" 2>/dev/null || true' EXIT

status=0
echo "== Linux build (AddressSanitizer, UndefinedBehaviorSanitizer) =="
cmake --preset linux-test >/dev/null
cmake --build --preset linux-test -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --preset linux-test -j "$jobs" || status=1

echo "== Fuzz targets (clang, libFuzzer), each run briefly over its seeds =="
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs" || status=1

echo "== Linux program as users build it (Release), its install, .deb and fresh configuration =="
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
ctest --preset linux -j "$jobs" || status=1

echo "== Windows tests under Wine =="
wait "$windows" || status=1
trap - EXIT
cat "$windows_log"
exit $status
