# Debian's source packages, for the builds that compile a library themselves (the static Windows
# program, the fuzz targets): scripts/fetch_debian_source.sh fetches each once into the build tree.
#   tamberlode_debian_source(<package> <variable>) sets the variable to the unpacked folder.
function(tamberlode_debian_source package variable)
  set(folder ${CMAKE_BINARY_DIR}/debian-source/${package})
  if(NOT EXISTS ${folder}/debian/control)
    message(STATUS "Fetching Debian's ${package} source package")
    execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/fetch_debian_source.sh ${package}
                            ${folder} RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0)
      message(FATAL_ERROR "Cannot fetch Debian's ${package} source package")
    endif()
  endif()
  set(${variable} ${folder} PARENT_SCOPE)
endfunction()
