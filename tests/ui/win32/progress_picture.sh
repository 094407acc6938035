#!/usr/bin/env bash
# A picture of the progress dialog over the main window, shown by the Win32 window tests under Wine
# on a virtual X display.
#   tests/ui/win32/progress_picture.sh <win32ui_tests.exe> <picture.png>
set -euo pipefail
tests=$(realpath "${1:?win32ui_tests.exe}")
picture=$(realpath -m "${2:?picture path}")
build=$(dirname "$(dirname "$(dirname "$tests")")")
here=$(dirname "$(realpath "$0")")
source "$here/picture_prefix.sh"
export TAMBERLODE_PICTURE_SECONDS=12

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
# A step that fails leaves no program behind to hold the test's output open.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
source "$3/../../support/pictures.sh"
wine "$1" --gtest_filter='*ProgressDialogHeldForAPicture*' >"$4/test.log" 2>&1 &
test=$!
main=$(timeout 300 xdotool search --sync --name '^Tamberlode$' | head -n 1)
dialog=$(timeout 300 xdotool search --sync --name '^生成存档$' | head -n 1)
sleep 2  # let both paint
picture_of_windows "$2" 20 "$main" "$dialog"  # with the frames Wine draws
wait "$test"
INNER
on_virtual_display bash "$work/shoot.sh" "$tests" "$picture" "$here" "$work" ||
  { cat "$work/test.log" >&2; wineserver -k >/dev/null 2>&1 || true; exit 1; }
wineserver -k >/dev/null 2>&1 || true
source "$here/../../support/pictures.sh"
painted "$picture"
