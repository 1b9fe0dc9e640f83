# cmake -DTABLE=FILE -DROOT=FOLDER -DLAYER=NAME -DSTAMP=FILE -P CheckDeviceLayers.cmake
#   Fails when a file of the layer includes a layer the table does not put
#   below it; touches STAMP when none does. The build runs it (DeviceLayers.cmake).
# cmake -DTABLE=FILE -DROOT=FOLDER -DREADME=FILE -P CheckDeviceLayers.cmake
#   Fails when the README's table of folders does not list the layers in the
#   table's order, each with what it may include.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/DeviceLayers.cmake")
include("${TABLE}")
device_layer_table(${DEVICE_LAYERS})

# The README's column for LAYER: "`include/`, `base/`", or "nothing else of ours".
function(device_layer_readme_cell out layer)
    set(cell)
    foreach(lower IN LISTS DEVICE_LAYER_MAY_${layer})
        list(APPEND cell "`${lower}/`")
    endforeach()
    list(JOIN cell ", " cell)
    if(cell STREQUAL "")
        set(cell "nothing else of ours")
    endif()
    set(${out} "${cell}" PARENT_SCOPE)
endfunction()

if(DEFINED README)
    # Rows are "| `folder/` | what lives here | may include |". Semicolons and
    # brackets would split or join list items: the text is compared without them.
    file(READ "${README}" text)
    string(REGEX REPLACE "[][;]" " " text "${text}")
    string(REGEX MATCHALL "\n\\| `[a-z_]+/` \\|[^\n]*" rows "${text}")
    set(listed)
    set(wrong)
    foreach(row IN LISTS rows)
        string(REGEX MATCH "^\n\\| `([a-z_]+)/` \\|" unused "${row}")
        set(layer ${CMAKE_MATCH_1})
        list(APPEND listed ${layer})
        string(REGEX MATCH "\\|([^|]*)\\|[ \t]*$" unused "${row}")
        string(STRIP "${CMAKE_MATCH_1}" cell)
        if(layer IN_LIST DEVICE_LAYER_NAMES)
            device_layer_readme_cell(want ${layer})
            if(NOT cell STREQUAL want)
                list(APPEND wrong "`${layer}/` says \"${cell}\", the build \"${want}\"")
            endif()
        endif()
    endforeach()
    if(NOT listed STREQUAL DEVICE_LAYER_NAMES)
        list(JOIN listed " " listed)
        list(JOIN DEVICE_LAYER_NAMES " " names)
        list(APPEND wrong "the rows are for: ${listed}; the build's layers, lowest first: ${names}")
    endif()
    if(wrong)
        list(JOIN wrong "\n  " wrong)
        message(FATAL_ERROR "${README} and ${TABLE} disagree:\n  ${wrong}")
    endif()
    return()
endif()

device_layer_violations(violations "${ROOT}" ${LAYER})
if(violations)
    set(allowed ${DEVICE_LAYER_MAY_${LAYER}})
    list(JOIN allowed ", " allowed)
    if(allowed STREQUAL "")
        set(allowed "nothing else")
    endif()
    list(JOIN violations "\n  " violations)
    message(FATAL_ERROR "${LAYER}/ may include only itself and ${allowed} (${TABLE}); "
                        "move what needs the higher layer up, or hand the lower one what it "
                        "needs:\n  ${violations}")
endif()
file(TOUCH "${STAMP}")
