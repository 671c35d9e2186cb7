# Kill combos in the Game scene: three combo posts shot down with the pistol within the window count as an
# overall and a weapon combo of 3, the meter reads "X3 COMBO with Glock", and the third kill raises the
# pistol's damage by its burst (20 to 22).
# Usage: cmake -DOVERTOWN=exe -DPROFILE=profile-exe -DDIR=folder -DSCRIPT=input -P combo.cmake
file(REMOVE_RECURSE "${DIR}")
# Auto-aim off: the posts are no aim targets, and a pedestrian passing near the line would pull the crosshair
# and take the shots.
execute_process(COMMAND "${PROFILE}" --data-dir "${DIR}" set AutoAim 0 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not store the auto-aim switch")
endif()

execute_process(COMMAND "${OVERTOWN}" --headless --scene Game --frames 330 --fixed-dt 0.02 --seed 1 --data-dir "${DIR}"
                        --input-script "${SCRIPT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${all}")
endif()
string(REGEX MATCH "(^|\n)\\[(error|exception)\\][^\n]*" bad "${all}")
if(bad)
  message(FATAL_ERROR "error line in the output:${bad}\n${all}")
endif()
string(REGEX MATCHALL "ComboPost killed by the player" kills "${all}")
list(LENGTH kills count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "${count} combo posts killed, not 3:\n${all}")
endif()
set(pos 0)
# In this order: each kill raises both counts and the meter, and the third starts the burst.
foreach(line "Combo overall X1, weapon X1 by Glock" "Combo meter: X1 COMBO with Glock"
             "Combo overall X2, weapon X2 by Glock" "Combo meter: X2 COMBO with Glock"
             "Combo overall X3, weapon X3 by Glock" "Combo meter: X3 COMBO with Glock" "Pistol(Clone) damage 22")
  string(SUBSTRING "${all}" ${pos} -1 rest)
  string(FIND "${rest}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "'${line}' missing (or out of order):\n${all}")
  endif()
  math(EXPR pos "${pos} + ${at}")
endforeach()
string(FIND "${all}" "Some components of ComboManager" incomplete)
if(NOT incomplete EQUAL -1)
  message(FATAL_ERROR "the combo meter is not wired:\n${all}")
endif()
message(STATUS "ok: a combo of 3 with the pistol")
