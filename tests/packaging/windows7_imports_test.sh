#!/usr/bin/env bash
# Reads the import tables of the Windows programs and fails on any function (or DLL) the listed
# file names as missing from Windows 7 SP1, where the loader would refuse the program before it
# runs ("无法定位程序输入点"). Such a function is to be looked up with GetProcAddress.
#   tests/packaging/windows7_imports_test.sh <objdump> <list> <exe>...
set -euo pipefail
objdump=${1:?objdump}
list=${2:?list of functions}
shift 2
[ $# -gt 0 ] || { echo "no programs given" >&2; exit 1; }

status=0
for exe in "$@"; do
  refused=0
  # "DLL function" for each import; the DLL alone for one imported by ordinal.
  imports=$("$objdump" -p "$exe" | awk '
    /^[ \t]*DLL Name: / { dll = $3; print dll; next }
    /^[ \t]*vma:/ { next }
    /^$/ { dll = "" ; next }
    dll != "" && NF >= 3 && $1 ~ /^[0-9a-f]+$/ { print dll " " $3 }')
  [ -n "$imports" ] || { echo "$exe: no import table read" >&2; exit 1; }
  while read -r dll function; do
    case "$dll" in '' | '#'*) continue ;; esac
    if [ -n "$function" ]; then
      found=$(grep -ixF -- "$dll $function" <<<"$imports" || true)
    else
      found=$(grep -ixF -- "$dll" <<<"$imports" || true)
    fi
    if [ -n "$found" ]; then
      echo "$(basename "$exe") imports $dll${function:+ $function}, which Windows 7 SP1 lacks" >&2
      refused=1
    fi
  done <"$list"
  if [ $refused -eq 0 ]; then
    echo "$(basename "$exe"): $(wc -l <<<"$imports") imports, none newer than Windows 7 SP1"
  fi
  status=$((status | refused))
done
exit $status
