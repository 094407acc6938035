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
status=0

# What is built is tested beside the builds that follow: the Windows tests take the Wine prefix
# one at a time and mostly wait on Wine, the fuzz targets run one process each, the Linux tests
# wait on processes and displays. Each runs in a session of its own, stopped if this script ends
# early; its output is kept in build/ and shown at the end.
background=()
trap 'for job in "${background[@]}"; do kill -- -"$job" 2>/dev/null || true; done' EXIT
# beside <log> <command...>
beside() {
  local log=$1
  shift
  setsid "$@" >"$log" 2>&1 &
  background+=("$!")
}
# results <title> <log> <job>
results() {
  echo "== $1 =="
  wait "$3" || status=1
  cat "$2"
}

echo "== Windows build (mingw-w64); its tests run under Wine beside the rest, results at the end =="
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# Wine gets its own prefix and home inside the build tree, so the tests never touch the user's. A
# Wine server keeps the display it started with, so the prefix is brought up inside the same
# virtual display as the tests, and no server of an earlier run may linger. The display is looked
# for from 140 up, apart from the Linux tests' displays. The Wine server stays up for the whole
# run: one that ends between two programs is started again by the next, with Wine's desktop and
# services, which then hold that test's output open, and CTest waits on it for good. The virtual
# display has no window manager, which Wine would wait for (seconds) each time a window it lets one
# manage is shown or hidden, so its windows are left unmanaged.
wine=(WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
      HOME="$PWD/build/windows/winehome")
mkdir -p build/windows/winehome
env "${wine[@]}" wineserver -k >/dev/null 2>&1 || true
beside build/windows-tests.log env "${wine[@]}" \
  xvfb-run -a -n 140 -s "-screen 0 1280x1024x24" bash -c "mkdir -p \"\$WINEPREFIX\"; wineserver -p; wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\\Software\\Wine\\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    ctest --preset windows -j $jobs; status=\$?; wineserver -k; exit \$status"
windows=$!

echo "== Fuzz targets (clang, libFuzzer); each runs briefly over its seeds beside the rest =="
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
beside build/fuzz-tests.log ctest --preset fuzz -j "$jobs"
fuzz=$!

echo "== Linux build (AddressSanitizer, UndefinedBehaviorSanitizer); its tests run beside the rest =="
cmake --preset linux-test >/dev/null
cmake --build --preset linux-test -j "$jobs"
beside build/linux-tests.log env ASAN_OPTIONS=detect_leaks=0 ctest --preset linux-test -j "$jobs"
linux=$!

echo "== Linux program as users build it (Release), its install, .deb and fresh configuration =="
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
ctest --preset linux -j "$jobs" || status=1

results "Linux tests" build/linux-tests.log "$linux"
results "Fuzz targets" build/fuzz-tests.log "$fuzz"
results "Windows tests under Wine" build/windows-tests.log "$windows"
trap - EXIT
exit $status
