# cmake -DEXPECTED=A -DACTUAL=B -P SameSamples.cmake
# The two templates hold the same three samples: every line the same, but
# for the tick counts of each header (fields 4 and 5), which are the
# recording machine's.
foreach(which IN ITEMS EXPECTED ACTUAL)
    if(NOT EXISTS "${${which}}")
        message(FATAL_ERROR "${which}: no file ${${which}}")
    endif()
    file(STRINGS "${${which}}" lines_${which})
    set(stripped_${which})
    foreach(line IN LISTS lines_${which})
        string(REGEX REPLACE "^([0-9]+,-?[0-9]+,-?[0-9]+),-?[0-9]+,-?[0-9]+,([0-9]+)$"
                             "\\1,T,T,\\2" line "${line}")
        list(APPEND stripped_${which} "${line}")
    endforeach()
endforeach()
list(LENGTH stripped_EXPECTED count)
if(NOT count EQUAL 6)
    message(FATAL_ERROR "${EXPECTED}: ${count} lines, not the 6 of three samples")
endif()
if(NOT stripped_EXPECTED STREQUAL stripped_ACTUAL)
    message(FATAL_ERROR "${ACTUAL} does not hold the samples of ${EXPECTED}")
endif()
