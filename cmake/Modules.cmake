# Helpers that give every module the same shape: a static library of the .cpp files in
# one folder (found by glob, so adding a file needs no CMake edit), the repository root
# on the include path, and warnings as errors for our own code.

set(MQ_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough -Werror)

function(mq_warnings target)
  target_compile_options(${target} PRIVATE ${MQ_WARNINGS})
endfunction()

# mq_module(NAME DIR dir DEPS dep...)
# A library target NAME from dir/*.cpp (recursively). Without sources it is an
# INTERFACE library, so a module can exist before its first file.
function(mq_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${M_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    mq_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# mq_test(NAME DIR dir DEPS dep...)
# One GoogleTest executable from dir/*.cpp, registered with CTest test by test.
function(mq_test name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${T_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE
    MQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MQ_ASSETS_DIR="${MQ_ASSETS_DIR}"
    MQ_TEST_ONLY_ASSETS_DIR="${MQ_TEST_ONLY_ASSETS_DIR}" MQ_BINARY_DIR="${CMAKE_BINARY_DIR}")
  mq_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# mq_bench(NAME DIR dir DEPS dep...)
function(mq_bench name)
  cmake_parse_arguments(B "" "DIR" "DEPS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${B_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE
    MQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MQ_ASSETS_DIR="${MQ_ASSETS_DIR}")
  mq_warnings(${name})
endfunction()
