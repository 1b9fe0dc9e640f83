/*
 * Loads one control-panel library and talks to it through its CPlApplet entry. Open sends
 * CPL_INIT, CPL_GETCOUNT and one CPL_NEWINQUIRE per applet, keeping the applets that answer with a
 * name. Run sends CPL_DBLCLK. The destructor sends CPL_STOP for each index asked about, then
 * CPL_EXIT, and frees the module. Each failure in Open is logged and gives nullptr.
 */
#include "shell/cpl_library.h"

#include <exception>

#include "base/utf.h"
#include "kernel/machine_core.h"

namespace device {

namespace {

// The text in `field` up to its terminator, or all of it when the library
// left none.
template <size_t N>
std::u16string FieldText(const WCHAR (&field)[N]) {
    // If no NUL lies in the N characters, find gives npos and substr keeps the whole field.
    return std::u16string(
        std::u16string_view(field, N).substr(0, std::u16string_view(field, N).find(u'\0')));
}

}  // namespace

std::unique_ptr<CplLibrary> CplLibrary::Open(MachineCore& machine, const std::u16string& path,
                                             HWND panel) {
    const std::string name = ToUtf8(path);
    HINSTANCE module = LoadLibraryW(path.c_str());
    if (!module) {
        machine.Log("settings: " + name + " left out: it does not load");
        return nullptr;
    }
    auto entry = reinterpret_cast<APPLET_PROC>(GetProcAddressW(module, u"CPlApplet"));
    if (!entry) {
        machine.Log("settings: " + name + " left out: no CPlApplet");
        FreeLibrary(module);
        return nullptr;
    }
    // A zero from CPL_INIT ends the load with no CPL_EXIT; after that point every failure in Open
    // gets CPL_EXIT before the module is freed.
    if (entry(panel, CPL_INIT, 0, 0) == 0) {
        machine.Log("settings: " + name + " left out: CPL_INIT failed");
        FreeLibrary(module);
        return nullptr;
    }
    LONG count = entry(panel, CPL_GETCOUNT, 0, 0);
    if (count <= 0) {
        machine.Log("settings: " + name + " left out: it holds no applet");
        entry(panel, CPL_EXIT, 0, 0);
        FreeLibrary(module);
        return nullptr;
    }
    // The count is capped, so only indexes 0 to kMostApplets - 1 are asked about, and the
    // destructor later stops only those.
    if (count > kMostApplets) {
        machine.Log("settings: " + name + " claims " + std::to_string(count) +
                    " applets; the first " + std::to_string(kMostApplets) + " are asked");
        count = kMostApplets;
    }
    std::unique_ptr<CplLibrary> library(new CplLibrary(machine, path, module, entry, panel, count));
    for (LONG index = 0; index < count; ++index) {
        NEWCPLINFO info{};
        entry(panel, CPL_NEWINQUIRE, index, reinterpret_cast<LPARAM>(&info));
        const std::string which = name + " applet " + std::to_string(index);
        // Either size is accepted; anything else, including the 0 left in the zeroed info by a
        // library that filled nothing in, skips that index.
        if (info.dwSize != NEWCPLINFO_DEVICE_SIZE && info.dwSize != sizeof(NEWCPLINFO)) {
            machine.Log("settings: " + which + " left out: CPL_NEWINQUIRE gave no NEWCPLINFO");
            continue;
        }
        Applet applet{index, info.lData, FieldText(info.szName), FieldText(info.szInfo),
                      info.hIcon};
        // A nameless applet is dropped, but the others keep their own indexes, so the library's
        // numbering still reaches CPL_DBLCLK and CPL_STOP.
        if (applet.name.empty()) {
            machine.Log("settings: " + which + " left out: it has no name");
            continue;
        }
        if (!applet.icon) {
            machine.Log("settings: " + which + " has no icon");
        }
        machine.Log("settings: listed " + ToUtf8(applet.name) + " from " + name);
        library->applets_.push_back(std::move(applet));
    }
    // Returning nullptr here destroys the library, whose destructor sends the stop and exit
    // messages and frees the module.
    if (library->applets_.empty()) {
        return nullptr;
    }
    return library;
}

CplLibrary::CplLibrary(MachineCore& machine, std::u16string path, HINSTANCE module,
                       APPLET_PROC entry, HWND panel, LONG count)
    : machine_(machine),
      path_(std::move(path)),
      module_(module),
      entry_(entry),
      panel_(panel),
      count_(count) {}

CplLibrary::~CplLibrary() {
    if (std::uncaught_exceptions() > 0) {
        // The shell's thread is being ended: the library goes with its
        // process, no more calls into it.
        return;
    }
    // CPL_STOP goes to every index the library was asked about, listed or not; an index that was
    // left out gets 0 as its data.
    for (LONG index = 0; index < count_; ++index) {
        LONG data = 0;
        for (const Applet& applet : applets_) {
            if (applet.index == index) {
                data = applet.data;
            }
        }
        entry_(panel_, CPL_STOP, index, data);
    }
    entry_(panel_, CPL_EXIT, 0, 0);
    FreeLibrary(module_);
}

void CplLibrary::Run(size_t position) {
    // position indexes the listed applets, not the library's own numbering; a value out of range
    // does nothing.
    if (position >= applets_.size()) {
        return;
    }
    const Applet& applet = applets_[position];
    machine_.Log("settings: open " + ToUtf8(applet.name) + " from " + ToUtf8(path_));
    entry_(panel_, CPL_DBLCLK, applet.index, applet.data);
}

}  // namespace device
