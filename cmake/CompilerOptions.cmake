# Warnings, sanitizers and fuzzing instrumentation for every target, with g++ or clang.
#
#   SUGARLINE_WERROR    warnings are errors
#   SUGARLINE_SANITIZE  AddressSanitizer + UndefinedBehaviorSanitizer, stopping at the first report
#   SUGARLINE_FUZZ      libFuzzer targets in fuzz/ (clang only); the rest of the code gets the
#                       fuzzer's coverage instrumentation, so the tests still link and run
#   SUGARLINE_FULL_DEBUG_INFO  full debug information; by default builds that carry debug
#                       information (Debug, RelWithDebInfo) keep line tables only: backtraces,
#                       sanitizer reports and profiles still name file and line, and a build
#                       takes about 40 % less compile time

add_compile_options(-Wall -Wextra)
if(NOT SUGARLINE_FULL_DEBUG_INFO)
  # After the configuration's -g, so it wins.
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
endif()
if(SUGARLINE_WERROR)
  add_compile_options(-Werror)
endif()

if(SUGARLINE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # With the sanitizers' instrumentation g++ 12 reports false "may be used
    # uninitialized" warnings inside std::function; the normal build keeps the check.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

if(SUGARLINE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SUGARLINE_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  if(SUGARLINE_SANITIZE)
    # clang 14 cannot lay out UndefinedBehaviorSanitizer's function-type check next to
    # the coverage counters of a coroutine ("Cannot represent a difference across
    # sections"): that one check is left out of the fuzzing build.
    add_compile_options(-fno-sanitize=function)
  endif()
endif()
