// Tests only: bitmap files of any layout, built byte by byte, for the
// decoder's tests and for those of what reads pictures through it.
#pragma once

#include <cstdint>
#include <vector>

namespace device::testing {

using BmpBytes = std::vector<unsigned char>;

struct BmpLayout {
    int32_t width = 2;
    int32_t height = 2;  // negative: top-down
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;
    std::vector<uint32_t> masks = {};  // after a 40-byte header, or inside a larger one
    std::vector<uint32_t> palette = {};
};

inline void PutLittle16(BmpBytes& out, uint32_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

inline void PutLittle32(BmpBytes& out, uint32_t value) {
    PutLittle16(out, value & 0xFFFF);
    PutLittle16(out, value >> 16);
}

// A file with `rows` (in file order, each padded to 4 bytes here).
inline BmpBytes BuildBmp(const BmpLayout& layout, const std::vector<BmpBytes>& rows) {
    BmpBytes header;
    PutLittle32(header, layout.headerSize);
    PutLittle32(header, static_cast<uint32_t>(layout.width));
    PutLittle32(header, static_cast<uint32_t>(layout.height));
    PutLittle16(header, 1);
    PutLittle16(header, layout.bits);
    PutLittle32(header, layout.compression);
    for (int i = 0; i < 3; ++i) {
        PutLittle32(header, 0);
    }
    PutLittle32(header, static_cast<uint32_t>(layout.palette.size()));
    PutLittle32(header, 0);
    const bool masksInHeader = layout.headerSize >= 52;
    if (masksInHeader) {
        for (const uint32_t mask : layout.masks) {
            PutLittle32(header, mask);
        }
    }
    header.resize(layout.headerSize, 0);
    if (!masksInHeader) {
        for (const uint32_t mask : layout.masks) {
            PutLittle32(header, mask);
        }
    }
    for (const uint32_t color : layout.palette) {
        PutLittle32(header, color);
    }
    BmpBytes data;
    for (BmpBytes row : rows) {
        row.resize((row.size() + 3) / 4 * 4, 0);
        data.insert(data.end(), row.begin(), row.end());
    }
    BmpBytes file{'B', 'M'};
    PutLittle32(file, static_cast<uint32_t>(14 + header.size() + data.size()));
    PutLittle32(file, 0);
    PutLittle32(file, static_cast<uint32_t>(14 + header.size()));
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

}  // namespace device::testing
