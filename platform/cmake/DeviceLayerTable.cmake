# The device's layers, lowest first. A layer is a folder of platform/ and a
# library of that folder's sources; each names the layers right below it. A
# layer links the layers it names and may include them, what they may
# include, and itself: nothing else of the device. platform/README.md shows
# the same table (the test platform.layers.readme holds it to this one).
# `crt` is compiled into every module rather than the device's library
# (platform/CMakeLists.txt); it sits on the kernel for the one header of it
# that a module sees.
set(DEVICE_LAYERS
    "include"
    "base"
    "registry: include base"
    "store: include base"
    "kernel: registry store"
    "crt: kernel"
    "resources: kernel"
    "gdi: resources"
    "gwes: gdi"
    "shell: gwes"
    "machine: shell"
    "api: machine"
    "host: api")
