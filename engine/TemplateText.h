// The template's text: three enrolled samples, two lines each.
//
//   pointCount,x0,y0,t0,tLast,strokeCount            header, "%d" fields
//   (x/y/t)(x/y/t)...                                 pointCount groups
//
// Points carry relative x, y, t; directions are not stored (the loader runs
// the direction pass). The writer ends lines with LF; the reader accepts LF
// and CR LF. Pure functions: files are the caller's business.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/SampleSet.h"

// Three samples of 1024 points of the widest numbers take about 115 KB; a
// longer file cannot be a template and is not read further.
inline constexpr size_t kMaxTemplateBytes = 256 * 1024;

enum class TemplateError {
    None,
    Unreadable,     // the file could not be opened or read
    TooLarge,       // the file is longer than any template (kMaxTemplateBytes)
    BadHeader,      // a header line is not six integers separated by commas
    BadPointCount,  // a sample holds fewer than 100 or more than 1024 points
    BadPoint,       // a point group is not "(x/y/t)" with three integers
    BadLineEnd,     // a line goes on where it should end
    MissingSample,  // the text ends before the third sample
    TrailingText,   // something follows the third sample
};

struct TemplateStatus {
    TemplateError error = TemplateError::None;
    int line = 0;  // 1-based line of the fault; 0 when none or not line-bound

    bool Ok() const { return error == TemplateError::None; }
};

// A short English description of `error`, for messages.
const char* TemplateErrorText(TemplateError error);

// The template text of enrolled slots 0, 1 and 2 of `samples`.
std::string FormatTemplate(const SampleSet& samples);

// Reads three samples from `text` into slots 0..2 of `samples` and empties
// slot 3; directions are left 0. Anything but exactly three well-formed
// samples of 100 to 1024 points is an error, and then every slot of `samples`
// is left empty, so a bad file can never be used for verification.
TemplateStatus ParseTemplate(std::string_view text, SampleSet& samples);
