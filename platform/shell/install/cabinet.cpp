/*
 * Unpacks a cabinet held in memory with libgcab into a list of named byte strings, and finds a
 * file in that list by name. ReadCabinet loads the archive from a memory stream and sums the sizes
 * its folders declare. It refuses anything over kMaxCabinetContents before extracting, then
 * extracts into memory and copies out each file's name and bytes. The GObject and GError handles
 * are held by unique_ptr deleters, so every early return releases them. Failures come back as text
 * in Cabinet::error.
 */
#include "shell/install/cabinet.h"

#include <libgcab.h>

#include <memory>

#include "base/letter_case.h"
#include "base/utf.h"

namespace device {

namespace {

// Lets a unique_ptr hold a GObject reference and drop it with g_object_unref when it goes out of
// scope.
template <typename T>
struct GObjectDeleter {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};

// Takes ownership of `raw` and frees it. A null error gives `what` alone; otherwise the result is
// "what: message".
std::string Failure(std::string_view what, GError* raw) {
    std::unique_ptr<GError, ErrorDeleter> error(raw);
    return std::string(what) + (error ? ": " + std::string(error->message) : std::string());
}

// Calls `visit` for every file of every folder of the archive.
template <typename Visit>
void ForEachFile(GCabCabinet* cabinet, Visit visit) {
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet);
    for (guint i = 0; folders && i < folders->len; ++i) {
        auto* folder = static_cast<GCabFolder*>(g_ptr_array_index(folders, i));
        // The list is freed after the walk with g_slist_free, which frees only the list cells and
        // leaves the files to their folder.
        GSList* files = gcab_folder_get_files(folder);
        for (GSList* item = files; item; item = item->next) {
            visit(static_cast<GCabFile*>(item->data));
        }
        g_slist_free(files);
    }
}

}  // namespace

// A linear scan that returns the first match. Both names are turned into UTF-16 so that SameName
// compares them as the device does.
const CabinetFile* Cabinet::Find(std::string_view name) const {
    const std::u16string wanted = FromUtf8(name);
    for (const CabinetFile& file : files) {
        if (SameName(FromUtf8(file.name), wanted)) {
            return &file;
        }
    }
    return nullptr;
}

Cabinet ReadCabinet(std::string_view bytes) {
    Cabinet result;
    // The stream reads the caller's bytes in place.
    GObjectPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(bytes.data(), gssize(bytes.size()), nullptr));
    GObjectPtr<GCabCabinet> cabinet(gcab_cabinet_new());
    GError* error = nullptr;
    if (!gcab_cabinet_load(cabinet.get(), stream.get(), nullptr, &error)) {
        result.error = Failure("not a cabinet", error);
        return result;
    }
    // The sum of the sizes the archive declares, taken before extraction so an oversized archive
    // is never unpacked. Being 64-bit, it does not wrap over many large files.
    uint64_t total = 0;
    ForEachFile(cabinet.get(), [&](GCabFile* file) { total += gcab_file_get_size(file); });
    if (total > kMaxCabinetContents) {
        result.error = "the cabinet unpacks to more than the device can hold";
        return result;
    }
    // No folder: the files are unpacked into memory, each to its own bytes.
    if (!gcab_cabinet_extract(cabinet.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &error)) {
        result.error = Failure("the cabinet is damaged", error);
        return result;
    }
    ForEachFile(cabinet.get(), [&](GCabFile* file) {
        CabinetFile entry;
        const char* name = gcab_file_get_name(file);
        // A file without a name is kept, with an empty name.
        entry.name = name ? name : "";
        // A file that has no bytes after extraction is kept with empty data rather than dropped.
        if (GBytes* data = gcab_file_get_bytes(file)) {
            gsize size = 0;
            const void* contents = g_bytes_get_data(data, &size);
            entry.data.assign(static_cast<const char*>(contents), size);
        }
        result.files.push_back(std::move(entry));
    });
    return result;
}

}  // namespace device
