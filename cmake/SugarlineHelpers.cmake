# Every source file under a folder joins its target, so a new component needs no
# CMake edit: add the file pair and re-run the build.
function(sugarline_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One engine module per folder: engine/physics -> engine_physics, built from the
# folder's .cpp files and linked to the core (and to DEPS). Modules other than the
# optional SDL backends join the `engine` umbrella target.
function(sugarline_engine_module name)
  cmake_parse_arguments(M "BACKEND" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(engine_${name} STATIC ${srcs})
  target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(NOT name STREQUAL "math" AND NOT name STREQUAL "core")
    target_link_libraries(engine_${name} PUBLIC engine_core)
  endif()
  if(M_DEPS)
    target_link_libraries(engine_${name} PUBLIC ${M_DEPS})
  endif()
  if(M_PRIVATE_DEPS)
    target_link_libraries(engine_${name} PRIVATE ${M_PRIVATE_DEPS})
  endif()
  if(NOT M_BACKEND)
    set_property(GLOBAL APPEND PROPERTY SUGARLINE_ENGINE_MODULES engine_${name})
  endif()
endfunction()

# One GoogleTest executable per test folder: tests/engine/core -> test_engine_core.
function(sugarline_test_folder dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" name "test_${rel}")
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  # The test framework and the JSON library are most of what a test file parses:
  # made once per folder, they take about a third off the tests' compile time.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # With the headers made ahead g++ 12 inlines std::string copies in a way that its
    # bounds and string-size checks misread (false reports inside char_traits.h); the libraries
    # keep the check.
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
  endif()
  # Test code is glue around the libraries, which keep their own optimisation: -O1 makes
  # the tests compile about a third faster and run about as fast.
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
    target_compile_options(${name} PRIVATE -O1)
  endif()
  target_compile_definitions(${name} PRIVATE
    SUGARLINE_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    SUGARLINE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
    SUGARLINE_TEST_BIN_DIR="${CMAKE_BINARY_DIR}")
  if(SUGARLINE_TEST_ENV)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "${SUGARLINE_TEST_ENV}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()
