# SimpleIni (settings file) and CLI11 (command line), both header-only Debian packages. The cross
# build copies them into its build tree, so it does not search the host's include folder.
if(WIN32)
  configure_file(/usr/include/SimpleIni.h ${CMAKE_BINARY_DIR}/header_only/SimpleIni.h COPYONLY)
  file(COPY /usr/include/CLI DESTINATION ${CMAKE_BINARY_DIR}/header_only)
  set(TAMBERLODE_SIMPLEINI_DIR ${CMAKE_BINARY_DIR}/header_only)
  set(TAMBERLODE_CLI11_DIR ${CMAKE_BINARY_DIR}/header_only)
else()
  find_path(TAMBERLODE_SIMPLEINI_DIR SimpleIni.h REQUIRED)
  find_path(TAMBERLODE_CLI11_DIR CLI/CLI.hpp REQUIRED)
endif()
