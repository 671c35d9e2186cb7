# Police heat in the Game scene on a player folder with stored standings: the police entry among them is not
# restored, killing the civilian on the quay raises the heat (on the HUD sliders too), pays experience,
# drops money and pools the body, the heat cools back to 0 after 20 s, and none of it is stored.
# Usage: cmake -DOVERTOWN=exe -DPROFILE=exe -DDIR=folder -DSCRIPT=input -P police_heat.cmake
file(REMOVE_RECURSE "${DIR}")

function(profile)
  execute_process(COMMAND "${PROFILE}" --data-dir "${DIR}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(profile_out "${out}${err}" PARENT_SCOPE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "overtown-profile ${ARGN}: exit code ${rc}\n${out}${err}")
  endif()
endfunction()

# Police -6 and Gang -3, as a reward would have stored them if police entries were stored.
set(stored PlayerRelationsFactionsLength 2 PlayerRelationsFactions0 4 PlayerRelationsFactions1 3
           PlayerRelationsValuesLength 2 PlayerRelationsValues0 -6 PlayerRelationsValues1 -3)
profile(set ${stored})

execute_process(COMMAND "${OVERTOWN}" --headless --scene Game --frames 1600 --fixed-dt 0.02 --seed 1 --data-dir "${DIR}"
                        --input-script "${SCRIPT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${all}")
endif()
set(expected
    "Standings: 3=-3.0 4=0.0 2=0.0"
    "Police heat -1.0: 0 stars (HUD 0 stars, bar 1.0)"
    "Bystander(Clone) killed by the player"
    "Police heat -2.0: 1 stars (HUD 1 stars, bar 2.0)"
    "Experience 100"
    "MoneyPickup placed at"
    "Bystander(Clone) back in its pool"
    "Police heat -1.5: 0 stars (HUD 0 stars, bar 1.5)"
    "Police heat 0.0: 0 stars (HUD 0 stars, bar 0.0)")
set(rest "${all}")
foreach(line IN LISTS expected)
  string(FIND "${rest}" "${line}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "'${line}' not in the output (in this order):\n${all}")
  endif()
  string(SUBSTRING "${rest}" ${pos} -1 rest)
endforeach()
string(REGEX MATCH "(^|\n)\\[(error|exception)\\][^\n]*" bad "${all}")
if(bad)
  message(FATAL_ERROR "error line in the output:${bad}\n${all}")
endif()

# Crimes and cooling are never stored: the arrays are as they were.
profile(get PlayerRelationsFactionsLength PlayerRelationsFactions0 PlayerRelationsFactions1 PlayerRelationsValues0
            PlayerRelationsValues1)
foreach(line "PlayerRelationsFactionsLength = 2" "PlayerRelationsFactions0 = 4" "PlayerRelationsFactions1 = 3"
             "PlayerRelationsValues0 = -6" "PlayerRelationsValues1 = -3")
  string(FIND "${profile_out}" "${line}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "'${line}' not stored:\n${profile_out}")
  endif()
endforeach()
message(STATUS "ok")
