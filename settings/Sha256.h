// SHA-256 (FIPS 180-4) over bytes, for the digests by which the lock knows
// that a file is the one that was recorded. Plain C++ with no platform call,
// so that host tools and tests compute the same digests as the device.
#pragma once

#include <stddef.h>
#include <stdint.h>

#define SHA256_BYTES 32
// The digest as lower-case hexadecimal, with its NUL.
#define SHA256_HEX_CHARS (SHA256_BYTES * 2 + 1)

class Sha256 {
  public:
    Sha256();
    void Update(const void* bytes, size_t count);
    // The digest of everything updated so far; the object is spent.
    void Final(uint8_t (&digest)[SHA256_BYTES]);

  private:
    void Block(const uint8_t* block);

    uint32_t state_[8];
    uint8_t pending_[64];
    size_t pendingCount_ = 0;
    uint64_t totalBytes_ = 0;
};

// `digest` as lower-case hexadecimal into `hex` (SHA256_HEX_CHARS units of
// the caller's character type).
template <typename Char>
void Sha256Hex(const uint8_t (&digest)[SHA256_BYTES], Char* hex) {
    const char* const digits = "0123456789abcdef";
    for (int i = 0; i < SHA256_BYTES; ++i) {
        hex[2 * i] = static_cast<Char>(digits[digest[i] >> 4]);
        hex[2 * i + 1] = static_cast<Char>(digits[digest[i] & 0x0f]);
    }
    hex[SHA256_BYTES * 2] = 0;
}

// The digest of `count` bytes as hexadecimal into `hex`.
template <typename Char>
void Sha256HexOf(const void* bytes, size_t count, Char* hex) {
    Sha256 digest;
    digest.Update(bytes, count);
    uint8_t raw[SHA256_BYTES];
    digest.Final(raw);
    Sha256Hex(raw, hex);
}
