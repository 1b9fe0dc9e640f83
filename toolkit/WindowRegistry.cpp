/*
 * Keeps unordered window-control pairs in a fixed array: Add appends, Remove moves the last entry
 * into the freed slot, and Find scans from the start.
 */
#include "toolkit/WindowRegistry.h"

WindowRegistry g_windowRegistry;

int WindowRegistry::Add(HWND window, Control* control) {
    if (count_ >= kCapacity) {
        return -1;
    }
    entries_[count_] = {window, control};
    // The count after storing is returned, so the first Add answers 1.
    return ++count_;
}

int WindowRegistry::Remove(HWND window) {
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].window == window) {
            if (i != count_ - 1) {
                entries_[i] = entries_[count_ - 1];
            }
            return --count_;
        }
    }
    return -1;
}

Control* WindowRegistry::Find(HWND window) const {
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].window == window) {
            return entries_[i].control;
        }
    }
    return nullptr;
}
