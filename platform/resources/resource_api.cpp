// The API calls that find resources: thin wrappers over ModuleResources.
#include "resources/resource_lookup.h"
#include "winres.h"

namespace {

// Only numbered resources exist; a string name finds nothing.
bool ResourceNumber(LPCWSTR name, uint32_t* number) {
    // Only values that IS_INTRESOURCE accepts count as numbers, so a name string such as u"NAMED"
    // fails here.
    if (name == nullptr || !IS_INTRESOURCE(name)) {
        return false;
    }
    *number = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(name));
    return true;
}

// An HRSRC is an entry's address. It is accepted only when Owns places it among the entries of
// `module`'s own table, so a handle from another module, or any other pointer, yields nullptr.
const device::ResourceEntry* EntryOf(HMODULE module, HRSRC info) {
    auto entry = reinterpret_cast<const device::ResourceEntry*>(info);
    return device::ResourcesOf(module).Owns(entry) ? entry : nullptr;
}

}  // namespace

extern "C" {

HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
    uint32_t id = 0;
    uint32_t type = 0;
    if (!ResourceNumber(lpName, &id) || !ResourceNumber(lpType, &type)) {
        return nullptr;
    }
    const device::ResourceEntry* entry = device::ResourcesOf(hModule).Find(type, id);
    // The handle is the entry's own address, or nullptr when Find misses.
    return reinterpret_cast<HRSRC>(const_cast<device::ResourceEntry*>(entry));
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo) {
    const device::ResourceEntry* entry = EntryOf(hModule, hResInfo);
    // The loaded handle is the resource's bytes themselves, which is why LockResource only hands
    // it back.
    return entry == nullptr ? nullptr : const_cast<void*>(entry->data);
}

LPVOID WINAPI LockResource(HGLOBAL hResData) {
    return hResData;
}

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo) {
    const device::ResourceEntry* entry = EntryOf(hModule, hResInfo);
    return entry == nullptr ? 0 : entry->size;
}

int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
    // An unknown module gives an empty view, so this returns 0 after writing the NUL.
    return device::ResourcesOf(hInstance).LoadString(uID, lpBuffer, cchBufferMax);
}

}  // extern "C"
