// CRC-32 (the polynomial 0xEDB88320 of zip and PNG) for the hive's checksum.
#pragma once

#include <cstdint>
#include <span>

#include "windef.h"

namespace device {

uint32_t Crc32(std::span<const BYTE> bytes);

}  // namespace device
