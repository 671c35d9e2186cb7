# The executable's command line and exit codes: options taken only with values in range (code 2 and the usage
# otherwise), runs that cannot do what was asked (code 1), and the profile tool's refusals.
# Usage: cmake -DOVERTOWN=exe -DPROFILE=exe -DDIR=scratch-folder -P command_line.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(player "${DIR}/player")

# expect(code fragment args...): runs overtown with args and checks the exit code and a piece of its output.
function(expect code fragment)
  execute_process(COMMAND "${OVERTOWN}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL "${code}")
    message(FATAL_ERROR "overtown ${ARGN}: exit code ${rc}, not ${code}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${fragment}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "overtown ${ARGN}: '${fragment}' not in the output:\n${out}${err}")
  endif()
endfunction()

set(usage "usage: overtown")
foreach(bad abc 3x -1 0 -5 nan 1e3 +5 " 5" 99999999999)
  expect(2 "${usage}" --headless --frames "${bad}" --data-dir "${player}")
endforeach()
foreach(bad abc 0 -0.02 nan inf -inf 5 1e-9 0.02s)
  expect(2 "${usage}" --headless --frames 1 --fixed-dt "${bad}" --data-dir "${player}")
endforeach()
# Through a shell: CMake drops empty arguments.
foreach(option --data-dir --scene --game-data --input-script --screenshot --fixed-dt)
  execute_process(COMMAND sh -c [=["$0" --headless --frames 1 "$1" '']=] "${OVERTOWN}" "${option}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  string(FIND "${err}" "${option} needs a value that is not empty" pos)
  if(NOT rc EQUAL 2 OR pos EQUAL -1)
    message(FATAL_ERROR "overtown ${option} '': exit code ${rc}\n${err}")
  endif()
endforeach()
expect(2 "--seed takes" --headless --frames 1 --seed -1 --data-dir "${player}")
expect(2 "--seed takes" --headless --frames 1 --seed 4294967296 --data-dir "${player}")
expect(2 "--at-frame takes" --headless --frames 1 --at-frame x --screenshot "${DIR}/x.png" --data-dir "${player}")
expect(2 "--frames needs a value" --headless --frames)
expect(2 "unknown option --fast" --headless --fast)
expect(2 "--screenshot needs --at-frame" --headless --frames 1 --screenshot "${DIR}/x.png" --data-dir "${player}")
set(ENV{ENG_FRAMES} "ten")
expect(2 "ENG_FRAMES takes" --headless --data-dir "${player}")
unset(ENV{ENG_FRAMES})
expect(0 "--frames N" --help)
expect(0 "overtown: 2 frames" --headless --frames 2 --fixed-dt 0.02 --seed 4294967295 --data-dir "${player}")

# Runs that cannot do what was asked.
expect(1 "unknown scene Nowhere" --headless --frames 2 --scene Nowhere --data-dir "${player}")
expect(1 "input script ${DIR}/none.input could not be used" --headless --frames 2 --input-script "${DIR}/none.input"
       --data-dir "${player}")
# A first scene that does not load, and one that hands over to a menu that does not.
file(WRITE "${DIR}/data/build.json" [=[{"scenes":[{"name":"Publisher","path":"Scenes/Publisher.json"},
  {"name":"Menu","path":"Scenes/Menu.json"},{"name":"Broken","path":"Scenes/Broken.json"}]}]=])
file(WRITE "${DIR}/data/Scenes/Publisher.json" [=[{"objects":[{"id":1,"name":"Start","components":[
  {"type":"LoadSceneController","fields":{"SceneToLoad":0}},
  {"type":"LoadSceneTrigger","fields":{"Controller":{"ref":1},"OnStart":true}}]}]}]=])
file(WRITE "${DIR}/data/Scenes/Menu.json" "{ not a scene")
file(WRITE "${DIR}/data/Scenes/Broken.json" [=[{"objects": 5}]=])
expect(1 "scene Broken did not load" --headless --frames 50 --fixed-dt 0.02 --game-data "${DIR}/data" --scene Broken
       --data-dir "${player}")
expect(1 "scene Menu did not load" --headless --frames 50 --fixed-dt 0.02 --game-data "${DIR}/data" --data-dir "${player}")

# The profile tool: bad pairs store nothing, a store that cannot be made is an error.
execute_process(COMMAND "${PROFILE}" --data-dir "${player}" set MoneyPlayerInfo 5000 GemsPlayerInfo lots RESULT_VARIABLE rc)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "profile set with a bad pair: exit code ${rc}, not 2")
endif()
execute_process(COMMAND "${PROFILE}" --data-dir "${player}" get MoneyPlayerInfo OUTPUT_VARIABLE out)
string(FIND "${out}" "MoneyPlayerInfo = 5000" pos)
if(NOT pos EQUAL -1)
  message(FATAL_ERROR "profile set stored part of a refused command:\n${out}")
endif()
file(WRITE "${DIR}/not-a-folder" "x")
execute_process(COMMAND "${PROFILE}" --data-dir "${DIR}/not-a-folder" set MoneyPlayerInfo 1 RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "profile set into no store: exit code ${rc}, not 1\n${err}")
endif()
execute_process(COMMAND sh -c [=["$0" --data-dir '' get MoneyPlayerInfo]=] "${PROFILE}" RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "profile with an empty folder: exit code ${rc}, not 2")
endif()
message(STATUS "ok")
