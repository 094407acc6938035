#!/usr/bin/env bash
# Shows the Linux program on a virtual X display, with a settings file in the Linux program's own
# form (UTF-8, "/" paths) where it keeps it, a few mods, and a cluster the server has, which the
# form opens with; saves a picture of its window.
#   tests/ui/qt/screenshot.sh <build folder> <picture.png>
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
# The cluster the server runs, as an owner left it: the form and the ticks open with it.
cluster="$HOME/.klei/DoNotStarveTogether/MyDediServer"
mkdir -p "$cluster/Master"
printf 'pds-g^KU_remembered' >"$cluster/cluster_token.txt"
printf '[GAMEPLAY]\r\ngame_mode = endless\r\nmax_players = 24\r\npvp = true\r\n[NETWORK]\r\n%s\r\n%s\r\ncluster_password = 2024\r\n' \
  'cluster_name = 周五老友服' 'cluster_description = 每周五晚上开' >"$cluster/cluster.ini"
printf 'return {\r\n  ["workshop-378160973"]={enabled=true},\r\n  ["666155465"]={enabled=true},\r\n  }' \
  >"$cluster/Master/modoverrides.lua"
mkdir -p "$XDG_CONFIG_HOME/tamberlode"
printf '[1]\r\n1=%s\r\n2=%s\r\n' "$work/饥荒客户端" "$work/饥荒服务器" \
  >"$XDG_CONFIG_HOME/tamberlode/tamberlode.ini"

xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c 'set -euo pipefail; source "$1"; shift; picture_of_program_window "$@"' \
  _ "$here/../../support/pictures.sh" "$picture" '^Tamberlode$' "$build/tamberlode"
source "$here/../../support/pictures.sh"
painted "$picture"
