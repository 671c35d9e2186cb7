# Compile options every target of ours gets.
add_library(eng_defaults INTERFACE)
target_compile_options(eng_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter
  # The game's numbers assume plain single precision: no contraction into FMA, no fast-math.
  -ffp-contract=off -fno-fast-math)
if(ENG_WERROR)
  target_compile_options(eng_defaults INTERFACE -Werror)
endif()
if(ENG_SANITIZE)
  target_compile_options(eng_defaults INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(eng_defaults INTERFACE -fsanitize=address,undefined)
endif()

# Adds one gtest executable per folder of test sources and registers its cases with ctest.
function(eng_add_test_dir name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE eng_defaults ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit
                       ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
endfunction()
