#!/usr/bin/env bash
# Starts the Linux program for the first time (no settings file) on a virtual X display and saves
# a picture of the folder picker it opens, in Chinese, over the user's home folder.
#   tests/qt/folder_picker_picture.sh <build folder> <picture.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
picture=$(realpath -m "${2:?picture path}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_environment.sh"
mkdir -p "$HOME/饥荒联机版" "$HOME/饥荒联机版专用服务器"

cat >"$work/shoot.sh" <<'INNER'
set -euo pipefail
source "$3/../support/pictures.sh"
"$1/tamberlode" &
program=$!
picker=$(timeout 120 xdotool search --sync --onlyvisible --name '^请选择饥荒联机版游戏根目录：$' | head -n 1)
sleep 2  # let it paint
picture_of_windows "$2" 0 "$picker"
kill "$program"
wait "$program" || true
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/shoot.sh" "$build" "$picture" "$here"
# The first start only asked: nothing was saved, and nothing was written beside the program.
if [ -e "$XDG_CONFIG_HOME/tamberlode/tamberlode.ini" ] || [ -e "$build/tamberlode.ini" ]; then
  echo "a settings file was written before a folder was chosen" >&2
  exit 1
fi
source "$here/../support/pictures.sh"
painted "$picture"
