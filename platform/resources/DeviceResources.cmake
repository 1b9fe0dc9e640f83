# device_compile_resources(target script): compiles `script` (relative to the
# calling folder) with devrc into a C++ source added to `target`, rebuilt
# whenever the script or any file it names or includes changes. A quoted
# #include is looked for beside the script, then from the top of the source
# tree, where the programs' own includes start.
# Without "..": one spelling of each header's path, which clang-tidy's header
# filter (scripts/tidy) matches against, so the API headers stay outside it.
get_filename_component(device_platform_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(DEVICE_PLATFORM_DIR "${device_platform_dir}" CACHE INTERNAL "")

function(device_compile_resources target script)
    get_filename_component(script_path "${script}" ABSOLUTE)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND devrc "${script_path}" --output "${output}" --depfile "${output}.d"
                --include-dir "${CMAKE_SOURCE_DIR}"
        DEPENDS devrc "${script_path}"
        DEPFILE "${output}.d"
        COMMENT "Compiling resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
    # Only the generated source sees the table's definition; the module's own
    # code keeps to the API headers.
    set_source_files_properties("${output}" PROPERTIES
        INCLUDE_DIRECTORIES "${DEVICE_PLATFORM_DIR}")
endfunction()
