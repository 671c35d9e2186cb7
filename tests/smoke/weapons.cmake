# Shooting in the Game scene on a fresh player folder: the first start equips the weapons of the first-start
# loadout and hands out one free stack per ammunition kind; the pistol fires past a reload; at quit the
# loaded rounds go back into the reserve. The reserves and the loadout are found stored.
# Usage: cmake -DOVERTOWN=exe -DPROFILE=exe -DDIR=folder -DSCRIPT=input -P weapons.cmake
file(REMOVE_RECURSE "${DIR}")

execute_process(COMMAND "${OVERTOWN}" --headless --scene Game --frames 420 --fixed-dt 0.02 --seed 1 --data-dir "${DIR}"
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

execute_process(COMMAND "${PROFILE}" --data-dir "${DIR}" get BoughtItemsKeysLength BoughtItemsKeys0 BoughtItemsKeys1
                        BoughtItemsKeys2 BoughtItemsValues0 BoughtItemsValues1 BoughtItemsValues2
                RESULT_VARIABLE rc OUTPUT_VARIABLE stored ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "overtown-profile get: exit code ${rc}\n${stored}${err}")
endif()
# The 9 mm (201), 5.56 (202) and 12 gauge (203) items in the coin table; the rifle's and shotgun's free
# stacks untouched.
foreach(line "BoughtItemsKeysLength = 3" "BoughtItemsKeys0 = 201" "BoughtItemsKeys1 = 202" "BoughtItemsKeys2 = 203"
             "BoughtItemsValues1 = 60" "BoughtItemsValues2 = 16")
  string(FIND "${stored}" "${line}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "'${line}' not stored:\n${stored}")
  endif()
endforeach()
# Of the free 36 rounds, more than a cartridge (12) were fired: a reload took from the reserve.
string(REGEX MATCH "BoughtItemsValues0 = ([0-9]+)" _ "${stored}")
set(reserve "${CMAKE_MATCH_1}")
if(reserve STREQUAL "" OR NOT reserve LESS 24 OR NOT reserve GREATER 0)
  message(FATAL_ERROR "9 mm reserve '${reserve}' is not what firing past one reload leaves:\n${stored}")
endif()

execute_process(COMMAND "${PROFILE}" --data-dir "${DIR}" show Loadout RESULT_VARIABLE rc OUTPUT_VARIABLE loadout)
string(FIND "${loadout}" "\"Weapons\":{\"WeaponSlot1\":104,\"WeaponSlot2\":101,\"WeaponSlot3\":102,\"WeaponSlot4\":103,\"WeaponSlot5\":106,\"WeaponSlot6\":107,\"WeaponSlot7\":108,\"WeaponSlot8\":109,\"WeaponSlot9\":110}" pos)
if(NOT rc EQUAL 0 OR pos EQUAL -1)
  message(FATAL_ERROR "the first-start loadout is not stored:\n${loadout}")
endif()
message(STATUS "ok: 9 mm reserve ${reserve}")
