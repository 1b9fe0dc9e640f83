/*
 * Holds the registered window classes in one vector, each tagged with its owning process and an
 * atom. Register hands out atoms counting up from 0xC000. Find looks in the caller's process
 * first, then in process 0. FindIn matches by atom or by name for every lookup.
 */
#include "gwes/window_class_table.h"

#include "base/letter_case.h"

namespace device {

bool IsAtomName(LPCWSTR name) {
    // A MAKEINTATOM value has no bits above the low 16, so any pointer value below 0x10000 counts
    // as an atom, not text.
    return (reinterpret_cast<uintptr_t>(name) >> 16) == 0;
}

ATOM WindowClassTable::Register(ProcessId process, const WNDCLASSW& description) {
    if (description.lpszClassName == nullptr || IsAtomName(description.lpszClassName) ||
        description.lpszClassName[0] == 0 || description.lpfnWndProc == nullptr) {
        return 0;
    }
    // Duplicates are checked only within one process. A process may register a name that process 0
    // also has, and its own class then hides the device's in Find.
    if (FindIn(process, description.lpszClassName) != nullptr) {
        return 0;
    }
    WindowClass cls;
    cls.process = process;
    cls.atom = nextAtom_++;
    // After 0xFFFF is handed out the counter wraps to 0 and restarts at 0xC000, so 0, the failure
    // value, is never given as an atom.
    if (nextAtom_ == 0) {
        nextAtom_ = 0xC000;
    }
    cls.name = description.lpszClassName;
    cls.style = description.style;
    cls.proc = description.lpfnWndProc;
    cls.instance = description.hInstance;
    cls.background = description.hbrBackground;
    classes_.push_back(cls);
    return cls.atom;
}

bool WindowClassTable::Unregister(ProcessId process, LPCWSTR name) {
    const WindowClass* cls = FindIn(process, name);
    if (cls == nullptr) {
        return false;
    }
    // The found pointer's offset from the vector's start gives the index to erase.
    classes_.erase(classes_.begin() + (cls - classes_.data()));
    return true;
}

std::optional<WindowClass> WindowClassTable::Find(ProcessId process, LPCWSTR name) const {
    const WindowClass* cls = FindIn(process, name);
    // The second lookup is skipped for process 0, whose own search already covered the device's
    // classes.
    if (cls == nullptr && process != 0) {
        cls = FindIn(0, name);
    }
    if (cls == nullptr) {
        return std::nullopt;
    }
    return *cls;
}

void WindowClassTable::RemoveProcess(ProcessId process) {
    std::erase_if(classes_, [&](const WindowClass& c) { return c.process == process; });
}

const WindowClass* WindowClassTable::FindIn(ProcessId process, LPCWSTR name) const {
    if (name == nullptr) {
        return nullptr;
    }
    for (const WindowClass& c : classes_) {
        if (c.process != process) {
            continue;
        }
        if (IsAtomName(name) ? c.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name))
                             : SameName(c.name, name)) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace device
