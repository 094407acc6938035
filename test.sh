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

# A test run leaves cores idle (processes starting, Wine, one long test at the end), so each runs
# while the next build goes on: in a session of its own, stopped if this script ends early, its
# output kept in build/<name>.log and shown at the end.
runs=()
trap 'for run in "${runs[@]}"; do kill -- -"${run#*:}" 2>/dev/null || true; done' EXIT
in_background() {
  local name=$1
  shift
  setsid "$@" >"build/$name.log" 2>&1 &
  runs+=("$name:$!")
}

echo "== Windows build (mingw-w64); its tests run under Wine beside what follows =="
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# Wine gets its own prefix and home inside the build tree, so the tests never touch the user's. A
# Wine server keeps the display it started with, so the prefix is brought up inside the same
# virtual display as the tests, and no server of an earlier run may linger. The display is looked
# for from 140 up, apart from the Linux tests' displays. The virtual display has no window manager,
# which Wine would wait for (seconds) each time a window it lets one manage is shown or hidden, so
# its windows are left unmanaged.
wine_environment=(WINEPREFIX="$PWD/build/windows/wineprefix" WINEDEBUG=-all
  WINEDLLOVERRIDES="mscoree,mshtml=" HOME="$PWD/build/windows/winehome")
mkdir -p build/windows/winehome
env "${wine_environment[@]}" wineserver -k >/dev/null 2>&1 || true
in_background windows-tests env "${wine_environment[@]}" \
  xvfb-run -a -n 140 -s "-screen 0 1280x1024x24" bash -c "wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\\Software\\Wine\\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    ctest --preset windows -j $jobs; status=\$?; wineserver -k; exit \$status"

echo "== Linux build (AddressSanitizer, UndefinedBehaviorSanitizer); its tests run beside what follows =="
cmake --preset linux-test >/dev/null
cmake --build --preset linux-test -j "$jobs"
in_background linux-tests env ASAN_OPTIONS=detect_leaks=0 ctest --preset linux-test -j "$jobs"

status=0
echo "== Fuzz targets (clang, libFuzzer), each run briefly over its seeds =="
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs" || status=1

echo "== Linux program as users build it (Release), its install, .deb and fresh configuration =="
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
ctest --preset linux -j "$jobs" || status=1

for run in "${runs[@]}"; do
  echo "== ${run%%:*} =="
  wait "${run#*:}" || status=1
  cat "build/${run%%:*}.log"
done
trap - EXIT
exit $status
