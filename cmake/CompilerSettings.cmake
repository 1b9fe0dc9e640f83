# Settings every target of the project shares: warnings, and the sanitizer
# configuration the test suite runs under.

# No -Wnull-dereference: it says nothing without optimisation and, with it,
# reports paths inside the standard library that cannot happen.
add_compile_options(
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wformat=2 -Wimplicit-fallthrough)

if(INKSEAL_WERROR)
    add_compile_options(-Werror)
endif()

if(INKSEAL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
