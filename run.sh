#!/usr/bin/env bash
# Installs what is missing, builds the Linux program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
tamberlode_install_missing "${TAMBERLODE_BUILD_PACKAGES[@]}"
# The two programs only: no test program, and none of the packages the tests need.
cmake --preset linux -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset linux -j "$(nproc)" --target tamberlode tamberlode-cli
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tamberlode needs a desktop: no display found (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  exit 1
fi
if [ -z "${WAYLAND_DISPLAY:-}" ] && ! xdpyinfo >/dev/null 2>&1; then
  echo "Tamberlode needs a desktop: the display \"$DISPLAY\" does not answer." >&2
  exit 1
fi
exec build/linux/tamberlode
