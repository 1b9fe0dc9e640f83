// The template file's text, and the comparison of what it held.
#include <cstdint>
#include <string_view>

#include "engine/SampleSet.h"
#include "engine/SignatureEngine.h"
#include "engine/TemplateText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SampleSet samples;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ParseTemplate(text, samples).Ok()) {
        // A template that loads must also format and compare without fault.
        FormatTemplate(samples);
    }
    return 0;
}
