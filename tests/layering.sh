#!/bin/sh
# The folders depend on each other one way only: core <- platform <- lua <- mods <- world <- cluster
# and lua <- server <- cluster (the domain), and ui (the window system) <- app (the window program);
# cli and the fuzz targets stand over the domain alone. Lists every #include that runs against that map, and fails when there is
# one.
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
check lua core platform lua
check mods core platform lua mods
check server core platform lua server
check cluster core platform lua mods world server cluster
check world core platform lua mods world
check ui core platform ui
check app core platform lua mods world server cluster ui app
check cli core platform lua mods world server cluster cli
check fuzz core platform lua mods cluster world server cli fuzz
exit $status
