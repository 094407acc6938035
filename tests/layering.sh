#!/bin/sh
# The folders depend on each other one way only: core <- platform <- mods, cluster <- app, cli.
# Lists every #include that runs against that map, and fails when there is one.
cd "${1:-.}" || exit 2
status=0
check() {  # folder, then the project folders its files may include
  folder=$1
  shift
  allowed=$(printf '%s|' "$@")
  bad=$(grep -rHn '^#include "[^"]*/' "$folder" | grep -vE "#include \"(${allowed%|})/")
  if [ -n "$bad" ]; then
    printf '%s\n' "$bad"
    status=1
  fi
}
check core core
check platform core platform
check mods core platform mods
check cluster core platform mods cluster
check app core platform mods cluster app
check cli core platform mods cluster cli
check fuzz core platform mods cluster cli fuzz
# The domain never reaches the window system, and the command line and the fuzz targets link no
# window backend.
bad=$(grep -rHn '#include "platform/\(window_system\|window_backend\|null\|qt\|win32ui\)' mods cluster cli fuzz)
if [ -n "$bad" ]; then
  printf '%s\n' "$bad"
  status=1
fi
exit $status
