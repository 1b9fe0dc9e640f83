#include "WindowRegistry.h"

WindowRegistry g_windowRegistry;

WindowRegistry::WindowRegistry() : entries(new Entry[kCapacity]), count(0) {}

WindowRegistry::~WindowRegistry() {
    delete[] entries;
}

int WindowRegistry::Add(HWND window, void* object) {
    if (count >= kCapacity) {
        return -1;
    }
    entries[count].window = window;
    entries[count].object = object;
    return ++count;
}

int WindowRegistry::Remove(HWND window) {
    for (int i = 0; i < count; ++i) {
        if (entries[i].window == window) {
            if (i != count - 1) {
                entries[i] = entries[count - 1];
            }
            return --count;
        }
    }
    return -1;
}

void* WindowRegistry::Find(HWND window) const {
    for (int i = 0; i < count; ++i) {
        if (entries[i].window == window) {
            return entries[i].object;
        }
    }
    return nullptr;
}
