#!/usr/bin/env bash
# Starts the Linux program for the first time (no settings file) on a virtual X display and saves
# a picture of the folder picker it opens, in Chinese, over the user's home folder.
#   tests/ui/qt/folder_picker_picture.sh <build folder> <picture.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
picture=$(realpath -m "${2:?picture path}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_environment.sh"
mkdir -p "$HOME/饥荒联机版" "$HOME/饥荒联机版专用服务器"

xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c 'set -euo pipefail; source "$1"; shift; picture_of_program_window "$@"' \
  _ "$here/../../support/pictures.sh" "$picture" '^请选择饥荒联机版游戏根目录：$' "$build/tamberlode"
# The first start only asked: nothing was saved, and nothing was written beside the program.
if [ -e "$XDG_CONFIG_HOME/tamberlode/tamberlode.ini" ] || [ -e "$build/tamberlode.ini" ]; then
  echo "a settings file was written before a folder was chosen" >&2
  exit 1
fi
source "$here/../../support/pictures.sh"
painted "$picture"
