# libzip, which reads the game's data bundles (scripts.zip), with zlib's inflate under it. The
# Linux programs link Debian's libzip; the static Windows program and the fuzz targets compile
# Debian's libzip and zlib source packages, fetched into the build tree (see debian_source.cmake),
# with deflate alone: the game's bundles use nothing else, and no crypto code comes in.
#   target: tamberlode_zip
if(WIN32 OR TAMBERLODE_FUZZ)
  tamberlode_debian_source(zlib TAMBERLODE_ZLIB_SOURCE)
  tamberlode_debian_source(libzip TAMBERLODE_LIBZIP_SOURCE)

  # zlib's compression and decompression, without its gzip files.
  set(zlib_sources adler32 crc32 deflate inffast inflate inftrees trees zutil)
  list(TRANSFORM zlib_sources PREPEND ${TAMBERLODE_ZLIB_SOURCE}/)
  list(TRANSFORM zlib_sources APPEND .c)
  add_library(tamberlode_zlib STATIC ${zlib_sources})
  target_include_directories(tamberlode_zlib SYSTEM PUBLIC ${TAMBERLODE_ZLIB_SOURCE})
  if(TAMBERLODE_FUZZ)
    # zlib's and libzip's own arithmetic is theirs to answer for; memory faults are still caught.
    target_compile_options(tamberlode_zlib PRIVATE -fno-sanitize=undefined)
  endif()

  # libzip's own build finds zlib as ZLIB::ZLIB; an imported name for the library above keeps its
  # build-tree export of libzip valid.
  add_library(ZLIB::ZLIB INTERFACE IMPORTED)
  set_target_properties(ZLIB::ZLIB PROPERTIES INTERFACE_LINK_LIBRARIES tamberlode_zlib)
  set(ZLIB_INCLUDE_DIR ${TAMBERLODE_ZLIB_SOURCE} CACHE PATH "" FORCE)
  set(ZLIB_LIBRARY tamberlode_zlib CACHE STRING "" FORCE)
  foreach(option ENABLE_COMMONCRYPTO ENABLE_GNUTLS ENABLE_MBEDTLS ENABLE_OPENSSL
                 ENABLE_WINDOWS_CRYPTO ENABLE_BZIP2 ENABLE_LZMA ENABLE_ZSTD BUILD_TOOLS
                 BUILD_REGRESS BUILD_EXAMPLES BUILD_DOC BUILD_SHARED_LIBS LIBZIP_DO_INSTALL)
    set(${option} OFF CACHE BOOL "" FORCE)
  endforeach()
  include(${CMAKE_CURRENT_LIST_DIR}/libzip_checks.cmake)
  # Its configure checks and its notice that no crypto library was found (none is wanted) stay
  # out of the build's output.
  set(CMAKE_MESSAGE_LOG_LEVEL ERROR)
  set(CMAKE_POLICY_DEFAULT_CMP0063 NEW)
  add_subdirectory(${TAMBERLODE_LIBZIP_SOURCE} ${CMAKE_BINARY_DIR}/libzip EXCLUDE_FROM_ALL SYSTEM)
  unset(CMAKE_MESSAGE_LOG_LEVEL)
  unset(CMAKE_POLICY_DEFAULT_CMP0063)
  # Its warnings are its maintainers' to read.
  target_compile_options(zip PRIVATE -w)
  if(TAMBERLODE_FUZZ)
    target_compile_options(zip PRIVATE -fno-sanitize=undefined)
  endif()
  add_library(tamberlode_zip INTERFACE)
  target_link_libraries(tamberlode_zip INTERFACE zip)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
  add_library(tamberlode_zip INTERFACE)
  target_link_libraries(tamberlode_zip INTERFACE PkgConfig::LIBZIP)
endif()
