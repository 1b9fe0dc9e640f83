/*
 * Serializes a hive depth-first with Writer and parses it back with Reader, which checks every
 * length against the bytes left before copying. EncodeHive builds the payload first so that its
 * size and CRC-32 can precede it in the header. DecodeHive checks the magic, size and CRC before
 * it parses the four roots, then requires that nothing is left over.
 */
#include "registry/hive_codec.h"

#include <cstring>
#include <string_view>

#include "registry/crc32.h"

namespace device {

namespace {

constexpr std::string_view kMagic = "DEVHIVE1";
// Eight bytes of magic, then the u32 size and the u32 CRC.
constexpr size_t kHeaderSize = 16;

class Writer {
  public:
    void U16(uint16_t v) { Bytes(&v, 2); }
    void U32(uint32_t v) { Bytes(&v, 4); }
    void Name(const std::u16string& name) {
        U16(static_cast<uint16_t>(name.size()));
        // Names go out as raw UTF-16 units, two bytes each, with no terminator.
        Bytes(name.data(), name.size() * 2);
    }
    // The recursion writes records in pre-order: a key's values, then each subkey in full.
    void Key(const RegistryKey& key) {
        Name(key.name);
        U32(static_cast<uint32_t>(key.values.size()));
        for (const RegistryValue& value : key.values) {
            Name(value.name);
            U32(value.type);
            U32(static_cast<uint32_t>(value.data.size()));
            Bytes(value.data.data(), value.data.size());
        }
        U32(static_cast<uint32_t>(key.subkeys.size()));
        for (const auto& subkey : key.subkeys) {
            Key(*subkey);
        }
    }
    std::vector<BYTE> out;

  private:
    // The host is little-endian like the device, so integers go out as they are.
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const BYTE*>(data);
        out.insert(out.end(), p, p + size);
    }
};

class Reader {
  public:
    explicit Reader(std::span<const BYTE> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ == bytes_.size(); }

    bool U16(uint16_t& v) { return Bytes(&v, 2); }
    bool U32(uint32_t& v) { return Bytes(&v, 4); }
    bool Name(std::u16string& name) {
        uint16_t length = 0;
        // A length whose name could not fit in the bytes left is rejected before the string is
        // resized.
        if (!U16(length) || length > Remaining() / 2) {
            return false;
        }
        name.resize(length);
        return Bytes(name.data(), size_t{length} * 2);
    }
    bool Key(RegistryKey& key, size_t depth) {
        uint32_t valueCount = 0;
        // Roots are read at depth 0; a key nested deeper than kMaxKeyDepth fails the whole decode.
        if (depth > kMaxKeyDepth || !Name(key.name) || !U32(valueCount)) {
            return false;
        }
        for (uint32_t i = 0; i < valueCount; ++i) {
            RegistryValue value;
            uint32_t size = 0;
            if (!Name(value.name) || !U32(value.type) || !U32(size) || size > Remaining()) {
                return false;
            }
            value.data.assign(bytes_.begin() + static_cast<ptrdiff_t>(pos_),
                              bytes_.begin() + static_cast<ptrdiff_t>(pos_ + size));
            pos_ += size;
            key.values.push_back(std::move(value));
        }
        uint32_t subkeyCount = 0;
        if (!U32(subkeyCount)) {
            return false;
        }
        // Counts are not bounded up front; each subkey must parse, so a huge count fails once the
        // bytes run out.
        for (uint32_t i = 0; i < subkeyCount; ++i) {
            auto subkey = std::make_shared<RegistryKey>();
            if (!Key(*subkey, depth + 1)) {
                return false;
            }
            key.subkeys.push_back(std::move(subkey));
        }
        return true;
    }

  private:
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool Bytes(void* data, size_t size) {
        if (size > Remaining()) {
            return false;
        }
        if (size != 0) {
            std::memcpy(data, bytes_.data() + pos_, size);
        }
        pos_ += size;
        return true;
    }

    std::span<const BYTE> bytes_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<BYTE> EncodeHive(const Hive& hive) {
    Writer payload;
    for (const auto& root : hive.roots) {
        payload.Key(*root);
    }
    Writer file;
    file.out.assign(kMagic.begin(), kMagic.end());
    file.U32(static_cast<uint32_t>(payload.out.size()));
    file.U32(Crc32(payload.out));
    file.out.insert(file.out.end(), payload.out.begin(), payload.out.end());
    return std::move(file.out);
}

std::optional<Hive> DecodeHive(std::span<const BYTE> bytes) {
    if (bytes.size() < kHeaderSize ||
        std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
        return std::nullopt;
    }
    // The first 16 bytes are known to exist, so these two reads cannot fail and their results go
    // unchecked.
    Reader header(bytes.subspan(kMagic.size(), 8));
    uint32_t size = 0;
    uint32_t crc = 0;
    header.U32(size);
    header.U32(crc);
    const std::span<const BYTE> payload = bytes.subspan(kHeaderSize);
    // A payload with missing or trailing bytes fails here, before any parsing.
    if (payload.size() != size || Crc32(payload) != crc) {
        return std::nullopt;
    }
    Reader reader(payload);
    Hive hive;
    for (auto& root : hive.roots) {
        root = std::make_shared<RegistryKey>();
        if (!reader.Key(*root, 0)) {
            return std::nullopt;
        }
    }
    // Bytes after the fourth root mean the file is not what EncodeHive writes.
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    return hive;
}

}  // namespace device
