/*
 * Tests that compile resource scripts into CompiledResources. They check that SVG, PNG and BMP
 * images decode to the expected pixels and that each bitmap layout the device can show compiles.
 * They also check that compiling twice writes the same source, and that a failing file is reported
 * with the script's path and the resource's line. Tests that need files of their own write them
 * into a ScratchFolder, which lasts for one test and is deleted with everything in it.
 */
#include "resource_compiler.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "base/bmp_file_builder.h"
#include "source_writer.h"

namespace devrc {
namespace {

// The folder holding test.rc and the art it names; every test that uses shared data reads paths
// under it.
const std::filesystem::path kData = RESOURCES_TEST_DATA;

// A scratch folder with a script and files of the test's own.
class ScratchFolder {
  public:
    // mkdtemp replaces the trailing XXXXXX of the pattern in place with a unique name and creates
    // the folder, so the buffer must be writable, which std::string::data() gives.
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "devrc-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    // remove_all takes the files the test wrote along with the folder itself.
    ~ScratchFolder() { std::filesystem::remove_all(path_); }

    // The stream truncates any earlier file of that name, so a loop can rewrite the same name for
    // each case; the full path is returned to hand to the compiler.
    std::filesystem::path Write(const std::string& name, const std::string& contents) const {
        std::ofstream(path_ / name, std::ios::binary) << contents;
        return path_ / name;
    }
    void Copy(const std::filesystem::path& from, const std::string& name) const {
        std::filesystem::copy_file(from, path_ / name);
    }

  private:
    std::filesystem::path path_;
};

// Looks an icon up by its id; on no match it records a test failure and still returns the first
// icon, so the caller's checks carry on.
const CompiledIcon& IconOf(const CompiledResources& resources, uint32_t id) {
    for (const CompiledIcon& icon : resources.icons) {
        if (icon.id == id) {
            return icon;
        }
    }
    ADD_FAILURE() << "no icon " << id;
    return resources.icons.front();
}

TEST(ResourceCompilerTest, DecodesEveryImageFormat) {
    Result<CompiledResources> result = CompileScriptFile(kData / "test.rc");
    ASSERT_TRUE(result.ok()) << result.error();
    const CompiledResources& resources = result.value();

    // The SVG is a blue square with a red disc in its middle, rendered at each size.
    const CompiledIcon& disc = IconOf(resources, 101);
    ASSERT_EQ(disc.images.size(), 2u);
    for (const Image& image : disc.images) {
        // Pixels run row after row, so the centre sits at row height/2, column width/2: for the
        // 16-wide image, index 8*16+8 = 136.
        EXPECT_EQ(image.pixels.size(), image.width * image.height);
        EXPECT_EQ(image.pixels[0], 0xFF0000FFu);
        EXPECT_EQ(image.pixels[image.height / 2 * image.width + image.width / 2], 0xFFFF0000u);
    }
    EXPECT_EQ(disc.images[0].width, 16u);
    EXPECT_EQ(disc.images[1].width, 32u);

    // PNG keeps straight alpha; images are ordered smallest first.
    const CompiledIcon& dot = IconOf(resources, 102);
    ASSERT_EQ(dot.images.size(), 2u);
    EXPECT_EQ(dot.images[0].width, 2u);
    // The half-transparent second pixel and the fully transparent last one keep their colour
    // channels as written rather than scaled by alpha.
    EXPECT_EQ(dot.images[0].pixels,
              (std::vector<uint32_t>{0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00FFFFFF}));
    EXPECT_EQ(dot.images[1].width, 4u);
    EXPECT_EQ(dot.images[1].height, 2u);

    // BMP rows are stored bottom up and padded to four bytes.
    const CompiledIcon& tile = IconOf(resources, 103);
    ASSERT_EQ(tile.images.size(), 1u);
    EXPECT_EQ(tile.images[0].pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                                            0xFF000000, 0xFFFFFFFF, 0xFF808080}));

    // Only file names are compared, so the check holds wherever the test data lies; the script
    // comes first, then the files it names.
    std::vector<std::filesystem::path> names;
    for (const auto& input : resources.inputs) {
        names.push_back(input.filename());
    }
    EXPECT_EQ(names, (std::vector<std::filesystem::path>{"test.rc", "blob.bin", "disc.svg",
                                                         "dot.png", "tile.bmp"}));
}

