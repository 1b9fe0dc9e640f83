# Settings every target of the project shares: warnings, and the sanitizer
# configuration the test suite runs under.

# No -Wnull-dereference: it says nothing without optimisation and, with it,
# reports paths inside the standard library that cannot happen.
add_compile_options(
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wformat=2 -Wimplicit-fallthrough)

# A module loaded for each process (platform/kernel/module.h) must keep its
# data to itself and unload when its process ends. GCC marks inline and
# template statics STB_GNU_UNIQUE, which the dynamic loader shares between
# every copy of a module and which pins the first copy in memory for good:
# its static destructors would run at the host's exit, long after its
# process's heap went. Plain weak symbols, as clang emits them, avoid both.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-gnu-unique)
endif()

if(INKSEAL_WERROR)
    add_compile_options(-Werror)
endif()

if(INKSEAL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
