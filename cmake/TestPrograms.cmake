# What every GoogleTest program of the project gets by calling
# gtest_discover_tests(TARGET) (this project's version, below):
#
# - one CTest test per suite, named TARGET.Suite, listed when the program is
#   built (`ctest -R Suite` runs a suite; `--gtest_filter` on the program
#   runs one case);
# - a precompiled header, built once for all of them: GoogleTest, GoogleMock
#   and the standard headers the tests use, plus, for a program that links
#   the device, the device's headers the tests include. Parsing those again
#   for every test source was half of the test build's compile time.
#
# The test sources themselves are compiled one by one (no unity build): the
# headers were what they shared.

find_package(GTest REQUIRED)
set(_inkseal_list_test_suites "${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake")

# The two headers' hosts: small programs of their own, so that the header is
# compiled with the flags of a test program (position-independent
# executable, sanitizers, warnings).
set(_test_pch_headers
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <array> <chrono> <cstdint> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <map> <memory> <mutex> <optional> <set> <sstream>
    <string> <string_view> <thread> <vector>)
add_executable(test_pch ${CMAKE_CURRENT_LIST_DIR}/test_pch.cpp)
target_link_libraries(test_pch PRIVATE GTest::gtest GTest::gmock)
target_precompile_headers(test_pch PRIVATE ${_test_pch_headers})

add_executable(device_test_pch ${CMAKE_CURRENT_LIST_DIR}/test_pch.cpp)
target_include_directories(device_test_pch PRIVATE
    ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/platform/include)
target_link_libraries(device_test_pch PRIVATE GTest::gtest GTest::gmock)
target_precompile_headers(device_test_pch PRIVATE
    ${_test_pch_headers} [["windows.h"]] [["host/device.h"]] [["gwes/window_system.h"]])

# The compiler cache would only keep a copy of each large header file (and it
# runs the test sources, which use the header, through the compiler itself).
foreach(_host IN ITEMS test_pch device_test_pch)
    set_target_properties(${_host} PROPERTIES
        UNITY_BUILD OFF EXCLUDE_FROM_ALL ON CXX_COMPILER_LAUNCHER "")
endforeach()

# What TARGET links, directly or through the usage requirements of its
# libraries: DEVICE is true when that includes the device (coredll),
# OPTIONS lists the compile options they add to its sources, and an
# imported library this folder cannot see (pkg-config's, found in a
# subfolder) adds "unknown".
function(_inkseal_test_links device options target)
    get_target_property(pending ${target} LINK_LIBRARIES)
    set(seen)
    set(links_device FALSE)
    set(all_options)
    while(pending)
        list(POP_FRONT pending current)
        if(NOT current OR current MATCHES "NOTFOUND$|^\\$<" OR current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        if(NOT TARGET ${current})
            if(current MATCHES "::")
                list(APPEND all_options unknown)
            endif()
            continue()
        endif()
        if(current STREQUAL "coredll")
            set(links_device TRUE)
        endif()
        get_target_property(compile_options ${current} INTERFACE_COMPILE_OPTIONS)
        if(compile_options)
            list(APPEND all_options ${compile_options})
        endif()
        get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
        if(interface_links)
            list(APPEND pending ${interface_links})
        endif()
    endwhile()
    set(${device} ${links_device} PARENT_SCOPE)
    set(${options} ${all_options} PARENT_SCOPE)
endfunction()

function(_inkseal_test_program target)
    _inkseal_test_links(device options ${target})
    # A library that adds options of its own (GLib's -pthread), or one that
    # cannot be looked at, may make the header, precompiled without them,
    # unusable: such a program parses its headers itself.
    _inkseal_test_links(unused header_options test_pch)
    if(header_options)
        list(REMOVE_ITEM options ${header_options})
    endif()
    if(options)
        return()
    elseif(device)
        target_precompile_headers(${target} REUSE_FROM device_test_pch)
    else()
        target_precompile_headers(${target} REUSE_FROM test_pch)
    endif()
endfunction()

# One CTest test per suite (TARGET.Suite), listed when the program is built:
# every case still runs, but a suite's cases share one process. Starting a
# sanitizer build's test program costs about a quarter of a second of CPU,
# which one process per case paid some 500 times over.
#   gtest_discover_tests(TARGET [LONG_SUITES SUITE...])
# LONG_SUITES are started first: on a fresh clone CTest has no times yet and
# starts tests in the order they were added, so a suite of minutes that comes
# late runs alone at the end while the other cores wait.
function(gtest_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LONG_SUITES")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "gtest_discover_tests(${target}): unknown ${arg_UNPARSED_ARGUMENTS}")
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    # At the end of the calling folder, where the libraries it linked are all
    # defined and its imported ones are seen. A deferred call expands its
    # arguments when it runs: the name goes in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _inkseal_test_program [[${target}]])")
    set(suites "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    # A list would split into several arguments of the command.
    list(JOIN arg_LONG_SUITES "," long_suites)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -D "PROGRAM=$<TARGET_FILE:${target}>" -D "TARGET=${target}"
                -D "DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -D "OUTPUT=${suites}"
                -D "LONG_SUITES=${long_suites}"
                -P "${_inkseal_list_test_suites}"
        BYPRODUCTS "${suites}"
        VERBATIM)
    # A change to how suites are listed lists them again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_inkseal_list_test_suites}")
    # Before the program is built there is nothing to list: say so as a test
    # that fails, rather than run a suite without it.
    set(include "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
    file(WRITE "${include}"
        "if(EXISTS [==[${suites}]==])\n"
        "    include([==[${suites}]==])\n"
        "else()\n"
        "    add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()
