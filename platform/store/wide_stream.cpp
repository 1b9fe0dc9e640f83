// The wide stream functions over host FILE streams, and swscanf.
#include <string>

#include "base/utf.h"
#include "store/wide_format.h"
#include "store/wide_scan.h"
#include "wcrt.h"

namespace {

// Reads a NUL-terminated string; the NUL reads as the end.
class StringInput : public device::ScanInput {
  public:
    explicit StringInput(const WCHAR* text) : p_(text) {}
    int Peek() override { return *p_ == 0 ? -1 : *p_; }
    void Advance() override { ++p_; }

  private:
    const WCHAR* p_;
};

// Decodes UTF-8 one character at a time; what was read ahead and not consumed
// goes back into the stream at the end.
class StreamInput : public device::ScanInput {
  public:
    explicit StreamInput(FILE* stream) : stream_(stream) {}
    StreamInput(const StreamInput&) = delete;
    StreamInput& operator=(const StreamInput&) = delete;
    // next_ is 0 only when a character was loaded and none of it was consumed. Its bytes go back
    // in reverse, so they are read again in their original order.
    ~StreamInput() override {
        if (next_ == 0) {
            for (auto b = bytes_.rbegin(); b != bytes_.rend(); ++b) {
                ungetc(static_cast<unsigned char>(*b), stream_);
            }
        }
    }
    int Peek() override {
        if (next_ >= units_.size() && !Load()) {
            return -1;
        }
        return units_[next_];
    }
    void Advance() override { ++next_; }

  private:
    // Reads the lead byte, then continuation bytes up to the sequence's length. A byte that is not
    // a continuation is pushed back, so a cut-off sequence decodes on its own without taking the
    // next character. A four-byte character gives two units.
    bool Load() {
        units_.clear();
        bytes_.clear();
        next_ = 0;
        const int lead = fgetc(stream_);
        if (lead == EOF) {
            return false;
        }
        bytes_ += static_cast<char>(lead);
        const int length = device::Utf8SequenceLength(static_cast<unsigned char>(lead));
        for (int i = 1; i < length; ++i) {
            const int c = fgetc(stream_);
            if (c == EOF) {
                break;
            }
            if ((c & 0xC0) != 0x80) {
                ungetc(c, stream_);
                break;
            }
            bytes_ += static_cast<char>(c);
        }
        units_ = device::FromUtf8(bytes_);
        return true;
    }

    FILE* stream_;
    std::string bytes_;
    std::u16string units_;
    size_t next_ = 0;
};

// Returns the number of UTF-16 units, not bytes, or -1 on a short write.
int WriteText(FILE* stream, const std::u16string& text) {
    const std::string bytes = device::ToUtf8(text);
    if (fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
        return -1;
    }
    return static_cast<int>(text.size());
}

}  // namespace

int vfwprintf(FILE* stream, const WCHAR* format, va_list args) {
    return WriteText(stream, device::FormatWide(format, args));
}

int fwprintf(FILE* stream, const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    const int result = vfwprintf(stream, format, args);
    va_end(args);
    return result;
}

int fputws(const WCHAR* text, FILE* stream) {
    return WriteText(stream, std::u16string(text)) < 0 ? EOF : 0;
}

// Keeps at most count-1 units and stops after a newline, which is kept. The result is null when
// nothing was read.
WCHAR* fgetws(WCHAR* buffer, int count, FILE* stream) {
    if (count <= 0) {
        return nullptr;
    }
    int length = 0;
    {
        StreamInput input(stream);
        while (length + 1 < count && input.Peek() >= 0) {
            const auto c = static_cast<WCHAR>(input.Peek());
            buffer[length++] = c;
            input.Advance();
            if (c == u'\n') {
                break;
            }
        }
    }
    buffer[length] = 0;
    return length == 0 ? nullptr : buffer;
}

int fwscanf(FILE* stream, const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    // When the call returns, the StreamInput puts back a character that was peeked but not taken.
    // So "%d" on "12x" leaves the x in the stream.
    StreamInput input(stream);
    const int result = device::ScanWide(input, format, args);
    va_end(args);
    return result;
}

int swscanf(const WCHAR* text, const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    // The scan ends at text's NUL.
    StringInput input(text);
    const int result = device::ScanWide(input, format, args);
    va_end(args);
    return result;
}
