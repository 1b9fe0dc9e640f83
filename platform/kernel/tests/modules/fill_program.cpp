// A program that writes into \My Documents\fill.bin until the store is full,
// through the C runtime's buffered streams, and logs what each call said.
// Its command line picks how:
//   fill N b|t   writes chunks of N bytes (t: text mode, a line end every
//                ten bytes) until fwrite takes less than a chunk, then
//                fflush and fclose
//   flush N      writes N bytes in one fwrite, then fflush and fclose
// It logs "fill: reported R flush F E close C E": the bytes fwrite said it
// took, and each call's result with the errno it left.
#include <windows.h>

#include <errno.h>
#include <stdio.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Stops a writer the store never refuses.
constexpr uint64_t kGiveUpAfter = uint64_t{64} << 20;

void Say(std::string_view text) {
    std::u16string wide(text.begin(), text.end());
    OutputDebugStringW(wide.c_str());
}

size_t NumberAfter(std::u16string_view text) {
    size_t number = 0;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            number = number * 10 + size_t(c - u'0');
        }
    }
    return number;
}

std::vector<char> Chunk(size_t size, bool lines) {
    std::vector<char> chunk(size);
    for (size_t i = 0; i < size; ++i) {
        chunk[i] = lines && i % 10 == 9 ? '\n' : char('a' + i % 26);
    }
    return chunk;
}

}  // namespace

extern "C" int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR lpCmdLine, int) {
    const std::u16string_view command = lpCmdLine;
    const bool once = command.starts_with(u"flush");
    const bool text = command.ends_with(u" t");
    FILE* file = _wfopen(u"\\My Documents\\fill.bin", text ? u"wt" : u"wb");
    if (file == nullptr) {
        Say("fill: cannot open, errno " + std::to_string(errno));
        return 1;
    }
    const std::vector<char> chunk = Chunk(NumberAfter(command), text);
    uint64_t reported = 0;
    for (;;) {
        const size_t taken = fwrite(chunk.data(), 1, chunk.size(), file);
        reported += taken;
        if (once || taken < chunk.size() || reported > kGiveUpAfter) {
            break;
        }
    }
    errno = 0;
    const int flushed = fflush(file);
    const int flushError = errno;
    errno = 0;
    const int closed = fclose(file);
    const int closeError = errno;
    Say("fill: reported " + std::to_string(reported) + " flush " + std::to_string(flushed) + " " +
        std::to_string(flushError) + " close " + std::to_string(closed) + " " +
        std::to_string(closeError));
    return 0;
}
