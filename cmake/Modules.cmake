# A module is a folder: every .cpp below it belongs to one library, so adding a
# file never needs a build-file edit.
set(TUMBLEFORD_WARNINGS -Wall -Wextra)

# Each library exports an include root of its own: a folder in the build tree that
# holds a link to the library's top source folder and nothing else. A library sees
# its own headers and, through what it links, its dependencies' headers; an
# include of a folder it does not link fails to compile.
function(tumbleford_include_root target top_folder)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  file(MAKE_DIRECTORY ${root})
  # Made afresh at every configure, so a moved source tree is followed.
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${top_folder} ${root}/${top_folder} SYMBOLIC)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# tumbleford_module(name folder deps...): the library's
# include root is the top folder that holds `folder`.
function(tumbleford_module name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  tumbleford_library(${name} ${folder} "${sources}" ${ARGN})
endfunction()

# As tumbleford_module, from a list of sources already chosen.
function(tumbleford_library name folder sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${TUMBLEFORD_WARNINGS})
  else()
    add_library(${name} INTERFACE)
  endif()
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
  string(REGEX REPLACE "/.*" "" top_folder "${relative}")
  tumbleford_include_root(${name} ${top_folder})
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# One GoogleTest binary per test folder; LABEL lets ./test pick suites per preset.
function(tumbleford_test_suite name folder label)
  # Test binaries run natively; the browser build has none.
  if(EMSCRIPTEN)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${TUMBLEFORD_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE TUMBLEFORD_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()
