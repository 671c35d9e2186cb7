# SIGINT and SIGTERM quit a running game the normal way: the quit-time saves run and the exit code is 0.
# Usage: cmake -DOVERTOWN=exe -DDIR=scratch-folder -P quit_on_signal.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
foreach(sig INT TERM)
  # Sent once the menu is up (at most a minute), to a run with no frame limit.
  execute_process(
    COMMAND sh -c [=[
      out="$2/out-$3.txt"
      rm -f "$out"
      "$1" --headless --data-dir "$2/player" > "$out" 2>&1 &
      pid=$!
      i=0
      until grep -q "scene Menu loaded" "$out" 2> /dev/null || [ $i -ge 600 ]; do i=$((i + 1)); sleep 0.1; done
      kill -"$3" $pid
      wait $pid
    ]=] sh "${OVERTOWN}" "${DIR}" "${sig}"
    RESULT_VARIABLE rc)
  file(READ "${DIR}/out-${sig}.txt" out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "SIG${sig}: exit code ${rc}\n${out}")
  endif()
  foreach(line "scene Menu loaded" "quitting on SIG${sig}" "overtown: ")
    string(FIND "${out}" "${line}" pos)
    if(pos EQUAL -1)
      message(FATAL_ERROR "SIG${sig}: '${line}' not in the output:\n${out}")
    endif()
  endforeach()
endforeach()
message(STATUS "ok")
