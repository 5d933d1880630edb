# Creates the sample database unless a file of that name is already there. The tool builds it
# under a name of its own and renames it into place when it is complete; what an interrupted
# run left under that name is cleared first.
get_filename_component(ordner "${DATEI}" DIRECTORY)
get_filename_component(name "${DATEI}" NAME)
file(GLOB reste "${ordner}/.${name}.entsteht-*")
if(reste)
  file(REMOVE ${reste})
endif()
if(EXISTS "${DATEI}")
  return()
endif()
execute_process(COMMAND "${WERKZEUG}" anlegen "${DATEI}" --beispiele RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Die Beispielsammlung ${DATEI} konnte nicht angelegt werden.")
endif()
