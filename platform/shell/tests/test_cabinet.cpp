/*
 * Builds a cabinet in memory for tests. Every file goes into one MSZIP folder, the cabinet is
 * written to a growable memory stream, and the bytes are copied out before the GObjects are
 * released.
 */
#include "test_cabinet.h"

#include <gtest/gtest.h>
#include <libgcab.h>

namespace device {

std::string MakeCabinet(const Files& files) {
    GCabCabinet* cabinet = gcab_cabinet_new();
    GCabFolder* folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
    for (const auto& [name, data] : files) {
        GBytes* bytes = g_bytes_new(data.data(), data.size());
        GCabFile* file = gcab_file_new_with_bytes(name.c_str(), bytes);
        // A failed add is reported through EXPECT_TRUE, so the test fails, but the loop goes on
        // with the remaining files.
        EXPECT_TRUE(gcab_folder_add_file(folder, file, FALSE, nullptr, nullptr));
        g_object_unref(file);
        g_bytes_unref(bytes);
    }
    EXPECT_TRUE(gcab_cabinet_add_folder(cabinet, folder, nullptr));
    GOutputStream* out = g_memory_output_stream_new_resizable();
    EXPECT_TRUE(gcab_cabinet_write_simple(cabinet, out, nullptr, nullptr, nullptr, nullptr));
    g_output_stream_close(out, nullptr, nullptr);
    auto* memory = G_MEMORY_OUTPUT_STREAM(out);
    // The bytes are copied into the string before out is released, because the memory is owned by
    // the stream.
    std::string bytes(static_cast<const char*>(g_memory_output_stream_get_data(memory)),
                      g_memory_output_stream_get_data_size(memory));
    g_object_unref(out);
    g_object_unref(folder);
    g_object_unref(cabinet);
    return bytes;
}

}  // namespace device
