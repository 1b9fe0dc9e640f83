// The device's scripts (pocketpc --script), through the parser.
#include <cstdint>
#include <string_view>

#include "device_script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pocketpc::ScriptParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
