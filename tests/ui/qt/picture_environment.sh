# Sourced by the Qt picture scripts: a folder of its own, $work, for everything the program or the
# tests touch (HOME and the like), removed at the end; the X display of xvfb-run. It lies in the
# current folder (CTest's is in the build tree), not in /tmp, where the program refuses to keep
# its files.
work=$(mktemp -d "$PWD/picture-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime" ASAN_OPTIONS=detect_leaks=0
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
