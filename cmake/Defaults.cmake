# Compile options every target of ours gets.
add_library(eng_defaults INTERFACE)
target_compile_options(eng_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter
  # The game's numbers assume plain single precision: no contraction into FMA, no fast-math.
  -ffp-contract=off -fno-fast-math
  $<$<STREQUAL:${ENG_LIBRARY_KIND},SHARED>:-fno-semantic-interposition>)
if(ENG_WERROR)
  target_compile_options(eng_defaults INTERFACE -Werror)
endif()
if(ENG_SANITIZE)
  target_compile_options(eng_defaults INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(eng_defaults INTERFACE -fsanitize=address,undefined)
endif()

# One library of ours: every .cpp under the calling folder, built as ENG_LIBRARY_KIND (or KIND), with our
# compile options. Executables link eng_defaults themselves.
#   eng_add_library(eng_nav PUBLIC eng_core PRIVATE recastnavigation)
function(eng_add_library name)
  cmake_parse_arguments(ARG "" "KIND" "PUBLIC;PRIVATE" ${ARGN})
  if(NOT ARG_KIND)
    set(ARG_KIND ${ENG_LIBRARY_KIND})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} ${ARG_KIND} ${srcs})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE eng_defaults ${ARG_PRIVATE})
endfunction()

# Adds one gtest executable per folder of test sources and registers its cases with ctest. The main
# (tests/TestMain.cpp) registers the engine's types, and the game's when the folder tests the game.
function(eng_add_test_dir name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  if(game IN_LIST ARGN)
    set(main eng_game_test_main)
  else()
    set(main eng_test_main)
  endif()
  target_link_libraries(${name} PRIVATE eng_defaults ${ARGN} ${main} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit
                       ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy;ENG_AUDIO=null")
endfunction()
