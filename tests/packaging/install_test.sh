#!/usr/bin/env bash
# Installs the Linux program into a temporary prefix and checks what a desktop finds there: every
# file in its place and nothing else, a valid menu entry and software-centre description, the icon
# at each size; then runs the installed tamberlode-cli, which may not write beside itself.
#   tests/packaging/install_test.sh <build folder> <desktop name>
set -euo pipefail
build=$(realpath "${1:?build folder}")
id=${2:?desktop name}
# In the current folder (CTest's is in the build tree), not in the temporary folder, where the
# program refuses to keep its files.
work=$(mktemp -d "$PWD/install-XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
expected="bin/tamberlode
bin/tamberlode-cli
share/applications/$id.desktop
share/doc/tamberlode/README.md
share/metainfo/$id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/$id.png"
done
installed=$(cd "$work/prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$installed" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "installed files differ:"$'\n'"$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$installed"))"

desktop-file-validate "$work/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml"; exit 1; }
entry="$work/prefix/share/applications/$id.desktop"
for line in 'Exec=tamberlode' "Icon=$id" 'Name[zh_CN]=Tamberlode 饥荒联机版开服工具' \
  'Comment[zh_CN]=填写服务器设置、勾选模组，为饥荒联机版专用服务器生成存档并复制模组' \
  'Categories=Game;'; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line: $line"
done
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "$work/prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo names no desktop entry"
for size in 16 22 24 32 48 64 128 256; do
  shown=$(identify -format '%wx%h' "$work/prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$shown" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $shown"
done
cmp -s "$work/prefix/share/doc/tamberlode/README.md" "$(dirname "$0")/../../README.md" ||
  fail "the installed README is not the repository's"

# The installed command line, in a home of its own without the desktop's folders, keeps its
# cluster there and writes nothing beside itself.
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME" "$work/client/mods/workshop-1" "$work/server/mods"
printf 'name = "模组"\nall_clients_require_mod = true\n' >"$work/client/mods/workshop-1/modinfo.lua"
chmod -R a-w "$work/prefix"
"$work/prefix/bin/tamberlode-cli" --version | grep -q '^tamberlode-cli ' || fail "no version"
out=$("$work/prefix/bin/tamberlode-cli" generate --client "$work/client" --server "$work/server" \
  --mod 1 --no-server-copy)
[ "$out" = "创建存档完成，路径：$HOME/.local/share/tamberlode/MyDediServer" ] ||
  fail "unexpected output: $out"
[ -f "$HOME/.local/share/tamberlode/MyDediServer/cluster.ini" ] || fail "no cluster.ini"
[ -d "$work/server/mods/workshop-1" ] || fail "the mod was not copied"
installed_after=$(cd "$work/prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$installed_after" = "$installed" ] || fail "something was written into the installed folders"
echo "installed and checked: $(wc -l <<<"$installed") files"