// Every bitmap file the device shows can be a program's resource: pictures
// of 1 and 4 bits, and 16 bits with bit fields, as well as 8, 24 and 32.
TEST(ResourceCompilerTest, CompilesEveryBitmapLayoutTheDeviceShows) {
    using device::testing::BuildBmp;
    ScratchFolder folder;
    // BmpBytes is copied into a string of the same bytes for Write.
    const auto save = [&folder](const std::string& name, const device::testing::BmpBytes& bytes) {
        folder.Write(name, std::string(bytes.begin(), bytes.end()));
    };
    // Bottom row first: green, red; then the top row: red, green.
    save("nibbles.bmp", BuildBmp({.bits = 4, .palette = {0xFF0000, 0x00FF00}}, {{0x10}, {0x01}}));
    save("bits.bmp", BuildBmp({.bits = 1, .palette = {0xFF0000, 0x00FF00}}, {{0x80}, {0x40}}));
    save("fields.bmp", BuildBmp({.bits = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
                                {{0xE0, 0x07, 0x00, 0xF8}, {0x00, 0xF8, 0xE0, 0x07}}));
    const std::filesystem::path script = folder.Write(
        "pictures.rc", "bitmap 5 nibbles.bmp\nbitmap 6 bits.bmp\nbitmap 7 fields.bmp\n");
    Result<CompiledResources> result = CompileScriptFile(script);
    ASSERT_TRUE(result.ok()) << result.error();
    const std::vector<CompiledBitmap>& bitmaps = result.value().bitmaps;
    ASSERT_EQ(bitmaps.size(), 3u);
    // All three files draw the same two rows, so each decodes to red, green over green, red; the
    // id is printed to tell which one failed.
    for (const CompiledBitmap& bitmap : bitmaps) {
        EXPECT_EQ(bitmap.image.width, 2u) << bitmap.id;
        EXPECT_EQ(bitmap.image.pixels,
                  (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0xFFFF0000}))
            << bitmap.id;
    }
}

TEST(ResourceCompilerTest, SameScriptGivesSameSource) {
    Result<CompiledResources> first = CompileScriptFile(kData / "test.rc");
    Result<CompiledResources> second = CompileScriptFile(kData / "test.rc");
    ASSERT_TRUE(first.ok() && second.ok());
    // Two compiles of one script must write identical source, so the output cannot depend on
    // anything that changes between runs.
    EXPECT_EQ(WriteSource(first.value(), "test.rc"), WriteSource(second.value(), "test.rc"));
}

TEST(ResourceCompilerTest, ReportsBadFilesAtTheResourceLine) {
    ScratchFolder folder;
    folder.Copy(kData / "art/dot.png", "dot.png");
    folder.Copy(kData / "art/disc.svg", "disc.svg");
    // These names carry supported extensions, but their contents cannot be decoded or rendered.
    folder.Write("fake.png", "not a png at all");
    folder.Write("fake.bmp", "BM but far too short");
    folder.Write("broken.svg", "<svg");
    struct Case {
        const char* script;
        const char* message;
    };
    // In the last case dot.png is 2x2 and disc.svg rendered at size 2 is 2x2 as well, so the icon
    // holds two images of one size.
    const Case cases[] = {
        {"string 1 \"ok\"\nicon 5 missing.png", ":2: cannot read "},
        {"rcdata 5 missing.bin", ":1: cannot read "},
        {"\nicon 5 fake.png", ":2: cannot decode "},
        {"bitmap 5 fake.bmp", ":1: cannot decode "},
        {"icon 5 broken.svg 16", ":1: cannot render "},
        {"icon 5 dot.png disc.svg 2", ":1: icon 5 has two images of 2x2"},
    };
    // Each case overwrites case.rc and looks for the script's full path followed by ":line: " and
    // the message; find is used because the error may go on after it.
    for (const Case& c : cases) {
        std::filesystem::path script = folder.Write("case.rc", c.script);
        Result<CompiledResources> result = CompileScriptFile(script);
        ASSERT_FALSE(result.ok()) << c.script;
        EXPECT_NE(result.error().find(script.string() + c.message), std::string::npos)
            << c.script << "\n got: " << result.error();
    }
}

}  // namespace
}  // namespace devrc
