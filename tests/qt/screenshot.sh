#!/usr/bin/env bash
# Shows the Linux program on a virtual X display, with a settings file in the Linux program's own
# form (UTF-8, "/" paths) where it keeps it, and a few mods, and saves a picture of its window.
#   tests/qt/screenshot.sh <build folder> <picture.png>
set -euo pipefail
build=$(realpath "${1:?build folder}")
picture=$(realpath -m "${2:?picture path}")
here=$(dirname "$(realpath "$0")")
source "$here/picture_environment.sh"

mkdir -p "$work/饥荒服务器/mods"
mod() {  # folder, name
  mkdir -p "$work/饥荒客户端/mods/$1"
  printf 'name = "%s"\r\nall_clients_require_mod = true\r\n' "$2" >"$work/饥荒客户端/mods/$1/modinfo.lua"
}
mod workshop-378160973 "全球定位 Global Positions"
mod workshop-458587300 "快速工作 Fast Travel"
mod workshop-666155465 "显示更多信息 Show Me"
mkdir -p "$XDG_CONFIG_HOME/tamberlode"
printf '[1]\r\n1=%s\r\n2=%s\r\n' "$work/饥荒客户端" "$work/饥荒服务器" \
  >"$XDG_CONFIG_HOME/tamberlode/tamberlode.ini"

xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c 'set -euo pipefail; source "$1"; shift; picture_of_program_window "$@"' \
  _ "$here/../support/pictures.sh" "$picture" '^Tamberlode$' "$build/tamberlode"
source "$here/../support/pictures.sh"
painted "$picture"
