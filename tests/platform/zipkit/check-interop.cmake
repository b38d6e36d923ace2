# Info-ZIP's unzip must extract what the kit wrote, byte for byte.
# cmake -DARCHIVE= -DPASSWORD= -DSOURCE= -DOUT= "-DFILES=a;b" -P check-interop.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND unzip -q -o -P "${PASSWORD}" "${ARCHIVE}" -d "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "unzip -P failed on ${ARCHIVE}: ${rc}")
endif()
foreach(name IN LISTS FILES)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SOURCE}/${name}" "${OUT}/${name}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} differs after unzip")
  endif()
endforeach()
execute_process(COMMAND unzip -q -o -P "not the password" "${ARCHIVE}" -d "${OUT}-wrong"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "unzip accepted a wrong password")
endif()
