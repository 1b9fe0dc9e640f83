// png2bmp IN.png OUT.bmp: writes the PNG's pixels as an uncompressed 24-bit
// Windows bitmap (bottom-up rows padded to 4 bytes), composited over white
// where the PNG is not opaque. The output is written to a temporary file and
// renamed, so a failed run leaves no half-written bitmap.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Pixels {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

// Uses libpng's simplified API. The format is set to RGBA after the header is read, so finish_read
// converts any PNG to four 8-bit channels. A row stride of 0 asks for rows packed with no gap. On
// either failure, libpng's message is printed.
bool ReadPng(const char* path, Pixels& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "png2bmp: %s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "png2bmp: %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

void Put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
}

void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

std::string EncodeBmp(const Pixels& p) {
    // Each row of 3-byte pixels is rounded up to a multiple of 4 bytes: a width of 5 needs 15
    // bytes and is padded to 16.
    const uint32_t stride = (p.width * 3 + 3) & ~3u;
    const uint32_t imageBytes = stride * p.height;
    std::string s;
    s += "BM";
    // A 14-byte file header and a 40-byte info header put the pixels at offset 54. The positive
    // height marks the rows as bottom-up, compression 0 means uncompressed, and 2835 pixels per
    // metre is about 72 dpi.
    Put32(s, 54 + imageBytes);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, p.width);
    Put32(s, p.height);
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, imageBytes);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    // `row-- > 0` tests before it decrements, so rows run from height - 1 down to 0 and the loop
    // ends without wrapping the unsigned counter.
    for (uint32_t row = p.height; row-- > 0;) {
        const uint8_t* px = &p.rgba[static_cast<size_t>(row) * p.width * 4];
        for (uint32_t x = 0; x < p.width; ++x, px += 4) {
            const uint32_t a = px[3];
            // Bytes go out as blue, green, red, with each channel blended with white by alpha. At
            // a = 255 the value is kept, at a = 0 it becomes 255, and a channel of 0 at a = 128
            // gives 255 * 127 / 255 = 127.
            for (int c = 2; c >= 0; --c) {
                s.push_back(static_cast<char>((px[c] * a + 255 * (255 - a)) / 255));
            }
        }
        s.append(stride - p.width * 3, '\0');
    }
    return s;
}

bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png2bmp IN.png OUT.bmp\n");
        return 2;
    }
    Pixels pixels;
    if (!ReadPng(argv[1], pixels)) {
        return 1;
    }
    if (!WriteAtomically(argv[2], EncodeBmp(pixels))) {
        std::fprintf(stderr, "png2bmp: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
