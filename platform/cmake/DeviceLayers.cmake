# The layer table (DeviceLayerTable.cmake) as the build: one library per
# layer, linking the layers below it, and a check, run as a build step before
# any of the layer's sources compile, that no file of the layer includes a
# layer it may not. Also included by CheckDeviceLayers.cmake, which runs the
# checks (cmake -P), so that the build and the check read one table.
#
# A layer named `include` holds the API headers: it is an interface library
# whose folder is the include path of every layer above it, so its headers
# are included without a folder ("windows.h").

# device_layer_table(TABLE_ENTRY...)
# Sets, in the caller's scope, DEVICE_LAYER_NAMES (lowest first) and for each
# layer L: DEVICE_LAYER_BELOW_L (the layers it names) and DEVICE_LAYER_MAY_L
# (the layers it may include besides itself, lowest first).
macro(device_layer_table)
    set(DEVICE_LAYER_NAMES)
    foreach(_layer_entry IN ITEMS ${ARGN})
        if(NOT _layer_entry MATCHES "^[a-z_]+(:[a-z_ ]*)?$")
            message(FATAL_ERROR "layer table: \"${_layer_entry}\" is not \"name\" or \"name: below...\"")
        endif()
        string(REGEX MATCH "^[a-z_]+" _layer_name "${_layer_entry}")
        string(REGEX REPLACE "^[a-z_]+:?" "" _layer_below "${_layer_entry}")
        string(REGEX MATCHALL "[a-z_]+" _layer_below "${_layer_below}")
        set(_layer_may)
        foreach(_layer_lower IN LISTS _layer_below)
            if(NOT _layer_lower IN_LIST DEVICE_LAYER_NAMES)
                message(FATAL_ERROR "layer table: ${_layer_name} names ${_layer_lower}, "
                                    "which is not a layer listed before it")
            endif()
            list(APPEND _layer_may ${DEVICE_LAYER_MAY_${_layer_lower}} ${_layer_lower})
        endforeach()
        # In the table's order, lowest first.
        set(DEVICE_LAYER_MAY_${_layer_name})
        foreach(_layer_known IN LISTS DEVICE_LAYER_NAMES)
            if(_layer_known IN_LIST _layer_may)
                list(APPEND DEVICE_LAYER_MAY_${_layer_name} ${_layer_known})
            endif()
        endforeach()
        set(DEVICE_LAYER_BELOW_${_layer_name} ${_layer_below})
        list(APPEND DEVICE_LAYER_NAMES ${_layer_name})
    endforeach()
endmacro()

# device_layer_files(OUT ROOT LAYER)
# The files a layer's rule holds for: every C++ source and header in its
# folder, but its tests (a tests/ folder, a *_test.cpp program), which drive
# a whole device and sit above every layer.
function(device_layer_files out root layer)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${root}"
         "${root}/${layer}/*.h" "${root}/${layer}/*.cpp")
    list(FILTER found EXCLUDE REGEX "/tests/|_test\\.cpp$")
    list(SORT found)
    list(TRANSFORM found PREPEND "${root}/")
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# device_layer_of_include(OUT ROOT FILE PATH)
# The layer that the include of PATH in FILE reaches, as the compiler finds it
# (beside FILE first, then from ROOT, then among the API headers); empty for
# a header that is none of the device's (the C++ library, GoogleTest).
function(device_layer_of_include out root file path)
    get_filename_component(folder "${file}" DIRECTORY)
    set(found)
    if(EXISTS "${folder}/${path}")
        get_filename_component(found "${folder}/${path}" ABSOLUTE)
    elseif(EXISTS "${root}/${path}")
        get_filename_component(found "${root}/${path}" ABSOLUTE)
    elseif(EXISTS "${root}/include/${path}")
        get_filename_component(found "${root}/include/${path}" ABSOLUTE)
    endif()
    set(layer)
    if(found)
        file(RELATIVE_PATH relative "${root}" "${found}")
    else()
        # A header not there (yet) is taken to be where its folder says.
        set(relative "${path}")
    endif()
    if(relative MATCHES "^([^./][^/]*)/")
        if(CMAKE_MATCH_1 IN_LIST DEVICE_LAYER_NAMES)
            set(layer ${CMAKE_MATCH_1})
        endif()
    endif()
    set(${out} ${layer} PARENT_SCOPE)
endfunction()

