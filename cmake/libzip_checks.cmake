# The answers libzip's configure checks find with the two toolchains that compile it here, Debian
# 12's mingw-w64 (the Windows program) and its glibc (the fuzz targets): each check of libzip's own
# build is a compiler run, some fifty seconds in all on a fresh build tree. They are set only where
# a build tree has none yet; a check not answered here still runs.

# A check's result ("" for not found).
function(libzip_check name value)
  if(NOT DEFINED ${name})
    set(${name} "${value}" CACHE INTERNAL "")
  endif()
endfunction()
# A type's size ("" for no such type), with the flag check_type_size sets beside it.
function(libzip_size name size)
  if(size STREQUAL "")
    libzip_check(HAVE_${name} FALSE)
  else()
    libzip_check(HAVE_${name} TRUE)
  endif()
  libzip_check(${name} "${size}")
endfunction()

foreach(found HAVE_FILENO HAVE_FSEEKO HAVE_FTELLO HAVE_SNPRINTF HAVE_STRCASECMP HAVE_STRDUP
              HAVE_STRTOLL HAVE_STRTOULL HAVE_STDBOOL_H HAVE_STRINGS_H HAVE_UNISTD_H
              HAVE_INTTYPES_H_LIBZIP HAVE_STDINT_H_LIBZIP HAVE_SYS_TYPES_H_LIBZIP HAVE_SYS_TYPES_H
              HAVE_STDINT_H HAVE_STDDEF_H)
  libzip_check(${found} 1)
endforeach()
foreach(missing HAVE_CLONEFILE HAVE_EXPLICIT_MEMSET HAVE_GETPROGNAME HAVE_LIB_FTS
                COMMONCRYPTO_FOUND)
  libzip_check(${missing} "")
endforeach()
foreach(type_size INT8_T_LIBZIP=1 UINT8_T_LIBZIP=1 INT16_T_LIBZIP=2 UINT16_T_LIBZIP=2
                  INT32_T_LIBZIP=4 UINT32_T_LIBZIP=4 INT64_T_LIBZIP=8 UINT64_T_LIBZIP=8
                  SHORT_LIBZIP=2 INT_LIBZIP=4 LONG_LONG_LIBZIP=8 SIZEOF_SIZE_T=8)
  string(REPLACE "=" ";" type_size ${type_size})
  libzip_size(${type_size})
endforeach()

# The C runtime's names with an underscore, and the POSIX functions each system has or lacks.
set(windows_names HAVE__CLOSE HAVE__DUP HAVE__FDOPEN HAVE__FILENO HAVE__SETMODE HAVE__SNPRINTF
                  HAVE__STRDUP HAVE__STRICMP HAVE__STRTOI64 HAVE__STRTOUI64 HAVE__UNLINK
                  HAVE_SETMODE HAVE_STRICMP)
set(glibc_names HAVE_ARC4RANDOM HAVE_EXPLICIT_BZERO HAVE_FICLONERANGE HAVE_FTS_H HAVE_FTS_OPEN
                HAVE_LOCALTIME_R HAVE_NULLABLE)
if(WIN32)
  set(on_windows 1)
  set(on_glibc "")
else()
  set(on_windows "")
  set(on_glibc 1)
endif()
foreach(name IN LISTS windows_names)
  libzip_check(${name} "${on_windows}")
endforeach()
foreach(name IN LISTS glibc_names)
  libzip_check(${name} "${on_glibc}")
endforeach()
if(WIN32)
  # Microsoft's own integer types, a 32-bit long and off_t.
  foreach(type_size __INT8_LIBZIP=1 __INT16_LIBZIP=2 __INT32_LIBZIP=4 __INT64_LIBZIP=8
                    LONG_LIBZIP=4 SIZEOF_OFF_T=4)
    string(REPLACE "=" ";" type_size ${type_size})
    libzip_size(${type_size})
  endforeach()
else()
  foreach(type __INT8_LIBZIP __INT16_LIBZIP __INT32_LIBZIP __INT64_LIBZIP)
    libzip_size(${type} "")
  endforeach()
  libzip_size(LONG_LIBZIP 8)
  libzip_size(SIZEOF_OFF_T 8)
endif()
