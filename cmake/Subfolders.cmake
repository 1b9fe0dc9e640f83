# inkseal_add_subfolders(FOLDER... [ELSEWHERE FOLDER...])
#
# Adds the listed subfolders of the current folder, in the order given, and
# stops the configuration when a folder is missing or when a subfolder with a
# CMakeLists.txt is not listed: a folder that silently stays out of the build
# takes its programs and tests with it. A name ending in "?" is a folder still
# being written: it joins once it has a CMakeLists.txt. ELSEWHERE names
# folders the caller adds by other means (under a condition of its own).
macro(inkseal_add_subfolders)
    cmake_parse_arguments(_subfolders "" "" "ELSEWHERE" ${ARGN})
    set(_subfolders_listed ${_subfolders_ELSEWHERE})
    foreach(_subfolders_entry IN LISTS _subfolders_UNPARSED_ARGUMENTS)
        string(REGEX REPLACE "[?]$" "" _subfolders_folder "${_subfolders_entry}")
        list(APPEND _subfolders_listed ${_subfolders_folder})
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_subfolders_folder}/CMakeLists.txt")
            add_subdirectory(${_subfolders_folder})
        elseif(NOT _subfolders_entry MATCHES "[?]$")
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${_subfolders_folder}: "
                                "no CMakeLists.txt, but ${CMAKE_CURRENT_LIST_FILE} lists it")
        endif()
    endforeach()
    file(GLOB _subfolders_found RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
         "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
    foreach(_subfolders_file IN LISTS _subfolders_found)
        get_filename_component(_subfolders_folder "${_subfolders_file}" DIRECTORY)
        if(NOT _subfolders_folder IN_LIST _subfolders_listed)
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${_subfolders_folder} has a "
                                "CMakeLists.txt but is not listed in ${CMAKE_CURRENT_LIST_FILE}: "
                                "list it there so that it joins the build")
        endif()
    endforeach()
endmacro()
