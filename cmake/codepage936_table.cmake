# The code page 936 table as a C++ initialiser, made at configure time by a small program built
# with the host's compiler (also in the cross build) from the build machine's iconv. The file is
# only replaced when its content changes, so a new configure does not rebuild the converter.
set(TAMBERLODE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(generator_source ${CMAKE_SOURCE_DIR}/cmake/make_cp936_table.cpp)
set(generator ${TAMBERLODE_GENERATED_DIR}/make_cp936_table)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${generator_source})
find_program(TAMBERLODE_HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(MAKE_DIRECTORY ${TAMBERLODE_GENERATED_DIR})
execute_process(COMMAND ${TAMBERLODE_HOST_CXX} -O1 -o ${generator} ${generator_source}
                RESULT_VARIABLE built ERROR_VARIABLE build_errors)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "Cannot build the code page table generator:\n${build_errors}")
endif()
file(MAKE_DIRECTORY ${TAMBERLODE_GENERATED_DIR}/core)
execute_process(COMMAND ${generator} ${TAMBERLODE_GENERATED_DIR}/core/cp936_table.inc.new
                RESULT_VARIABLE made ERROR_VARIABLE make_errors)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "Cannot make the code page 936 table:\n${make_errors}")
endif()
configure_file(${TAMBERLODE_GENERATED_DIR}/core/cp936_table.inc.new
               ${TAMBERLODE_GENERATED_DIR}/core/cp936_table.inc COPYONLY)
