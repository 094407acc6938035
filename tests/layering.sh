#!/bin/sh
# The folders depend on each other one way only: core <- platform <- lua <- mods, world, server,
# cluster (the domain: siblings that reach Lua through lua/; cluster also takes mods' and world's
# data, and server's), and ui (the window system) <- app (the window program); cli and the fuzz
# targets stand over the domain alone. Lists every #include that runs against that map, and every
# helper process started outside the one client of the reading process, and fails when there is
# one.
cd "${1:-.}" || exit 2
status=0
report() {
  if [ -n "$1" ]; then
    printf '%s\n' "$1"
    status=1
  fi
}
check() {  # folder, then the project folders its files may include
  folder=$1
  shift
  allowed=$(printf '%s|' "$@")
  report "$(grep -rHn '^#include "[^"]*/' "$folder" | grep -vE "#include \"(${allowed%|})/")"
}
check core core
check platform core platform
check lua core platform lua
check mods core platform lua mods
check server core platform lua server
check world core platform lua world
check cluster core platform lua mods world server cluster
check ui core platform ui
check app core platform lua mods world server cluster ui app
check cli core platform lua mods world server cluster cli
check fuzz core platform lua mods cluster world server cli fuzz
# cluster takes from mods the listed mod and its options as data, never a way to run Lua.
report "$(grep -rHn '^#include "mods/' cluster | grep -vE '#include "mods/(listed_mod|mod_info)\.h"')"
# The reading process has one client: no other code starts a helper process or waits on one.
report "$(grep -rHln 'platform/child_process\.h' core platform lua mods world server cluster app cli \
  | grep -vE '^(platform/|lua/lua_job_(client|service)\.(h|cpp)$)')"
exit $status
