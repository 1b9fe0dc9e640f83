// The registry's hive file. The bytes are decoded as they are, and once more
// as the payload of a hive with the right header, size and checksum, so that
// the records themselves get fuzzed past the checksum.
#include <cstdint>
#include <cstring>
#include <vector>

#include "registry/crc32.h"
#include "registry/hive_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const BYTE> bytes(data, size);
    device::DecodeHive(bytes);

    std::vector<BYTE> file(16 + size);
    std::memcpy(file.data(), "DEVHIVE1", 8);
    const uint32_t length = static_cast<uint32_t>(size);
    const uint32_t crc = device::Crc32(bytes);
    for (int i = 0; i < 4; ++i) {
        file[8 + i] = static_cast<BYTE>(length >> (8 * i));
        file[12 + i] = static_cast<BYTE>(crc >> (8 * i));
    }
    if (size > 0) {
        std::memcpy(file.data() + 16, data, size);
    }
    if (const auto hive = device::DecodeHive(file)) {
        // What decodes must decode again once written back.
        if (!device::DecodeHive(device::EncodeHive(*hive))) {
            __builtin_trap();
        }
    }
    return 0;
}
