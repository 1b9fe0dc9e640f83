# What every GoogleTest program of the project gets by calling
# gtest_discover_tests(TARGET ...) the usual way:
#
# - a discovery timeout long enough for a sanitizer build on a loaded
#   machine (the default 5 s fails the build when the listing is slow);
# - a precompiled header, built once for all of them: GoogleTest, GoogleMock
#   and the standard headers the tests use, plus, for a program that links
#   the device, the device's headers the tests include. Parsing those again
#   for every test source was half of the test build's compile time.
#
# The test sources themselves are compiled one by one (no unity build): the
# headers were what they shared.

find_package(GTest REQUIRED)
include(GoogleTest)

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

# True in OUT when TARGET links the device (coredll), directly or through
# the libraries it links.
function(_inkseal_links_device out target)
    set(pending ${target})
    set(seen)
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        if(current STREQUAL "coredll")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        get_target_property(imported ${current} IMPORTED)
        if(imported)
            continue()
        endif()
        get_target_property(type ${current} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${current} LINK_LIBRARIES)
        endif()
        get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface_links)
            if(link AND NOT link MATCHES "NOTFOUND$|^\\$<")
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# Run once the whole project is configured, so that every library the test
# program links is known.
function(_inkseal_test_program target)
    _inkseal_links_device(device ${target})
    if(device)
        target_precompile_headers(${target} REUSE_FROM device_test_pch)
    else()
        target_precompile_headers(${target} REUSE_FROM test_pch)
    endif()
endfunction()

function(gtest_discover_tests target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    # A deferred call expands its arguments when it runs: the name goes in now.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
                                             CALL _inkseal_test_program [[${target}]])")
    _gtest_discover_tests(${ARGV} DISCOVERY_TIMEOUT 120)
endfunction()
