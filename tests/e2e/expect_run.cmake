# Runs COMMAND (a list) and passes when it exits with EXPECT_CODE and its output matches every
# regular expression in EXPECT_OUTPUT (a list). ctest alone can check one or the other, not both.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}\n${out}${err}")
endif()
foreach(pattern IN LISTS EXPECT_OUTPUT)
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "output does not match \"${pattern}\":\n${out}${err}")
  endif()
endforeach()
message("${out}${err}")
