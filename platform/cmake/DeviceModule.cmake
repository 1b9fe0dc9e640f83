# device_add_module(NAME [LIBRARY] [SUFFIX .ext] SOURCES src... [RESOURCES script])
#
# Builds a module of the device: a program (NAME.exe, with WinMain) or, with
# LIBRARY, a library (NAME.dll, or NAME plus SUFFIX such as .cpl). Modules link
# against coredll, which the host has already loaded when the device loads
# them; every symbol must resolve there. Each module carries the device's C
# runtime (crt/), so that what it allocates comes from its process's heap, and
# binds what it defines to itself (-Bsymbolic), as a separate image does. With
# RESOURCES, the resource script is compiled into the module when the resource
# compiler is part of the build.
function(device_add_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "LIBRARY" "SUFFIX;RESOURCES" "SOURCES")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "device_add_module(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(arg_LIBRARY)
        set(suffix .dll)
        if(arg_SUFFIX)
            set(suffix ${arg_SUFFIX})
        endif()
    else()
        set(suffix .exe)
    endif()
    add_library(${name} MODULE ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE device_crt coredll)
    target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ${suffix})
    if(arg_RESOURCES AND COMMAND device_compile_resources)
        device_compile_resources(${name} ${arg_RESOURCES})
    endif()
endfunction()
