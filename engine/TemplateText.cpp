/*
 * Reads and writes the three-sample template text. Reader is a cursor that consumes a character
 * only when it matches. ParseSample uses it to read one header line and one points line into a
 * slot, reporting the 1-based line of any fault. ParseTemplate reads slots 0..2 in order and stops
 * at the first error. FormatTemplate writes the same layout, leaving out directions.
 */
#include "engine/TemplateText.h"

#include <charconv>
#include <cstdint>

namespace {

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }

    bool Take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // An optional minus sign and at least one digit, within the int32 range.
    bool Int(int32_t& value) {
        // The limit is one higher for a negative number, so -2147483648 is read but 2147483648
        // fails. Checking after each digit keeps magnitude far from the int64 limit. A lone '-'
        // fails because it has no digits.
        const bool negative = Take('-');
        const int64_t limit = negative ? -int64_t{INT32_MIN} : int64_t{INT32_MAX};
        int64_t magnitude = 0;
        size_t digits = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            magnitude = magnitude * 10 + (text_[pos_] - '0');
            if (magnitude > limit) {
                return false;
            }
            ++pos_;
            ++digits;
        }
        if (digits == 0) {
            return false;
        }
        value = static_cast<int32_t>(negative ? -magnitude : magnitude);
        return true;
    }

    // A CR without a following LF is consumed, and then the check fails.
    bool LineEnd() { return Take('\n') || (Take('\r') && Take('\n')); }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

TemplateStatus ParseSample(Reader& in, int headerLine, SignatureSample& sample) {
    if (in.AtEnd()) {
        return {TemplateError::MissingSample, headerLine};
    }
    int32_t fields[6];
    for (int k = 0; k < 6; ++k) {
        if ((k > 0 && !in.Take(',')) || !in.Int(fields[k])) {
            return {TemplateError::BadHeader, headerLine};
        }
    }
    if (!in.LineEnd()) {
        return {TemplateError::BadLineEnd, headerLine};
    }
    const int32_t count = fields[0];
    // Checked before any point is written, so the loop below stays within the slot's
    // kSampleCapacity points.
    if (count < kMinSamplePoints || count > kSampleCapacity) {
        return {TemplateError::BadPointCount, headerLine};
    }

    const int pointsLine = headerLine + 1;
    for (int32_t i = 0; i < count; ++i) {
        PenPoint& p = sample.points[i];
        // The text holds no directions, so each one is zeroed here for the direction pass.
        p.direction = 0.0;
        if (!in.Take('(') || !in.Int(p.x) || !in.Take('/') || !in.Int(p.y) || !in.Take('/') ||
            !in.Int(p.t) || !in.Take(')')) {
            return {TemplateError::BadPoint, pointsLine};
        }
    }
    if (!in.LineEnd()) {
        return {TemplateError::BadLineEnd, pointsLine};
    }
    // The header is copied only after the points line parses, so a failed sample keeps pointCount
    // 0.
    sample.pointCount = count;
    sample.x0 = fields[1];
    sample.y0 = fields[2];
    sample.t0 = fields[3];
    sample.tLast = fields[4];
    sample.strokeCount = fields[5];
    return {};
}

// Decimal, with a minus sign when negative: what "%d" writes.
void AppendInt(std::string& text, int32_t value) {
    // Twelve characters hold the longest int32 text, -2147483648, which has eleven.
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

}  // namespace

const char* TemplateErrorText(TemplateError error) {
    switch (error) {
        case TemplateError::None:
            return "no error";
        case TemplateError::Unreadable:
            return "cannot be read";
        case TemplateError::TooLarge:
            return "is larger than a template can be (256 KB)";
        case TemplateError::BadHeader:
            return "header is not six comma-separated integers";
        case TemplateError::BadPointCount:
            return "point count outside 100..1024";
        case TemplateError::BadPoint:
            return "point is not (x/y/t)";
        case TemplateError::BadLineEnd:
            return "line does not end where it should";
        case TemplateError::MissingSample:
            return "fewer than three samples";
        case TemplateError::TrailingText:
            return "text after the third sample";
    }
    // Reached only for a value that is none of the named enumerators.
    return "unknown error";
}

std::string FormatTemplate(const SampleSet& samples) {
    std::string text;
    for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
        const SignatureSample& s = samples[slot];
        // Reserves about 80 bytes for each header and 24 for each point, one slot at a time.
        text.reserve(text.size() + 80 + static_cast<size_t>(s.pointCount) * 24);
        AppendInt(text, s.pointCount);
        for (int32_t field : {s.x0, s.y0, s.t0, s.tLast, s.strokeCount}) {
            text += ',';
            AppendInt(text, field);
        }
        text += '\n';
        for (const PenPoint& p : s.Points()) {
            text += '(';
            AppendInt(text, p.x);
            text += '/';
            AppendInt(text, p.y);
            text += '/';
            AppendInt(text, p.t);
            text += ')';
        }
        text += '\n';
    }
    return text;
}

TemplateStatus ParseTemplate(std::string_view text, SampleSet& samples) {
    // Clearing first empties slot 3 and points every slot back at its buffer before ParseSample
    // writes through them.
    samples.Clear();
    Reader in(text);
    TemplateStatus status;
    for (int slot = 0; slot < SampleSet::kEnrolled && status.Ok(); ++slot) {
        status = ParseSample(in, 2 * slot + 1, samples[slot]);
    }
    if (status.Ok() && !in.AtEnd()) {
        status = {TemplateError::TrailingText, 2 * SampleSet::kEnrolled + 1};
    }
    if (!status.Ok()) {
        samples.Clear();
    }
    return status;
}
