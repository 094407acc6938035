#!/usr/bin/env bash
# Fetches Debian's lua5.1 source package into a folder of the build tree and unpacks it with
# Debian's patches applied, for the builds that compile Lua themselves (the static Windows program,
# the fuzz targets).
#
# apt works on a source list and state folder of this build's own: the list is the machine's own
# apt sources with deb-src in place of deb, so the user's mirror is used and no address is written
# here, and the system's apt configuration stays untouched. apt checks the archive's signatures
# and each downloaded file against the signed index.
#
# Usage: scripts/fetch_lua_source.sh <folder>   (the unpacked source lands in <folder>)
set -euo pipefail
target=$1
if [ -f "$target/src/lapi.c" ]; then exit 0; fi
work="$target.apt"
rm -rf "$work" "$target"
mkdir -p "$work/sources" "$work/lists/partial" "$work/cache/archives/partial" "$work/download"

# Where this machine's apt keeps its sources.
eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"

# One-line form ("deb [options] uri suite components"): each deb line as a deb-src line.
one_line() { sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$1"; }
# deb822 form: each stanza's Types become deb-src alone.
deb822() { sed -E 's/^([Tt]ypes:).*$/\1 deb-src/' "$1"; }

n=0
if [ -n "${list:-}" ] && [ -f "$list" ]; then one_line "$list" >"$work/sources/$((n++)).list"; fi
if [ -n "${parts:-}" ] && [ -d "$parts" ]; then
  for file in "$parts"/*.list; do
    [ -f "$file" ] && one_line "$file" >"$work/sources/$((n++)).list"
  done
  for file in "$parts"/*.sources; do
    [ -f "$file" ] && deb822 "$file" >"$work/sources/$((n++)).sources"
  done
fi
if [ "$n" -eq 0 ]; then
  echo "fetch_lua_source: this machine has no apt sources to derive a source list from" >&2
  exit 1
fi

apt=(apt-get -q -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/sources"
  -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
if ! "${apt[@]}" update >"$work/update.log" 2>&1; then
  cat "$work/update.log" >&2
  echo "fetch_lua_source: apt could not read the source indexes (see above)" >&2
  exit 1
fi
if ! (cd "$work/download" && "${apt[@]}" source --download-only lua5.1) >"$work/source.log" 2>&1
then
  cat "$work/source.log" >&2
  echo "fetch_lua_source: apt could not fetch the lua5.1 source package (see above)" >&2
  exit 1
fi
dsc=$(ls "$work"/download/lua5.1_*.dsc)
dpkg-source --no-copy -x "$dsc" "$work/unpacked" >"$work/unpack.log" 2>&1 || {
  cat "$work/unpack.log" >&2
  exit 1
}
if ! grep -q '"Lua 5\.1\.5"' "$work/unpacked/src/lua.h"; then
  echo "fetch_lua_source: the lua5.1 source package is not Lua 5.1.5" >&2
  exit 1
fi
mv "$work/unpacked" "$target"
rm -rf "$work"
