#!/usr/bin/env bash
# Makes the .deb of the Linux build with cpack and checks it: the installed program's files under
# /usr, dependencies taken from the binaries plus Qt's Chinese texts, and its tamberlode-cli run
# from a scratch root the package was unpacked into.
#   tests/packaging/deb_test.sh <build folder> <desktop name>
set -euo pipefail
build=$(realpath "${1:?build folder}")
id=${2:?desktop name}
# In the current folder (CTest's is in the build tree), not in the temporary folder, where the
# program refuses to keep its files.
work=$(mktemp -d "$PWD/deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb: ${debs[*]}"
deb=${debs[0]}

files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)
expected="./usr/bin/tamberlode
./usr/bin/tamberlode-cli
./usr/share/applications/$id.desktop
./usr/share/doc/tamberlode/README.md
./usr/share/metainfo/$id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
[ "$files" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "the package's files differ:"$'\n'"$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$files"))"

[ "$(dpkg-deb -f "$deb" Package)" = tamberlode ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g')
# What the binaries link (found by dpkg-shlibdeps), and what they load without linking.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n \
  fonts-noto-cjk; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

dpkg -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/tamberlode-cli" --version)" = "tamberlode-cli $(dpkg-deb -f "$deb" Version)" ] ||
  fail "the unpacked tamberlode-cli does not run"
echo "$(basename "$deb"): $(wc -l <<<"$files") files; Depends: $depends"
