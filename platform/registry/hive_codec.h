// The hive file format.
//
// Layout, all integers little-endian:
//   8 bytes   magic "DEVHIVE1"
//   u32       payload size in bytes
//   u32       CRC-32 of the payload
//   payload   the four root keys in root order, each as a key record
// key record:   u16 name length (UTF-16 units), the name, u32 value count, the
//               value records, u32 subkey count, the subkey records
// value record: u16 name length, the name, u32 type, u32 data size, the data
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "registry/hive.h"

namespace device {

std::vector<BYTE> EncodeHive(const Hive& hive);

// Nothing when the bytes are not a complete, intact hive: wrong magic, wrong
// size or checksum, records running past the end, nesting deeper than any
// hive this code writes, or bytes left over.
std::optional<Hive> DecodeHive(std::span<const BYTE> bytes);

}  // namespace device
