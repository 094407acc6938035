#!/usr/bin/env bash
# A picture of the progress dialog over the main window, shown by the Qt widget tests on a virtual
# X display.
#   tests/ui/qt/progress_picture.sh <qt_ui_tests program> <picture.png>
set -euo pipefail
tests=$(realpath "${1:?qt_ui_tests program}")
picture=$(realpath -m "${2:?picture path}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_environment.sh"
export TAMBERLODE_PICTURE_SECONDS=8

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
source "$3/../../support/pictures.sh"
"$1" --gtest_filter='*ProgressDialogHeldForAPicture*' >"$4/test.log" 2>&1 &
test=$!
main=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tamberlode$' | head -n 1)
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^生成存档$' | head -n 1)
sleep 1  # let both paint
picture_of_windows "$2" 0 "$main" "$dialog"
wait "$test"
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh" "$tests" "$picture" "$here" "$work" ||
  { cat "$work/test.log" >&2; exit 1; }
source "$here/../../support/pictures.sh"
painted "$picture"
