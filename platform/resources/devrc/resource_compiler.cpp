/*
 * Turns a parsed Script into CompiledResources. Compiler walks the script's lists in a fixed
 * order. Strings, dialogs and accelerators are encoded straight into entries, while rcdata, icons
 * and bitmaps may read and decode files. The first failure stops the run and returns the message
 * that Fail stored in error_. Every file read is noted in inputs after the script and its headers,
 * with no repeats. At the end, entries are sorted by type and id, and icons and bitmaps by id.
 * CompileScriptFile reads and parses the script first, using the script's folder as the base for
 * includes and file names.
 */
#include "resource_compiler.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "base/bmp_decoder.h"
#include "dialog_encoder.h"
#include "file_io.h"
#include "png_decoder.h"
#include "resource_script_parser.h"
#include "svg_renderer.h"
#include "winres.h"

namespace devrc {
namespace {

// Numeric resource type values. They are stored in each entry and form the first part of its sort
// key.
constexpr uint32_t kDialogType = 5;
constexpr uint32_t kStringType = 6;
constexpr uint32_t kAcceleratorType = 9;
constexpr uint32_t kRcdataType = 10;
// ORed into every BMP pixel, because the decoded bitmap carries no alpha.
constexpr uint32_t kOpaqueAlpha = 0xFF000000;

// A bitmap file as the device reads one, opaque (a bitmap has no alpha).
Result<Image> DecodeBmpImage(std::span<const uint8_t> data) {
    device::DecodedBmp decoded = device::DecodeBmp(data);
    if (!decoded.picture) {
        return Error{std::string(decoded.error)};
    }
    // The decoded pixels are moved, not copied, and then given full alpha in place.
    Image image{static_cast<uint32_t>(decoded.picture->width),
                static_cast<uint32_t>(decoded.picture->height), std::move(decoded.picture->pixels)};
    for (uint32_t& pixel : image.pixels) {
        pixel |= kOpaqueAlpha;
    }
    return image;
}

class Compiler {
  public:
    // The script and its headers come first in inputs; Note later skips any path already listed.
    explicit Compiler(const Script& script) : script_(script) {
        out_.inputs.push_back(script.file);
        out_.inputs.insert(out_.inputs.end(), script.headers.begin(), script.headers.end());
    }

    Result<CompiledResources> Run() {
        for (const StringResource& string : script_.strings) {
            // String entries keep their text rather than encoded bytes.
            out_.entries.push_back({kStringType, string.id, {}, string.text, true});
        }
        for (const DialogResource& dialog : script_.dialogs) {
            out_.entries.push_back({kDialogType, dialog.id, EncodeDialog(dialog), {}, false});
        }
        for (const AcceleratorResource& table : script_.accelerators) {
            out_.entries.push_back(
                {kAcceleratorType, table.id, EncodeAccelerators(table), {}, false});
        }
        for (const RcdataResource& data : script_.rcdata) {
            if (!AddRcdata(data)) {
                // Fail has set error_ before any Add method returns false.
                return *error_;
            }
        }
        for (const IconResource& icon : script_.icons) {
            if (!AddIcon(icon)) {
                return *error_;
            }
        }
        for (const BitmapResource& bitmap : script_.bitmaps) {
            if (!AddBitmap(bitmap)) {
                return *error_;
            }
        }
        // std::sort is not stable, so the order among entries with equal type and id is
        // unspecified.
        std::sort(out_.entries.begin(), out_.entries.end(), [](const auto& a, const auto& b) {
            return std::pair{a.type, a.id} < std::pair{b.type, b.id};
        });
        auto byId = [](const auto& a, const auto& b) { return a.id < b.id; };
        std::sort(out_.icons.begin(), out_.icons.end(), byId);
        std::sort(out_.bitmaps.begin(), out_.bitmaps.end(), byId);
        // out_ is moved out, so a Compiler can be run only once.
        return std::move(out_);
    }

  private:
    // Each entry is copied as the raw bytes of one ACCEL, sizeof(ACCEL) bytes per entry, in table
    // order.
    static std::vector<uint8_t> EncodeAccelerators(const AcceleratorResource& table) {
        std::vector<uint8_t> bytes;
        for (const Accelerator& entry : table.entries) {
            ACCEL accel{};
            accel.fVirt = entry.flags;
            accel.key = entry.key;
            accel.cmd = entry.command;
            const auto* raw = reinterpret_cast<const uint8_t*>(&accel);
            bytes.insert(bytes.end(), raw, raw + sizeof accel);
        }
        return bytes;
    }

    bool Fail(int line, const std::string& message) {
        // Gives the "script:line: message" form that main prints.
        error_ = Error{script_.file.string() + ":" + std::to_string(line) + ": " + message};
        return false;
    }

    void Note(const std::filesystem::path& input) {
        // A linear search keeps inputs unique while preserving the order in which files were first
        // seen.
        if (std::find(out_.inputs.begin(), out_.inputs.end(), input) == out_.inputs.end()) {
            out_.inputs.push_back(input);
        }
    }

