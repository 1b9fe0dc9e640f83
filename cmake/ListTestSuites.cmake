# Run at build time by gtest_discover_tests (TestPrograms.cmake): lists the
# suites of one GoogleTest program and writes one CTest test per suite, which
# runs every case of that suite in one process. A suite may hold several long
# cases (the installer's crash matrices take minutes on a loaded machine), so
# its time limit is that of a few tests. No "skipped" pattern: one skipped
# case would mark its whole suite skipped, hiding a case of it that failed.
#   PROGRAM     the test program
#   TARGET      its target name, which prefixes every test's name
#   DIRECTORY   where its tests run
#   OUTPUT      the CTest file to write
#   LONG_SUITES the suites CTest starts first (a high cost), comma-separated
cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND "${PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${DIRECTORY}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# A suite's line is its name and a dot, flush left (a typed suite adds a
# comment after it); its cases follow, indented.
string(REPLACE "\n" ";" lines "${listing}")
string(REPLACE "," ";" LONG_SUITES "${LONG_SUITES}")
set(tests "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        set(name "${TARGET}.${suite}")
        set(cost "")
        if(suite IN_LIST LONG_SUITES)
            set(cost " COST 1000")
        endif()
        string(APPEND tests
            "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
            "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${DIRECTORY}]==]"
            " TIMEOUT 1800${cost})\n")
    endif()
endforeach()
if(tests STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} lists no test suite:\n${listing}")
endif()
file(WRITE "${OUTPUT}" "${tests}")
