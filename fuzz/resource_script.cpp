// Resource scripts, through the resource compiler's lexer and parser, and
// the dialogs they define through the encoder and back through the device's
// template reader.
#include <cstdint>
#include <string_view>

#include "resources/devrc/dialog_encoder.h"
#include "resources/dialog_template.h"
#include "resources/devrc/resource_script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const auto script = devrc::ScriptParser::Parse("fuzz.rc", source, "/nonexistent");
    if (!script.ok()) {
        return 0;
    }
    for (const auto& dialog : script.value().dialogs) {
        const std::vector<uint8_t> bytes = devrc::EncodeDialog(dialog);
        if (!device::DialogTemplate::Read(bytes.data(), bytes.size())) {
            __builtin_trap();
        }
    }
    return 0;
}
