# Fails when a CTest name carries what a test parameter's bytes print as ("# GetParam() =
# 56-byte object <08-C3 ...>"): such a name changes from build to build and `ctest -R` cannot
# select it. Run with -DCTEST=<ctest> -DBUILD=<build dir>.
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD} OUTPUT_VARIABLE listing
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD}:\n${listing}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*(#|GetParam|byte object)[^\n]*" unstable "${listing}")
if(unstable)
  list(LENGTH unstable count)
  list(JOIN unstable "\n" names)
  message(FATAL_ERROR "${count} test names would change with the build:\n${names}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: " all "${listing}")
list(LENGTH all count)
message(STATUS "${count} test names, each stable")
