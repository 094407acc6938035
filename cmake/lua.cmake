# Lua 5.1.5, the language the game runs mods' files in. The Linux programs link Debian's
# liblua5.1; the static Windows program and the fuzz targets compile Debian's lua5.1 source
# package, fetched into the build tree (see debian_source.cmake). Only the core, the
# auxiliary library and the libraries the sandbox hands out (base, string, table, math) are
# compiled: no io, os, debug or package loader is there to be reached.
#   target: tamberlode_lua
if(WIN32 OR TAMBERLODE_FUZZ)
  tamberlode_debian_source(lua5.1 TAMBERLODE_LUA_SOURCE)
  file(STRINGS ${TAMBERLODE_LUA_SOURCE}/src/lua.h lua_release REGEX "\"Lua 5\\.1\\.5\"")
  if(NOT lua_release)
    message(FATAL_ERROR "Debian's lua5.1 source package is not Lua 5.1.5")
  endif()
  set(lua_sources lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser lstate
                  lstring ltable ltm lundump lvm lzio lauxlib lbaselib lstrlib ltablib lmathlib)
  list(TRANSFORM lua_sources PREPEND ${TAMBERLODE_LUA_SOURCE}/src/)
  list(TRANSFORM lua_sources APPEND .c)
  add_library(tamberlode_lua STATIC ${lua_sources})
  target_include_directories(tamberlode_lua SYSTEM PUBLIC ${TAMBERLODE_LUA_SOURCE}/src)
  set_target_properties(tamberlode_lua PROPERTIES C_STANDARD 99)
  if(WIN32)
    # Numbers are written by the C library's printf, as on Linux ("1e+15", not "1e+015").
    target_compile_definitions(tamberlode_lua PRIVATE __USE_MINGW_ANSI_STDIO=1)
  endif()
  if(TAMBERLODE_FUZZ)
    # Lua's own code is fuzzed for memory faults; its deliberate integer wrap-arounds are not ours
    # to report.
    target_compile_options(tamberlode_lua PRIVATE -fno-sanitize=undefined)
  endif()
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
  add_library(tamberlode_lua INTERFACE)
  target_link_libraries(tamberlode_lua INTERFACE PkgConfig::LUA51)
endif()
