# Lua 5.1.5, the language the game runs mods' files in. The Linux programs link Debian's
# liblua5.1; the static Windows program and the fuzz targets compile Debian's lua5.1 source
# package, fetched into the build tree by scripts/fetch_lua_source.sh. Only the core, the
# auxiliary library and the string library are compiled: a mod's file sees nothing else.
#   target: tamberlode_lua
if(WIN32 OR TAMBERLODE_FUZZ)
  set(TAMBERLODE_LUA_SOURCE ${CMAKE_BINARY_DIR}/lua5.1-source)
  if(NOT EXISTS ${TAMBERLODE_LUA_SOURCE}/src/lapi.c)
    message(STATUS "Fetching Debian's lua5.1 source package")
    execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch_lua_source.sh
                            ${TAMBERLODE_LUA_SOURCE} RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0)
      message(FATAL_ERROR "Cannot fetch Debian's lua5.1 source package")
    endif()
  endif()
  set(lua_sources lapi lcode ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser lstate
                  lstring ltable ltm lundump lvm lzio lauxlib lstrlib)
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
