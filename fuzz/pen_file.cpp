// Pen files, as the device's script runner and the signature tools read them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/sigio/PenFile.h"
#include "pen_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pocketpc::PenFile::Parse(text);
    std::vector<PenEvent> events;
    ParsePenText(text, events);
    return 0;
}
