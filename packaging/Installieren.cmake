# The install steps that depend on the prefix and on what is already installed; included by the
# install script with mx_werkzeug, mx_vorlage, mx_eintrag, mx_beispiel and mx_ordner set.

get_filename_component(mx_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(mx_programmordner "${mx_prefix}/${mx_ordner}")

# The sample collection, made by the tool under a name of its own and renamed into place, so
# that an interrupted install leaves no half-written Cocktails.mdb behind.
set(mx_sammlung "$ENV{DESTDIR}${mx_programmordner}/Cocktails.mdb")
if(EXISTS "${mx_sammlung}")
  message(STATUS "Vorhandene Sammlung bleibt unverändert: ${mx_sammlung}")
else()
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DWERKZEUG=${mx_werkzeug}" "-DDATEI=${mx_sammlung}"
                          -P "${mx_beispiel}"
                  RESULT_VARIABLE mx_rc)
  if(NOT mx_rc EQUAL 0)
    message(FATAL_ERROR "Die Beispielsammlung ${mx_sammlung} konnte nicht angelegt werden.")
  endif()
  message(STATUS "Beispielsammlung angelegt: ${mx_sammlung}")
endif()

set(mx_programm "${mx_programmordner}/mixothek")
if(mx_programm MATCHES "[\n\r]")
  message(FATAL_ERROR "Der Pfad des Programms enthält einen Zeilenumbruch: ${mx_programm}")
endif()
if(mx_programm MATCHES "^[-A-Za-z0-9_./+,:=@]+$")
  set(MIXOTHEK_EXEC "${mx_programm}")
else()
  # Inside the quotes a backslash, quote, backquote and dollar are escaped; then the value as a
  # whole doubles every backslash once more.
  string(REPLACE "\\" "\\\\" mx_zitat "${mx_programm}")
  string(REPLACE "\"" "\\\"" mx_zitat "${mx_zitat}")
  string(REPLACE "`" "\\`" mx_zitat "${mx_zitat}")
  string(REPLACE "$" "\\$" mx_zitat "${mx_zitat}")
  string(REPLACE "\\" "\\\\" mx_zitat "${mx_zitat}")
  set(MIXOTHEK_EXEC "\"${mx_zitat}\"")
endif()
string(REPLACE "%" "%%" MIXOTHEK_EXEC "${MIXOTHEK_EXEC}")
configure_file("${mx_vorlage}" "${mx_eintrag}" @ONLY)
file(INSTALL DESTINATION "${mx_prefix}/share/applications" TYPE FILE FILES "${mx_eintrag}")
