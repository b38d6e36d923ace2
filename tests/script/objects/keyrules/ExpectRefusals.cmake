# Builds each target of TARGETS (a ;-list) in the build tree BUILD_DIR and
# fails unless every build fails with MESSAGE in its output.
foreach(target IN LISTS TARGETS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(result EQUAL 0)
    message(FATAL_ERROR "${target} compiled; it should have been refused")
  endif()
  string(FIND "${output}" "${MESSAGE}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${target} failed without the rule's refusal:\n${output}")
  endif()
  message(STATUS "${target}: refused as expected")
endforeach()
