# inkseal_add_device_scripts(PREFIX)
#
# Each scripts/NAME.script of the current source folder becomes the test
# PREFIX.script.NAME, run headless by pocketpc. A script may name paths of
# the build: @VARIABLE@ is filled from the caller's variables, then
# generator expressions ($<TARGET_FILE:...>) when the build is generated.
function(inkseal_add_device_scripts prefix)
    file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/*.script)
    foreach(script IN LISTS scripts)
        get_filename_component(name ${script} NAME_WE)
        configure_file(${script} ${CMAKE_CURRENT_BINARY_DIR}/${name}.script.in @ONLY)
        file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.script
             INPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.script.in)
        add_test(NAME ${prefix}.script.${name}
                 COMMAND pocketpc --script ${CMAKE_CURRENT_BINARY_DIR}/${name}.script)
    endforeach()
endfunction()