# device_layer_violations(OUT ROOT LAYER)
# One line "FILE includes PATH (a LAYER header)" for each include in LAYER's
# files of a layer it may not include. Needs device_layer_table first.
function(device_layer_violations out root layer)
    device_layer_files(files "${root}" ${layer})
    set(allowed ${layer} ${DEVICE_LAYER_MAY_${layer}})
    set(found)
    foreach(file IN LISTS files)
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS lines)
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
                continue()
            endif()
            set(path "${CMAKE_MATCH_1}")
            device_layer_of_include(reached "${root}" "${file}" "${path}")
            if(reached AND NOT reached IN_LIST allowed)
                file(RELATIVE_PATH shown "${root}" "${file}")
                list(APPEND found "${shown} includes ${path} (a ${reached} header)")
            endif()
        endforeach()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# device_add_layers(TABLE FILE ROOT FOLDER [OUTSIDE FOLDER...] [APART LAYER...])
# Makes the libraries of the layers TABLE lists, each of ROOT's folder of its
# name: device_NAME, an object library (to be linked whole into the shared
# library that holds the device) to which the folder adds its sources, or an
# interface library for `include`. Each library links the layers it names and
# is built only after the checks of its own layer and of every layer below
# it passed. A layer named by APART is compiled into something else than the
# device's library (the C runtime inside every module): its library links
# no layer and hands nothing on, so what links it sees none of the device,
# while its sources still find the headers of ROOT and of the API (those of
# the layers' own dependencies, FreeType say, they do not), and its check
# still holds them to the table. A folder of ROOT that is no layer, and not named by
# OUTSIDE, stops the configuration: its includes would be checked by
# nothing. Sets DEVICE_LAYER_NAMES in the caller's scope.
function(device_add_layers)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TABLE;ROOT" "OUTSIDE;APART")
    include("${arg_TABLE}")
    device_layer_table(${DEVICE_LAYERS})

    file(GLOB folders LIST_DIRECTORIES true RELATIVE "${arg_ROOT}" "${arg_ROOT}/*")
    foreach(folder IN LISTS folders)
        if(IS_DIRECTORY "${arg_ROOT}/${folder}" AND NOT folder IN_LIST DEVICE_LAYER_NAMES
           AND NOT folder IN_LIST arg_OUTSIDE)
            message(FATAL_ERROR "${arg_ROOT}/${folder} is no layer of ${arg_TABLE}: "
                                "add it to the table, below what includes it")
        endif()
    endforeach()

    set(checker "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckDeviceLayers.cmake")
    add_custom_target(device_layer_checks)
    foreach(layer IN LISTS DEVICE_LAYER_NAMES)
        if(NOT IS_DIRECTORY "${arg_ROOT}/${layer}")
            message(FATAL_ERROR "${arg_TABLE} lists the layer ${layer}, "
                                "but ${arg_ROOT} has no folder of that name")
        endif()
        if(layer STREQUAL "include")
            add_library(device_${layer} INTERFACE)
            target_include_directories(device_${layer} INTERFACE "${arg_ROOT}/include")
            foreach(lower IN LISTS DEVICE_LAYER_BELOW_${layer})
                target_link_libraries(device_${layer} INTERFACE device_${lower})
            endforeach()
        elseif(layer IN_LIST arg_APART)
            # The device's own include paths, without linking the layers.
            add_library(device_${layer} OBJECT)
            target_include_directories(device_${layer} PRIVATE "${arg_ROOT}")
            if("include" IN_LIST DEVICE_LAYER_MAY_${layer})
                target_include_directories(device_${layer} PRIVATE "${arg_ROOT}/include")
            endif()
        else()
            add_library(device_${layer} OBJECT)
            target_include_directories(device_${layer} PUBLIC "${arg_ROOT}")
            foreach(lower IN LISTS DEVICE_LAYER_BELOW_${layer})
                target_link_libraries(device_${layer} PUBLIC device_${lower})
            endforeach()
        endif()

        # Re-globbed at every build, so that a new file is checked too.
        file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false
             "${arg_ROOT}/${layer}/*.h" "${arg_ROOT}/${layer}/*.cpp")
        set(stamp "${CMAKE_CURRENT_BINARY_DIR}/layer_checks/${layer}.checked")
        add_custom_command(
            OUTPUT "${stamp}"
            COMMAND "${CMAKE_COMMAND}" "-DTABLE=${arg_TABLE}" "-DROOT=${arg_ROOT}"
                    "-DLAYER=${layer}" "-DSTAMP=${stamp}" -P "${checker}"
            DEPENDS ${files} "${arg_TABLE}" "${checker}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
            COMMENT "Checking that ${layer}/ includes only the layers below it"
            VERBATIM)
        add_custom_target(device_${layer}_layer_check ALL DEPENDS "${stamp}")
        add_dependencies(device_layer_checks device_${layer}_layer_check)
        if(NOT layer STREQUAL "include")
            foreach(checked IN LISTS layer DEVICE_LAYER_MAY_${layer})
                add_dependencies(device_${layer} device_${checked}_layer_check)
            endforeach()
        endif()
    endforeach()
    set(DEVICE_LAYER_NAMES ${DEVICE_LAYER_NAMES} PARENT_SCOPE)
endfunction()
