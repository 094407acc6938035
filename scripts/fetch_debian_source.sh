#!/usr/bin/env bash
# Fetches one of Debian's source packages into a folder of the build tree and unpacks it with
# Debian's patches applied, for the builds that compile a library themselves (the static Windows
# program, the fuzz targets): lua5.1, libzip, zlib.
#
# apt works on a source list and state folder of this build's own: the list is the machine's own
# apt sources with deb-src in place of deb, so the user's mirror is used and no address is written
# here, and the system's apt configuration stays untouched. apt checks the archive's signatures
# and each downloaded file against the signed index. The indexes are kept beside the unpacked
# packages for an hour, so the packages of one configure share one download of them.
#
# Usage: scripts/fetch_debian_source.sh <package> <folder>   (the unpacked source lands in <folder>)
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 <package> <folder>" >&2
  exit 2
fi
package=$1
target=$2
if [ -f "$target/debian/control" ]; then exit 0; fi
state="$(dirname "$target")/apt-state"
work="$target.apt"
rm -rf "$work" "$target"
mkdir -p "$work/download" "$state/sources" "$state/lists/partial" "$state/cache/archives/partial"

# Where this machine's apt keeps its sources.
eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"

# One-line form ("deb [options] uri suite components"): each deb line as a deb-src line.
one_line() { sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$1"; }
# deb822 form: each stanza's Types become deb-src alone.
deb822() { sed -E 's/^([Tt]ypes:).*$/\1 deb-src/' "$1"; }

rm -f "$state"/sources/*
n=0
if [ -n "${list:-}" ] && [ -f "$list" ]; then one_line "$list" >"$state/sources/$((n++)).list"; fi
if [ -n "${parts:-}" ] && [ -d "$parts" ]; then
  for file in "$parts"/*.list; do
    [ -f "$file" ] && one_line "$file" >"$state/sources/$((n++)).list"
  done
  for file in "$parts"/*.sources; do
    [ -f "$file" ] && deb822 "$file" >"$state/sources/$((n++)).sources"
  done
fi
if [ "$n" -eq 0 ]; then
  echo "fetch_debian_source: this machine has no apt sources to derive a source list from" >&2
  exit 1
fi

apt=(apt-get -q -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$state/sources"
  -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
apt_cache=(apt-cache "${apt[@]:2}")
update() {
  if ! "${apt[@]}" update >"$work/update.log" 2>&1; then
    cat "$work/update.log" >&2
    echo "fetch_debian_source: apt could not read the source indexes (see above)" >&2
    exit 1
  fi
  touch "$state/updated"
}
# The newest version, else the next older one the mirror serves (a mirror may list a security
# update whose files it lacks).
download() {
  rm -f "$work"/download/*
  if (cd "$work/download" && "${apt[@]}" source --download-only "$package") \
    >"$work/source.log" 2>&1; then
    return 0
  fi
  local version
  for version in $(versions); do
    rm -f "$work"/download/*
    if (cd "$work/download" && "${apt[@]}" source --download-only "$package=$version") \
      >>"$work/source.log" 2>&1; then
      echo "fetch_debian_source: $package $version (the newer version could not be fetched)" >&2
      return 0
    fi
  done
  return 1
}
versions() {
  "${apt_cache[@]}" showsrc --only-source "$package" 2>/dev/null | sed -n 's/^Version: //p' |
    sort -u | sort_newest_first
}
sort_newest_first() {
  local sorted=() version i
  while read -r version; do
    i=${#sorted[@]}
    while [ "$i" -gt 0 ] && dpkg --compare-versions "$version" gt "${sorted[$((i - 1))]}"; do
      sorted[$i]=${sorted[$((i - 1))]}
      i=$((i - 1))
    done
    sorted[$i]=$version
  done
  printf '%s\n' "${sorted[@]}"
}
cannot_fetch() {
  cat "$work/source.log" >&2
  echo "fetch_debian_source: apt could not fetch the $package source package (see above)" >&2
  exit 1
}
kept=$(find "$state/updated" -mmin -60 2>/dev/null || true)
[ -n "$kept" ] || update
if ! download; then
  # Indexes kept from an earlier fetch may name a version the mirror no longer has.
  [ -n "$kept" ] || cannot_fetch
  update
  download || cannot_fetch
fi
dsc=$(ls "$work"/download/*.dsc)
if [ "$(printf '%s\n' "$dsc" | wc -l)" -ne 1 ]; then
  echo "fetch_debian_source: apt fetched more than one source package for $package" >&2
  exit 1
fi
dpkg-source --no-copy -x "$dsc" "$work/unpacked" >"$work/unpack.log" 2>&1 || {
  cat "$work/unpack.log" >&2
  exit 1
}
mv "$work/unpacked" "$target"
rm -rf "$work"
