# Writes OUTPUT, the source of g_registeredScriptNames: every function the
# engine's script libraries register, as script_names (tools/docs) prints
# them. Run with cmake -P:
#   -DOUTPUT=file.cpp [-DPROGRAM=script_names.exe [-DEMULATOR=runner]]
# Without a program (a build that cannot run what it builds) the list is
# written empty, and the writer checks no library call.
set(names "")
if(PROGRAM)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM}
                  OUTPUT_VARIABLE listed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed: ${status}")
  endif()
  string(REPLACE "\r" "" listed "${listed}")
  string(REPLACE "\n" ";" lines "${listed}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*$")
      string(APPEND names "    \"${line}\",\n")
    endif()
  endforeach()
  if(names STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} listed no registered function")
  endif()
endif()
set(text "// Made by the build (tools/projwriter/RegisteredScriptNames.cmake).
#include \"tools/projwriter/RegisteredScriptNames.h\"

const char* const g_registeredScriptNames[] = {
${names}    nullptr,
};
")
# Rewritten only when it changed, so that the writer is not rebuilt for
# nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
