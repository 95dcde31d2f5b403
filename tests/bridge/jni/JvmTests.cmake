# Tests of the phone library against a real JVM: stand-in Java host classes are
# compiled here, the test starts a JVM and loads tumbleford_android into it.
find_package(Java COMPONENTS Development QUIET)
if(NOT Java_JAVAC_EXECUTABLE)
  message(STATUS "javac not found: the JVM tests are skipped")
  return()
endif()

set(jvm_test_dir ${PROJECT_SOURCE_DIR}/tests/bridge/jni)
file(GLOB_RECURSE host_java_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/bridge/java/*.java)
set(host_classes_dir ${CMAKE_CURRENT_BINARY_DIR}/host-classes)
add_custom_command(
  OUTPUT ${host_classes_dir}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${host_classes_dir}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${host_classes_dir} ${host_java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${host_classes_dir}.stamp
  DEPENDS ${host_java_sources}
  COMMENT "Compiling the stand-in Java host classes"
  VERBATIM)
add_custom_target(tumbleford_host_classes DEPENDS ${host_classes_dir}.stamp)

# One binary per folder of jni/; every test in it gets the given labels.
function(tumbleford_jvm_test_suite name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_executable(${name} ${sources} ${jvm_test_dir}/support/JvmSession.cpp)
  target_compile_options(${name} PRIVATE ${TUMBLEFORD_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${JNI_INCLUDE_DIRS})
  # Only the shared library: linking the static bridge again would make a second
  # copy of every global beside the one the JVM calls into.
  target_link_libraries(${name} PRIVATE tumbleford_android ${JAVA_JVM_LIBRARY} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TUMBLEFORD_HOST_CLASSES="${host_classes_dir}"
    TUMBLEFORD_ANDROID_LIBRARY="$<TARGET_FILE:tumbleford_android>")
  add_dependencies(${name} tumbleford_host_classes)
  # The label list must reach the generated test file as one value: its semicolons
  # pass through two rounds of unescaping on the way there.
  string(REPLACE ";" "\\\\\\\\\\\\\\\\;" labels "${ARGN}")
  gtest_discover_tests(${name} PROPERTIES LABELS "${labels}" DISCOVERY_TIMEOUT 60)
endfunction()

tumbleford_jvm_test_suite(bridge_jni_tests ${jvm_test_dir}/host jni)
# Host threads calling in while the main thread runs; also run under ThreadSanitizer.
tumbleford_jvm_test_suite(bridge_jni_thread_tests ${jvm_test_dir}/threads jni threads)
