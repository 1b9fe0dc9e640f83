/*
 * Decodes PNG bytes into an Image through libpng's simplified png_image interface. It rejects a
 * picture wider or taller than 4096 pixels before allocating the pixel buffer, reads 8-bit RGBA,
 * and repacks each pixel into a 0xAARRGGBB word. PngImage owns the png_image, so png_image_free
 * runs on every return, including error returns.
 */
#include "png_decoder.h"

#include <png.h>

#include <cstring>

namespace devrc {
namespace {

// Frees libpng's decoder state on every path.
class PngImage {
  public:
    PngImage() {
        // The simplified interface needs a zeroed struct with its version set before
        // png_image_begin_read_from_memory is called.
        std::memset(&image_, 0, sizeof image_);
        image_.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image* get() { return &image_; }

  private:
    png_image image_;
};

}  // namespace

Result<Image> DecodePng(std::span<const uint8_t> data) {
    PngImage png;
    if (!png_image_begin_read_from_memory(png.get(), data.data(), data.size())) {
        return Error{std::string("not a readable PNG file (") + png.get()->message + ")"};
    }
    constexpr uint32_t kLargest = 4096;
    // Only the header has been read at this point, so oversized pictures are refused before any
    // pixel memory is allocated.
    if (png.get()->width > kLargest || png.get()->height > kLargest) {
        return Error{"larger than 4096 x 4096 pixels"};
    }
    // 8-bit sRGB output keeps straight (not premultiplied) alpha.
    png.get()->format = PNG_FORMAT_RGBA;
    // With format RGBA this is width * height * 4 bytes; the row stride 0 passed below means rows
    // are packed with no gap.
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(*png.get()));
    if (!png_image_finish_read(png.get(), nullptr, rgba.data(), 0, nullptr)) {
        return Error{std::string("damaged PNG file (") + png.get()->message + ")"};
    }
    Image image{png.get()->width, png.get()->height, {}};
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // The bytes come in R, G, B, A order; for example R=0x11 G=0x22 B=0x33 A=0x44 becomes
        // 0x44112233.
        image.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                          static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    return image;
}

}  // namespace devrc
