# cmake -DLAYERS_MODULE=DeviceLayers.cmake -DWORK=FOLDER -DGENERATOR=G -DCXX=COMPILER -P planted_include_test.cmake
#
# Builds a tree of five layers with DeviceLayers.cmake, once clean and once
# for each planted include: an include up the table, to a peer, out of the
# API headers, and through "../" must fail the build and name the file; an
# include down the table must build. A layer built apart (APART) still finds
# the headers below it, but hands no include path on to what links it.

cmake_minimum_required(VERSION 3.25)

set(tree "${WORK}/tree")
set(build "${WORK}/build")
file(REMOVE_RECURSE "${WORK}")

file(WRITE "${tree}/layers.cmake" [=[
set(DEVICE_LAYERS
    "include"
    "low: include"
    "peer: include"
    "high: low peer"
    "apart: low")
]=])
file(WRITE "${tree}/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(layered LANGUAGES CXX)
include(\"${LAYERS_MODULE}\")
device_add_layers(TABLE \${CMAKE_CURRENT_SOURCE_DIR}/layers.cmake ROOT \${CMAKE_CURRENT_SOURCE_DIR}
                  OUTSIDE user APART apart)
target_sources(device_low PRIVATE low/low.cpp)
target_sources(device_peer PRIVATE peer/peer.cpp)
target_sources(device_high PRIVATE high/high.cpp)
target_sources(device_apart PRIVATE apart/apart.cpp)
add_library(user OBJECT user/user.cpp)
target_link_libraries(user PRIVATE device_apart)
")

# The files of the clean tree; a case replaces one of them.
set(clean_api_h "#pragma once\nint Api();\n")
set(clean_low_h "#pragma once\n#include \"api.h\"\nint Low();\n")
set(clean_low_cpp "#include \"low/low.h\"\nint Low() { return 1; }\n")
set(clean_peer_h "#pragma once\nint Peer();\n")
set(clean_peer_cpp "#include \"peer/peer.h\"\nint Peer() { return 2; }\n")
set(clean_high_h "#pragma once\nint High();\n")
set(clean_high_cpp "#include \"high/high.h\"\n#include \"low/low.h\"\nint High() { return Low(); }\n")
set(clean_apart_cpp "#include \"low/low.h\"\nint Apart() { return Low(); }\n")
set(clean_user_cpp "int Apart();\nint User() { return Apart(); }\n")
set(files
    "include/api.h=api_h" "low/low.h=low_h" "low/low.cpp=low_cpp" "peer/peer.h=peer_h"
    "peer/peer.cpp=peer_cpp" "high/high.h=high_h" "high/high.cpp=high_cpp"
    "apart/apart.cpp=apart_cpp" "user/user.cpp=user_cpp")

function(write_tree planted_file planted_text)
    foreach(entry IN LISTS files)
        string(REGEX MATCH "^([^=]*)=(.*)$" unused "${entry}")
        set(text "${clean_${CMAKE_MATCH_2}}")
        if(CMAKE_MATCH_1 STREQUAL planted_file)
            set(text "${planted_text}")
        endif()
        # Only a file that changes is written, so that the build sees what changed.
        set(path "${tree}/${CMAKE_MATCH_1}")
        set(old)
        if(EXISTS "${path}")
            file(READ "${path}" old)
        endif()
        if(NOT old STREQUAL text)
            file(WRITE "${path}" "${text}")
        endif()
    endforeach()
endfunction()

write_tree("" "")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${tree}" -B "${build}" -G "${GENERATOR}"
            "-DCMAKE_CXX_COMPILER=${CXX}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the clean tree does not configure:\n${output}")
endif()

# case: file = text -> what the build's output must contain (empty: it builds)
set(case_names clean up_from_header peer api_header relative down apart_hands_on)
set(up_from_header_file "low/low.h")
set(up_from_header_text "#pragma once\n#include \"high/high.h\"\nint Low();\n")
set(up_from_header_says "low/low.h includes high/high.h (a high header)")
set(peer_file "low/low.cpp")
set(peer_text "#include \"low/low.h\"\n#include \"peer/peer.h\"\nint Low() { return 1; }\n")
set(peer_says "low/low.cpp includes peer/peer.h (a peer header)")
set(api_header_file "include/api.h")
set(api_header_text "#pragma once\n  #  include <low/low.h>\nint Api();\n")
set(api_header_says "include/api.h includes low/low.h (a low header)")
set(relative_file "peer/peer.cpp")
set(relative_text "#include \"../high/high.h\"\nint Peer() { return 2; }\n")
set(relative_says "peer/peer.cpp includes ../high/high.h (a high header)")
set(apart_hands_on_file "user/user.cpp")
set(apart_hands_on_text "#include \"low/low.h\"\nint User() { return Low(); }\n")
set(apart_hands_on_says "low/low.h: No such file or directory")
set(down_file "high/high.cpp")
set(down_text "#include \"api.h\"\n#include \"high/high.h\"\n#include \"low/low.h\"\n#include \"peer/peer.h\"\nint High() { return Low() + Peer(); }\n")

set(failures)
foreach(case IN LISTS case_names)
    write_tree("${${case}_file}" "${${case}_text}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" --build "${build}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(DEFINED ${case}_says)
        string(FIND "${output}" "${${case}_says}" at)
        if(result EQUAL 0 OR at EQUAL -1)
            list(APPEND failures "${case}: expected a failed build saying \"${${case}_says}\", got (${result}):\n${output}")
        else()
            message(STATUS "${case}: the build failed, saying: ${${case}_says}")
        endif()
    elseif(NOT result EQUAL 0)
        list(APPEND failures "${case}: expected the build to pass, got (${result}):\n${output}")
    else()
        message(STATUS "${case}: the build passed")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "${failures}")
endif()
