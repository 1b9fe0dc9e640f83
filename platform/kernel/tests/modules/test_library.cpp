// A library for the kernel tests: exports a function and keeps process-wide
// data of its own.
#include <windows.h>

#include <string.h>

namespace {

int calls = 0;
int attaches = 0;
HANDLE attached = nullptr;

}  // namespace

// Twice the argument; the result's hundreds count the calls made in this copy.
DEVICE_EXPORT int Twice(int value) {
    return 2 * value + 100 * ++calls;
}

// The loader's call on the first load into a process, with the instance.
DEVICE_EXPORT BOOL WINAPI DllMain(HANDLE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ++attaches;
        attached = instance;
    }
    return TRUE;
}

// How often DllMain attached this copy, or -1 when it was handed another
// instance than `instance`.
DEVICE_EXPORT int Attaches(HANDLE instance) {
    return attached == instance ? attaches : -1;
}

// A copy of `text` the caller frees: the library's blocks are its process's.
DEVICE_EXPORT char* Duplicate(const char* text) {
    return strdup(text);
}
