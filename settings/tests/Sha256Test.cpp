// The digest against the published test vectors, and the same digest
// whatever pieces the bytes come in (the file reader feeds 4 KB chunks).
#include <gtest/gtest.h>

#include <string>

#include "settings/Sha256.h"

namespace {

// The digest of `bytes` fed in pieces of `piece` bytes.
std::string Hex(const std::string& bytes, size_t piece) {
    Sha256 digest;
    for (size_t at = 0; at < bytes.size(); at += piece) {
        digest.Update(bytes.data() + at, std::min(piece, bytes.size() - at));
    }
    uint8_t raw[SHA256_BYTES];
    digest.Final(raw);
    char hex[SHA256_HEX_CHARS];
    Sha256Hex(raw, hex);
    return hex;
}

TEST(Sha256Test, PublishedVectors) {
    const struct {
        std::string message;
        const char* digest;
    } vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& vector : vectors) {
        EXPECT_EQ(Hex(vector.message, 4096), vector.digest) << vector.message.size() << " bytes";
    }
}

// Lengths around the padding's edges (55, 56 and 64 bytes need one or two
// final blocks), fed whole, a byte at a time and in odd pieces.
TEST(Sha256Test, PiecesDoNotChangeTheDigest) {
    for (const size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 4097u}) {
        std::string bytes;
        for (size_t i = 0; i < length; ++i) {
            bytes += static_cast<char>(i * 7 + 3);
        }
        const std::string whole = Hex(bytes, length);
        EXPECT_EQ(Hex(bytes, 1), whole) << length;
        EXPECT_EQ(Hex(bytes, 13), whole) << length;
    }
}

}  // namespace
