// Reads a Microsoft cabinet archive held in memory: the names and contents of
// its files. A pure function over bytes (libgcab does the decoding), so that
// it can be fed anything.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace device {

struct CabinetFile {
    std::string name;  // as stored, UTF-8
    std::string data;
};

struct Cabinet {
    std::vector<CabinetFile> files;
    std::string error;  // empty when the archive was read whole
    bool ok() const { return error.empty(); }
    // The file named `name` (UTF-8, compared as the device compares names), or
    // null.
    const CabinetFile* Find(std::string_view name) const;
};

// Archives that unpack to more than this are refused before they are unpacked.
inline constexpr size_t kMaxCabinetContents = 64u << 20;

Cabinet ReadCabinet(std::string_view bytes);

}  // namespace device
