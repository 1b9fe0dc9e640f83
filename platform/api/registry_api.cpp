// The registry calls of winreg.h: each works on the registry of the calling
// thread's device. A thread of no device gets ERROR_NOT_READY.
#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "registry/registry.h"
#include "winreg.h"

namespace {

// Gives the registry of the machine the calling thread's context belongs to, or null when there is
// no context. Every call below returns ERROR_NOT_READY on null without touching its arguments.
device::Registry* CallerRegistry() {
    const device::ThreadContext* context = device::EnterKernel();
    return context == nullptr ? nullptr : &context->machine->registry();
}

}  // namespace

extern "C" {

// Reserved, class, options, access and security arguments are ignored. Only the parent handle, the
// subkey name and the two out-pointers reach CreateKey.
LONG WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM, LPVOID,
                            PHKEY phkResult, LPDWORD lpdwDisposition) {
    device::Registry* registry = CallerRegistry();
    return registry == nullptr ? ERROR_NOT_READY
                               : registry->CreateKey(hKey, lpSubKey, phkResult, lpdwDisposition);
}

// The options and access mask are dropped, so no access check happens at this layer.
LONG WINAPI RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
    device::Registry* registry = CallerRegistry();
    return registry == nullptr ? ERROR_NOT_READY : registry->OpenKey(hKey, lpSubKey, phkResult);
}

// The reserved pointer is never read. The type, data and size pointers go to QueryValue unchanged,
// so QueryValue decides how null buffers and short sizes come out.
LONG WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                             LPDWORD lpcbData) {
    device::Registry* registry = CallerRegistry();
    return registry == nullptr ? ERROR_NOT_READY
                               : registry->QueryValue(hKey, lpValueName, lpType, lpData, lpcbData);
}

// The reserved DWORD is discarded. dwType and cbData go to SetValue exactly as given.
LONG WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                           DWORD cbData) {
    device::Registry* registry = CallerRegistry();
    return registry == nullptr ? ERROR_NOT_READY
                               : registry->SetValue(hKey, lpValueName, dwType, lpData, cbData);
}

LONG WINAPI RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
    device::Registry* registry = CallerRegistry();
    return registry == nullptr ? ERROR_NOT_READY : registry->DeleteValue(hKey, lpValueName);
}

LONG WINAPI RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
    device::Registry* registry = CallerRegistry();
    return registry == nullptr ? ERROR_NOT_READY : registry->DeleteKey(hKey, lpSubKey);
}

// Only the name buffer and its length reach EnumKey. The class and the write time are filled here
// afterwards, and only when EnumKey succeeds.
LONG WINAPI RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD,
                          LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    device::Registry* registry = CallerRegistry();
    if (registry == nullptr) {
        return ERROR_NOT_READY;
    }
    const LONG result = registry->EnumKey(hKey, dwIndex, lpName, lpcchName);
    // Keys have no class and no recorded write time on this device.
    if (result == ERROR_SUCCESS && lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0) {
        lpClass[0] = 0;
        *lpcchClass = 0;
    }
    if (result == ERROR_SUCCESS && lpftLastWriteTime != nullptr) {
        *lpftLastWriteTime = FILETIME{0, 0};
    }
    return result;
}

LONG WINAPI RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                          LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    device::Registry* registry = CallerRegistry();
    return registry == nullptr ? ERROR_NOT_READY
                               : registry->EnumValue(hKey, dwIndex, lpValueName, lpcchValueName,
                                                     lpType, lpData, lpcbData);
}

// Queries the unnamed value with every out-pointer null only to tell a bad handle apart. Any other
// result, such as the value missing, counts as success.
LONG WINAPI RegFlushKey(HKEY hKey) {
    device::Registry* registry = CallerRegistry();
    if (registry == nullptr) {
        return ERROR_NOT_READY;
    }
    // Every change is already on disk; this only checks the handle.
    return registry->QueryValue(hKey, u"", nullptr, nullptr, nullptr) == ERROR_INVALID_HANDLE
               ? ERROR_INVALID_HANDLE
               : ERROR_SUCCESS;
}

// CloseKey's result is returned unchanged.
LONG WINAPI RegCloseKey(HKEY hKey) {
    device::Registry* registry = CallerRegistry();
    return registry == nullptr ? ERROR_NOT_READY : registry->CloseKey(hKey);
}

}  // extern "C"
