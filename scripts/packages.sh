# Debian packages the project needs, and a helper that installs the missing ones.
# Sourced by run.sh and test.sh.

# Qt's own dialogs speak Chinese with qt6-translations-l10n; cpack's .deb takes its dependencies
# from the binaries with dpkg-shlibdeps (dpkg-dev), which needs file.
TAMBERLODE_BUILD_PACKAGES=(cmake make g++ pkg-config libcli11-dev qt6-base-dev liblua5.1-0-dev
  libzip-dev libgl-dev libegl-dev fonts-noto-cjk fonts-wqy-microhei x11-utils qt6-translations-l10n
  dpkg-dev file)
# dpkg-dev unpacks Debian's source packages (lua5.1, libzip, zlib) for the builds that compile
# those libraries themselves. Stock Lua 5.1 (lua5.1) is the floor the mod listing's benchmark is
# measured against.
TAMBERLODE_TEST_PACKAGES=(libgtest-dev googletest libbenchmark-dev g++-mingw-w64-x86-64-posix
  wine wine64 fonts-wine xvfb xauth xdotool imagemagick clang libclang-rt-14-dev dpkg-dev xz-utils
  desktop-file-utils appstream lua5.1)

tamberlode_install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}
