// A library for the kernel tests: exports a function and keeps process-wide
// data of its own.
#include <windows.h>

namespace {

int calls = 0;

}  // namespace

// Twice the argument; the result's hundreds count the calls made in this copy.
DEVICE_EXPORT int Twice(int value) {
    return 2 * value + 100 * ++calls;
}
