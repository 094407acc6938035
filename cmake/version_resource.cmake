# The version resource of a Windows program (what Explorer's Properties show), made from the
# project's version and compiled into the program beside its other resources.
#   tamberlode_version_resource(<target> <description>)
# Who publishes the programs, as Explorer's Properties name them. A SmartScreen warning names only
# a signature's publisher: for these unsigned programs it says 未知发布者 whatever this holds.
set(TAMBERLODE_COMPANY "Tamberlode")
set(TAMBERLODE_COPYRIGHT "Copyright (C) 2026 the Tamberlode authors")

function(tamberlode_version_resource target description)
  set(TAMBERLODE_RC_DESCRIPTION "${description}")
  set(TAMBERLODE_RC_FILE_NAME "${target}.exe")
  set(resource ${CMAKE_BINARY_DIR}/generated/${target}_version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${resource} @ONLY)
  target_sources(${target} PRIVATE ${resource})
endfunction()
