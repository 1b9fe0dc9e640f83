// A program for the kernel tests. Its command line picks what it does:
//   exit N           returns N
//   count            returns how many times this copy's WinMain ran
//   sleep N          sleeps N ms, logs "woke at T" and returns 0
//   terminate        starts a worker that logs every second, terminates it
//                    after 5 s and logs what followed
//   leave-thread     starts a worker that sleeps forever and returns 3
//   reboot [clean]   asks for a (clean) reboot; logs if the call returns
//   power-off        switches the device off; logs when switched on again
//   library          calls Twice(20) of ktlib.dll twice and returns the sum
//   core-path        logs the file name of coredll.dll
// <windows.h> comes before the host's <string> on purpose: programs include
// them in either order, and the wide runtime must not disturb the host's.
#include <windows.h>

#include <string>
#include <string_view>

namespace {

int starts = 0;

void Say(std::string_view text) {
    std::u16string wide(text.begin(), text.end());
    OutputDebugStringW(wide.c_str());
}

int NumberAfter(std::u16string_view text) {
    int number = 0;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            number = number * 10 + (c - u'0');
        }
    }
    return number;
}

DWORD WINAPI ChattyWorker(LPVOID) {
    for (;;) {
        Sleep(1000);
        Say("worker at " + std::to_string(GetTickCount()));
    }
}

DWORD WINAPI SleepingWorker(LPVOID) {
    Sleep(INFINITE);
    Say("sleeping worker woke");
    return 0;
}

int Terminate() {
    HANDLE worker = CreateThread(nullptr, 0, ChattyWorker, nullptr, 0, nullptr);
    Sleep(5500);
    TerminateThread(worker, 9);
    DWORD result = WaitForSingleObject(worker, INFINITE);
    DWORD code = 0;
    GetExitCodeThread(worker, &code);
    CloseHandle(worker);
    Say("terminated: wait " + std::to_string(result) + " code " + std::to_string(code));
    Sleep(10000);
    return 0;
}

int Library() {
    HINSTANCE library = LoadLibraryW(u"ktlib.dll");
    auto twice = reinterpret_cast<int (*)(int)>(GetProcAddress(library, u"Twice"));
    auto attaches = reinterpret_cast<int (*)(HANDLE)>(GetProcAddress(library, u"Attaches"));
    if (!twice || !attaches) {
        return -1;
    }
    // A second load of the same library attaches nothing more.
    if (LoadLibraryW(u"\\Windows\\ktlib.dll") != library || attaches(library) != 1) {
        return -2;
    }
    FreeLibrary(library);
    int sum = twice(20) + twice(20);
    FreeLibrary(library);
    return sum;
}

int CorePath() {
    WCHAR path[MAX_PATH];
    DWORD length = GetModuleFileNameW(GetModuleHandleW(u"coredll.dll"), path, MAX_PATH);
    Say("core: " + std::string(path, path + length));
    return 0;
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR lpCmdLine, int) {
    ++starts;
    std::u16string_view command = lpCmdLine;
    if (command.starts_with(u"exit")) {
        return NumberAfter(command);
    }
    if (command == u"count") {
        return starts;
    }
    if (command.starts_with(u"sleep")) {
        Sleep(DWORD(NumberAfter(command)));
        Say("woke at " + std::to_string(GetTickCount()));
        return 0;
    }
    if (command == u"terminate") {
        return Terminate();
    }
    if (command == u"leave-thread") {
        CloseHandle(CreateThread(nullptr, 0, SleepingWorker, nullptr, 0, nullptr));
        return 3;
    }
    if (command.starts_with(u"reboot")) {
        if (command.ends_with(u"clean")) {
            SetCleanRebootFlag();
        }
        KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
        Say("reboot returned");
        return 1;
    }
    if (command == u"power-off") {
        GwesPowerOffSystem();
        Say("switched on again");
        return 0;
    }
    if (command == u"library") {
        return Library();
    }
    if (command == u"core-path") {
        return CorePath();
    }
    return 0;
}
