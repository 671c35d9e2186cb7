# The game from its first scene to the menu, into the game on Enter and back on the back key, twice on one
# player folder: the second run starts from the counters the first left, reads a stored value out of its
# bounds as its bound, and saves what it read.
# Usage: cmake -DOVERTOWN=exe -DPROFILE=exe -DDIR=folder -DSCRIPT=input -P scene_flow.cmake
file(REMOVE_RECURSE "${DIR}")

function(play label)
  execute_process(COMMAND "${OVERTOWN}" --headless --frames 400 --fixed-dt 0.02 --seed 1 --data-dir "${DIR}"
                          --input-script "${SCRIPT}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}\n${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${label}: exit code ${rc}\n${all}")
  endif()
  string(REGEX MATCH "scene Publisher loaded.*scene Menu loaded.*scene Game loaded.*scene Menu loaded" chain "${out}")
  if(NOT chain)
    message(FATAL_ERROR "${label}: not the chain Publisher, Menu, Game, Menu:\n${all}")
  endif()
  string(REGEX MATCH "(^|\n)\\[(error|exception)\\][^\n]*" bad "${all}")
  if(bad)
    message(FATAL_ERROR "${label}: error line in the output:${bad}\n${all}")
  endif()
endfunction()

function(expect_profile label)
  execute_process(COMMAND "${PROFILE}" --data-dir "${DIR}" get MoneyPlayerInfo GemsPlayerInfo LvLPlayerInfo VipLvLPlayerInfo
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  foreach(line IN LISTS ARGN)
    string(FIND "${out}" "${line}" pos)
    if(pos EQUAL -1)
      message(FATAL_ERROR "${label}: '${line}' not stored:\n${out}${err}")
    endif()
  endforeach()
endfunction()

play("first run")
expect_profile("fresh install" "MoneyPlayerInfo = 0" "GemsPlayerInfo = 0" "LvLPlayerInfo = 1" "VipLvLPlayerInfo = 0")
execute_process(COMMAND "${PROFILE}" --data-dir "${DIR}" set MoneyPlayerInfo 1500 GemsPlayerInfo 7 VipLvLPlayerInfo 99
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not store the counters")
endif()
play("second run")
expect_profile("after the restart" "MoneyPlayerInfo = 1500" "GemsPlayerInfo = 7" "LvLPlayerInfo = 1" "VipLvLPlayerInfo = 10")
message(STATUS "ok")
