# Every test runs with a home, configuration, temporary folder and (on Windows) Wine prefix of its
# own inside the build tree, set here as test properties: `ctest --preset ...` by hand is then as
# safe as ./test.sh, and nothing a test or a library under it writes reaches a user's own folders.
# The temporary folder lies apart from the tests' own folders, in which the programs would refuse
# to keep their files, wherever the build tree lies (a clone in /tmp too).
#   tamberlode_isolate_test(<test name>)
set(TAMBERLODE_TEST_HOMES ${CMAKE_BINARY_DIR}/test-homes)
# The Windows tests share one throw-away Wine prefix (and its documents folder); test.sh brings it
# up, and the tests that use its documents folder take it one at a time.
set(TAMBERLODE_TEST_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(TAMBERLODE_TEST_WINEHOME ${CMAKE_BINARY_DIR}/winehome)

# The test programs that never touch the prefix's documents folder run beside the others.
set(TAMBERLODE_TESTS_WITHOUT_DOCUMENTS core_tests mods_tests world_tests server_tests null_ui_tests
    win32ui_tests)
function(tamberlode_isolate_test name)
  if(WIN32)
    file(MAKE_DIRECTORY ${TAMBERLODE_TEST_WINEHOME})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "WINEPREFIX=${TAMBERLODE_TEST_WINEPREFIX};HOME=${TAMBERLODE_TEST_WINEHOME};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
    if(NOT name IN_LIST TAMBERLODE_TESTS_WITHOUT_DOCUMENTS)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wineprefix)
    endif()
  else()
    set(home ${TAMBERLODE_TEST_HOMES}/${name})
    file(MAKE_DIRECTORY ${home}/config ${home}/cache ${home}/data ${home}/runtime ${home}/tmp)
    file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "HOME=${home}" "XDG_CONFIG_HOME=${home}/config" "XDG_CACHE_HOME=${home}/cache"
      "XDG_DATA_HOME=${home}/data" "XDG_RUNTIME_DIR=${home}/runtime" "TMPDIR=${home}/tmp")
  endif()
endfunction()
