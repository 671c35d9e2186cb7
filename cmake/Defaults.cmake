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

# Adds one gtest executable per folder of test sources and registers its cases with ctest.
function(eng_add_test_dir name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE eng_defaults ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  set_property(GLOBAL APPEND PROPERTY ENG_WHOLE_TARGETS ${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit
                       ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy;ENG_AUDIO=null")
endfunction()

# Types register themselves from their own sources (scene files name them), so executables take every object
# of our static libraries, not only those some code happens to reference.
function(eng_link_whole target)
  set(archives)
  foreach(lib eng_core eng_physics eng_anim eng_nav eng_audio eng_render eng_ui eng_input eng_bridge eng_host game)
    if(TARGET ${lib})
      get_target_property(kind ${lib} TYPE)
      if(kind STREQUAL "STATIC_LIBRARY")
        list(APPEND archives "$<TARGET_FILE:${lib}>")
        target_link_libraries(${target} PRIVATE ${lib})
      elseif(kind STREQUAL "SHARED_LIBRARY")
        # Loaded even when nothing references it, so its types still register.
        target_link_libraries(${target} PRIVATE ${lib})
        target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
      endif()
    endif()
  endforeach()
  # One list: CMake drops repeated link options, so a switch pair per library kept only the first library whole.
  if(archives)
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
  endif()
endfunction()
