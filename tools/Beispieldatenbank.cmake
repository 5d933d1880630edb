# Creates the sample database unless a file of that name is already there.
if(EXISTS "${DATEI}")
  return()
endif()
execute_process(COMMAND "${WERKZEUG}" anlegen "${DATEI}" --beispiele RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Die Beispielsammlung ${DATEI} konnte nicht angelegt werden.")
endif()
