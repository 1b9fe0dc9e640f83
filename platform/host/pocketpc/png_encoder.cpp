/*
 * Packs each 0x00RRGGBB pixel into three RGB bytes and encodes them with libpng's simplified API.
 * The first write, with no buffer, only measures the size. The second fills a buffer of that size.
 */
#include "png_encoder.h"

#include <png.h>

#include <vector>

namespace pocketpc {

std::optional<std::string> EncodePng(const Screenshot& screen) {
    if (screen.width <= 0 || screen.height <= 0 ||
        screen.pixels.size() != static_cast<size_t>(screen.width) * screen.height) {
        return std::nullopt;
    }
    std::vector<uint8_t> rgb;
    rgb.reserve(screen.pixels.size() * 3);
    for (const uint32_t pixel : screen.pixels) {
        rgb.push_back(static_cast<uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<uint8_t>(pixel));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(screen.width);
    image.height = static_cast<png_uint_32>(screen.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // The size written back by the second call trims the buffer to the bytes actually produced.
    bytes.resize(size);
    return bytes;
}

}  // namespace pocketpc
