# Helpers that keep each folder's CMakeLists.txt to a few lines.

# owt_library(<name> SOURCES ... [DEPS ...])
# One static library per folder; its headers are included as "folder/x.h"
# from the source root.
function(owt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY OWT_LIBRARIES ${name})
endfunction()

# owt_test(<name> SOURCES ... [DEPS ...])
# One GoogleTest binary per folder; each test case becomes a ctest entry.
function(owt_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPS" ${ARGN})
  # SERIAL: the test runs alone, for one that may bring the build up to
  # date and so relink programs the other tests start.
  set(serial "")
  if(ARG_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    OWT_SOURCE_DIR="${CMAKE_SOURCE_DIR}" OWT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${serial} ENVIRONMENT "OWT_SOURCE_DIR=${CMAKE_SOURCE_DIR};OWT_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# owt_program(<name> SOURCES ... DEPS ...)
# The programs land at the top of the build tree: build/OWT3, build/INSTALL.
function(owt_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
