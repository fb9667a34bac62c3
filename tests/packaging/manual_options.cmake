# cmake -DPROGRAM=opencourt -DMANUAL=opencourt.6 -DVERSION=x.y.z -P manual_options.cmake
# Fails naming every option of `opencourt --help` (and of `opencourt simulate`'s usage) that the
# manual page does not explain, or when its header names another version.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help exited with ${rc}")
endif()
# An unknown word makes simulate print its usage line.
execute_process(COMMAND ${PROGRAM} simulate --list-options ERROR_VARIABLE usage OUTPUT_QUIET)
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}\n${usage}")
list(REMOVE_ITEM options --list-options)
list(REMOVE_DUPLICATES options)
list(LENGTH options count)
if(count LESS 20)
  message(FATAL_ERROR "only ${count} options found in the help text: ${options}")
endif()

file(READ ${MANUAL} manual)
if(NOT manual MATCHES "^\\.TH OPENCOURT 6 \"[0-9-]+\" \"opencourt ${VERSION}\"")
  message(FATAL_ERROR "The manual page's header does not name version ${VERSION}")
endif()
# Groff writes a hyphen in an option as \-.
string(REPLACE "\\-" "-" manual "${manual}")
set(missing "")
foreach(option IN LISTS options)
  if(NOT manual MATCHES "\\.B[IR]? \"?${option}[ =\n]")
    list(APPEND missing ${option})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "The manual page explains no ${missing}")
endif()
message(STATUS "The manual page explains all ${count} options")
