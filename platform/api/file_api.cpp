// The file calls of winfile.h and _wfopen: each works on the object store of
// the calling thread's device and reports failures through SetLastError
// (through errno for _wfopen). A thread of no device gets a plain failure.
#include <cerrno>

#include "kernel/current.h"
#include "kernel/machine_core.h"
#include "store/object_store.h"
#include "wcrt.h"
#include "winbase.h"

namespace {

// EnterKernel gives null for a thread that belongs to no device; otherwise the store is that
// device's machine's.
device::ObjectStore* CallerStore() {
    const device::ThreadContext* context = device::EnterKernel();
    return context == nullptr ? nullptr : &context->machine->store();
}

// Turns a store error code into the BOOL result, setting the last error only on failure; success
// leaves the last error as it was.
BOOL Report(DWORD error) {
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

// Runs `call` with the caller's store when there is one and every path is
// given.
template <typename Call>
BOOL WithStore(std::initializer_list<LPCWSTR> paths, Call call) {
    device::ObjectStore* store = CallerStore();
    if (store == nullptr) {
        // No store means FALSE with the last error left untouched.
        return FALSE;
    }
    // Every path is checked before the call runs, so a null path in any position fails with
    // ERROR_INVALID_PARAMETER and the store is not touched.
    for (LPCWSTR path : paths) {
        if (path == nullptr) {
            return Report(ERROR_INVALID_PARAMETER);
        }
    }
    return Report(call(*store));
}

}  // namespace

FILE* _wfopen(const WCHAR* path, const WCHAR* mode) {
    device::ObjectStore* store = CallerStore();
    // Failures here go to errno, not SetLastError; after this check the store's Open alone decides
    // the result.
    if (store == nullptr || path == nullptr || mode == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    return store->Open(path, mode);
}

extern "C" {

BOOL WINAPI DeleteFileW(LPCWSTR lpFileName) {
    return WithStore({lpFileName},
                     [&](device::ObjectStore& store) { return store.Delete(lpFileName); });
}

BOOL WINAPI MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
    return WithStore({lpExistingFileName, lpNewFileName}, [&](device::ObjectStore& store) {
        return store.Move(lpExistingFileName, lpNewFileName);
    });
}

BOOL WINAPI DeleteAndRenameFile(LPCWSTR lpDestFile, LPCWSTR lpSourceFile) {
    return WithStore({lpDestFile, lpSourceFile}, [&](device::ObjectStore& store) {
        // The store's Replace takes the source first and the destination second, the reverse of
        // this call's parameter order.
        return store.Replace(lpSourceFile, lpDestFile);
    });
}

BOOL WINAPI CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
    return WithStore({lpExistingFileName, lpNewFileName}, [&](device::ObjectStore& store) {
        return store.Copy(lpExistingFileName, lpNewFileName, bFailIfExists != FALSE);
    });
}

BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName, LPVOID) {
    return WithStore({lpPathName},
                     [&](device::ObjectStore& store) { return store.CreateFolder(lpPathName); });
}

BOOL WINAPI RemoveDirectoryW(LPCWSTR lpPathName) {
    return WithStore({lpPathName},
                     [&](device::ObjectStore& store) { return store.RemoveFolder(lpPathName); });
}

DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName) {
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    // attributes is returned only when the store reported success; otherwise the caller gets
    // INVALID_FILE_ATTRIBUTES and the store's error as the last error.
    const BOOL found = WithStore({lpFileName}, [&](device::ObjectStore& store) {
        return store.GetAttributes(lpFileName, attributes);
    });
    return found ? attributes : INVALID_FILE_ATTRIBUTES;
}

BOOL WINAPI SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
    return WithStore({lpFileName}, [&](device::ObjectStore& store) {
        return store.SetAttributes(lpFileName, dwFileAttributes);
    });
}

HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    const BOOL found = WithStore({lpFileName}, [&](device::ObjectStore& store) -> DWORD {
        // The null check sits inside the call so that its failure goes through Report like a store
        // error; handle is returned only on success.
        if (lpFindFileData == nullptr) {
            return ERROR_INVALID_PARAMETER;
        }
        return store.FindFirst(lpFileName, handle, *lpFindFileData);
    });
    return found ? handle : INVALID_HANDLE_VALUE;
}

BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
    // The path list is empty, so only the store and the out-parameter are checked; the handle goes
    // to the store as given.
    return WithStore({}, [&](device::ObjectStore& store) -> DWORD {
        if (lpFindFileData == nullptr) {
            return ERROR_INVALID_PARAMETER;
        }
        return store.FindNext(hFindFile, *lpFindFileData);
    });
}

BOOL WINAPI FindClose(HANDLE hFindFile) {
    return WithStore({}, [&](device::ObjectStore& store) { return store.FindClose(hFindFile); });
}

}  // extern "C"
