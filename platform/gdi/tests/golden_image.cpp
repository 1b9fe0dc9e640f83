/*
 * Compares drawn surfaces with PNG reference pictures through libpng's simplified API. ReadPng and
 * WritePng convert between Surface pixels, which have the alpha byte dropped, and 32-bit BGRA PNG
 * data. MatchesGolden either rewrites the reference when UPDATE_GOLDEN is exactly "1", or reads
 * the reference and builds a diff picture. On any mismatch it writes the actual and diff pictures
 * into the failures folder.
 */
#include "golden_image.h"

#include <png.h>

#include <cstdlib>
#include <vector>

#include "base/durable_file.h"

namespace device::testing {
namespace {

bool Updating() {
    const char* value = std::getenv("UPDATE_GOLDEN");
    // Any other value, such as "true" or "0", leaves references untouched.
    return value != nullptr && std::string(value) == "1";
}

}  // namespace

std::optional<Surface> ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return std::nullopt;
    image.format = PNG_FORMAT_BGRA;
    // Holds one uint32_t of four BGRA bytes per pixel; the zero row stride passed below means the
    // rows are packed tightly.
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            surface.At(x, y) = pixels[static_cast<size_t>(y) * image.width + x] & 0xFFFFFF;
    return surface;
}

bool WritePng(const Surface& surface, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(surface.Pixels());
    // Alpha is forced opaque; otherwise a zero top byte would save every pixel as fully
    // transparent.
    for (uint32_t& pixel : pixels) pixel |= 0xFF000000;
    png_alloc_size_t size = 0;
    // With a null buffer, libpng only reports the encoded size. The second call encodes into a
    // buffer of that size and may report a smaller final size, hence the resize.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr) == 0)
        return false;
    std::vector<char> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr) == 0)
        return false;
    bytes.resize(size);
    return ReplaceFile(SystemFiles(), path, bytes) == 0;
}

::testing::AssertionResult MatchesGolden(const Surface& actual, const GoldenFolders& folders,
                                         const std::string& name) {
    const std::string golden = (folders.references / (name + ".png")).string();
    if (Updating()) {
        if (!WritePng(actual, golden))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess();
    }
    const std::optional<Surface> expected = ReadPng(golden);
    if (!expected)
        return ::testing::AssertionFailure()
               << "no reference " << golden << " (run with UPDATE_GOLDEN=1 to make it)";
    // A size mismatch fails the match on its own, even when every overlapping pixel agrees.
    bool same = expected->Width() == actual.Width() && expected->Height() == actual.Height();
    int differing = 0;
    // The diff takes the actual picture's size, and actual pixels outside the reference count as
    // differing.
    Surface diff(actual.Width(), actual.Height());
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            const bool inside = expected->Contains(x, y);
            const uint32_t reference = inside ? expected->At(x, y) : 0;
            if (!inside || reference != actual.At(x, y)) {
                ++differing;
                diff.At(x, y) = 0xFF0000;
            } else {
                // Matching pixels show the reference at a quarter of its brightness. Shifting
                // right by two and masking with 0x3F per channel clears the bits that crossed over
                // from the next channel, so 0xFFFFFF becomes 0x3F3F3F.
                diff.At(x, y) = (reference >> 2) & 0x3F3F3F;
            }
        }
    }
    if (same && differing == 0)
        return ::testing::AssertionSuccess();
    const std::string folder = folders.failures.string();
    // The folder is created on demand. Write errors for the two pictures are ignored, so the
    // failure message still comes back.
    std::filesystem::create_directories(folder);
    WritePng(actual, folder + "/" + name + ".actual.png");
    WritePng(diff, folder + "/" + name + ".diff.png");
    return ::testing::AssertionFailure()
           << name << ": " << differing << " pixels differ (sizes " << actual.Width() << "x"
           << actual.Height() << " vs " << expected->Width() << "x" << expected->Height()
           << "); see " << folder;
}

}  // namespace device::testing
