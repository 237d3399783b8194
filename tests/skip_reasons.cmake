# Prints, after a ctest run, why each test that skipped did so: every test
# states its reason on a line of its own starting with "SKIP: ", which ctest
# keeps only in its log. Usage: cmake -DLOG=<LastTest.log> -P skip_reasons.cmake
# While ctest runs this, the log is still being written under a ".tmp" name.
if(EXISTS "${LOG}.tmp")
  set(LOG "${LOG}.tmp")
elseif(NOT EXISTS "${LOG}")
  return()
endif()
file(STRINGS "${LOG}" lines REGEX "^([0-9]+/[0-9]+ Test: |SKIP: )")
set(test "")
set(reasons "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9]+/[0-9]+ Test: (.*)$")
    set(test "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^SKIP: (.*)$")
    string(APPEND reasons "  ${test}: ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(reasons)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "Why tests skipped:\n${reasons}")
endif()
