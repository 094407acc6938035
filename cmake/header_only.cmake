# CLI11 (command line), a header-only Debian package. The cross build copies it into its build
# tree, so it does not search the host's include folder.
if(WIN32)
  file(COPY /usr/include/CLI DESTINATION ${CMAKE_BINARY_DIR}/header_only)
  set(TAMBERLODE_CLI11_DIR ${CMAKE_BINARY_DIR}/header_only)
else()
  find_path(TAMBERLODE_CLI11_DIR CLI/CLI.hpp REQUIRED)
endif()