    bool Read(int line, const std::filesystem::path& path, std::vector<uint8_t>& data) {
        // The path is noted before reading, so it is listed even if the read fails.
        Note(path);
        Result<std::vector<uint8_t>> read = ReadFile(path);
        if (!read.ok()) {
            return Fail(line, "cannot read " + path.string() + ": " + read.error());
        }
        data = std::move(read.value());
        return true;
    }

    bool AddRcdata(const RcdataResource& data) {
        CompiledEntry entry{kRcdataType, data.id, data.bytes, {}, false};
        // An rcdata entry with a path replaces its inline bytes with the file's contents; with an
        // empty path the inline bytes are kept.
        if (!data.path.empty() && !Read(data.line, data.path, entry.bytes)) {
            return false;
        }
        out_.entries.push_back(std::move(entry));
        return true;
    }

    // Appends every picture `source` makes to `images`.
    bool Load(int line, const ImageSource& source, std::vector<Image>& images) {
        // The extension is lowercased so that ".SVG" or ".Png" choose the same decoder.
        std::string extension = source.path.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // An SVG is rendered once per listed size from its path; this code does not read it, so it
        // is noted here by hand.
        if (extension == ".svg") {
            Note(source.path);
            for (PixelSize size : source.sizes) {
                Result<Image> image = RenderSvg(source.path, size);
                if (!image.ok()) {
                    return Fail(line,
                                "cannot render " + source.path.string() + ": " + image.error());
                }
                images.push_back(std::move(image.value()));
            }
            return true;
        }
        std::vector<uint8_t> data;
        if (!Read(line, source.path, data)) {
            return false;
        }
        // Any extension other than ".png" goes to the BMP decoder.
        Result<Image> image = extension == ".png" ? DecodePng(data) : DecodeBmpImage(data);
        if (!image.ok()) {
            return Fail(line, "cannot decode " + source.path.string() + ": " + image.error());
        }
        images.push_back(std::move(image.value()));
        return true;
    }

    bool AddIcon(const IconResource& icon) {
        CompiledIcon compiled{icon.id, {}};
        for (const ImageSource& source : icon.sources) {
            if (!Load(icon.line, source, compiled.images)) {
                return false;
            }
        }
        // Orders images by pixel count, then by width, then by height; for example 48x48, 16x16
        // and 32x32 become 16x16, 32x32, 48x48.
        auto key = [](const Image& image) {
            return std::tuple{uint64_t{image.width} * image.height, image.width, image.height};
        };
        std::stable_sort(compiled.images.begin(), compiled.images.end(),
                         [&](const Image& a, const Image& b) { return key(a) < key(b); });
        // After sorting, images of the same size sit next to each other, so one adjacent pass
        // finds a duplicate; the first pair found is reported.
        auto twin = std::adjacent_find(compiled.images.begin(), compiled.images.end(),
                                       [](const Image& a, const Image& b) {
                                           return a.width == b.width && a.height == b.height;
                                       });
        if (twin != compiled.images.end()) {
            return Fail(icon.line, "icon " + std::to_string(icon.id) + " has two images of " +
                                       std::to_string(twin->width) + "x" +
                                       std::to_string(twin->height));
        }
        out_.icons.push_back(std::move(compiled));
        return true;
    }

    bool AddBitmap(const BitmapResource& bitmap) {
        std::vector<Image> images;
        if (!Load(bitmap.line, bitmap.source, images)) {
            return false;
        }
        // For a script from ScriptParser, a bitmap source yields exactly one image, because an SVG
        // bitmap must list exactly one size.
        out_.bitmaps.push_back({bitmap.id, std::move(images.front())});
        return true;
    }

    // A reference, so the Script must outlive the Compiler.
    const Script& script_;
    CompiledResources out_;
    // Set by Fail and returned by Run when a step fails.
    std::optional<Error> error_;
};

}  // namespace

Result<CompiledResources> CompileScript(const Script& script) {
    // Each call uses a fresh Compiler, since Run moves its result out.
    return Compiler(script).Run();
}

Result<CompiledResources> CompileScriptFile(const std::filesystem::path& scriptFile,
                                            const std::vector<std::filesystem::path>& includeDirs) {
    Result<std::vector<uint8_t>> source = ReadFile(scriptFile);
    if (!source.ok()) {
        return Error{"cannot read " + scriptFile.string() + ": " + source.error()};
    }
    const std::vector<uint8_t>& bytes = source.value();
    // The file's bytes are viewed as characters without copying. The script's folder becomes the
    // base for includes and for the file names it lists.
    Result<Script> script = ScriptParser::Parse(
        scriptFile, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        scriptFile.parent_path(), includeDirs);
    if (!script.ok()) {
        return Error{script.error()};
    }
    return CompileScript(script.value());
}

}  // namespace devrc
