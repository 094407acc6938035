# Sourced by the Windows picture scripts, with $build set: the build folder's own Wine prefix for
# pictures, "wineprefix-screenshot", where Wine draws the window frames itself (the virtual display
# has no window manager), the Chinese faces Windows has are replaced by installed fonts, and the
# screen has the scale asked for.
export WINEPREFIX="$build/wineprefix-screenshot" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME="$build/home-screenshot"
mkdir -p "$HOME"
# A Wine server still running for this prefix would keep the display it started with.
wineserver -k >/dev/null 2>&1 || true
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
fi
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
# The screen's scale, as Windows' display settings set it: TAMBERLODE_PICTURE_DPI, 96 (100 %) unless
# given; 144 is 150 %. Set each time, so a picture at one scale never leaves it to the next.
dpi=${TAMBERLODE_PICTURE_DPI:-96}
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
bash "$(dirname "${BASH_SOURCE[0]}")/wine_cjk_fonts.sh"
# The caption buttons are drawn with Wine's Marlett (fonts-wine), which this Wine does not find
# where Debian puts it.
if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
  cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
fi
# The Wine server started above has no display; the program must start one of its own on the
# virtual display, not join this one while it lingers.
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true

# program_settings <run folder> <client root> <server root>
# Writes the program's tamberlode.ini beside it, in code page 936, naming the two root folders.
program_settings() {
  local client server
  client="Z:${2//\//\\}" server="Z:${3//\//\\}"
  printf '[1]\r\n1=%s\r\n2=%s\r\n' "$client" "$server" | iconv -f UTF-8 -t GB18030 >"$1/tamberlode.ini"
}

# on_virtual_display <command...>
# Runs the command on a virtual display of its own. The Windows tests' displays are looked for
# from 150 up, apart from the Linux tests' (from 99), which run at the same time: xvfb-run's search
# for a free display is not safe against another's.
on_virtual_display() {
  xvfb-run -a -n 150 -s "-screen 0 1280x1024x24" "$@"
}
