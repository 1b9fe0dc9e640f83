// The drawing interface at full-screen sizes: fills, blits, text, icons and
// bitmap files.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/bmp_decoder.h"
#include "gdi/current_gdi.h"
#include "gdi/gdi.h"
#include "wingdi.h"

namespace {

using device::Gdi;

// A device with a screen DC over the whole screen and a full-screen memory
// bitmap holding a picture.
struct Screen {
    // binding is built from gdi, which is declared before it and so is constructed first; swapping
    // the two fields would hand binding an unconstructed Gdi.
    Screen() : binding(gdi) {
        {
            // The screen DC is created under the Gdi's mutex, and the lock is released at the end
            // of this block, before the drawing calls.
            std::lock_guard lock(gdi.Mutex());
            dc = static_cast<HDC>(gdi.CreateScreenDc(POINT{0, 0}, {RECT{0, 0, 240, 320}}));
        }
        memory = CreateCompatibleDC(dc);
        picture = CreateCompatibleBitmap(dc, 240, 320);
        // The memory DC's original bitmap is kept so the destructor can select it back before
        // deleting picture.
        previous = SelectObject(memory, picture);
        // Only every eighth row gets pixels, with colours that vary with x and y, so the source
        // for the blits is not one flat colour.
        for (int y = 0; y < 320; y += 8)
            for (int x = 0; x < 240; ++x) SetPixel(memory, x, y, RGB(x, y, x ^ y));
    }
    ~Screen() {
        SelectObject(memory, previous);
        DeleteObject(picture);
        DeleteDC(memory);
        DeleteDC(dc);
    }

    Gdi gdi;
    device::GdiBinding binding;
    HDC dc = nullptr;
    HDC memory = nullptr;
    HBITMAP picture = nullptr;
    HGDIOBJ previous = nullptr;
};

void FullScreenFill(benchmark::State& state) {
    Screen screen;
    HBRUSH brush = CreateSolidBrush(RGB(240, 237, 227));
    const RECT all{0, 0, 240, 320};
    for (auto _ : state) FillRect(screen.dc, &all, brush);
    DeleteObject(brush);
    state.SetItemsProcessed(state.iterations() * 240 * 320);
}
BENCHMARK(FullScreenFill);

void FullScreenCopy(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) BitBlt(screen.dc, 0, 0, 240, 320, screen.memory, 0, 0, SRCCOPY);
    state.SetItemsProcessed(state.iterations() * 240 * 320);
}
BENCHMARK(FullScreenCopy);

void FullScreenAnd(benchmark::State& state) {
    Screen screen;
    // SRCAND combines source and screen, so each pixel also reads the destination.
    for (auto _ : state) BitBlt(screen.dc, 0, 0, 240, 320, screen.memory, 0, 0, SRCAND);
    state.SetItemsProcessed(state.iterations() * 240 * 320);
}
BENCHMARK(FullScreenAnd);

// A label as the toolkit draws it: a heading font made, used and deleted.
void HeadingLabel(benchmark::State& state) {
    Screen screen;
    LOGFONTW description{};
    // Starts from the system font's description and changes only the weight, so every iteration
    // builds the same bold font.
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof description, &description);
    description.lfWeight = FW_BOLD;
    SetBkMode(screen.dc, TRANSPARENT);
    for (auto _ : state) {
        HFONT font = CreateFontIndirectW(&description);
        HGDIOBJ old = SelectObject(screen.dc, font);
        ExtTextOutW(screen.dc, 10, 10, 0, nullptr, u"Signature Options", 17, nullptr);
        SelectObject(screen.dc, old);
        DeleteObject(font);
    }
}
BENCHMARK(HeadingLabel);

// A screenful of text: 24 lines of 40 characters.
void ScreenOfText(benchmark::State& state) {
    Screen screen;
    const std::u16string line(40, u'W');
    for (auto _ : state)
        for (int row = 0; row < 24; ++row)
            ExtTextOutW(screen.dc, 0, row * 13, 0, nullptr, line.data(), 40, nullptr);
    state.SetItemsProcessed(state.iterations() * 24 * 40);
}
BENCHMARK(ScreenOfText);

void StretchedIcon(benchmark::State& state) {
    Screen screen;
    auto icon = std::make_shared<device::Icon>();
    icon->images.push_back(device::IconImage{32, 32, std::vector<uint32_t>(32 * 32, 0x80FF0000)});
    icon->width = icon->height = 32;
    HICON handle;
    {
        std::lock_guard lock(screen.gdi.Mutex());
        // The icon goes straight into the Gdi's object table, under its mutex, rather than being
        // loaded from a file.
        handle = static_cast<HICON>(screen.gdi.Objects().Add(std::move(icon)));
    }
    // Stretches the 32 by 32 image to 236 by 130 at (2, 188), so it reaches x 238 and y 318.
    for (auto _ : state) DrawIconEx(screen.dc, 2, 188, handle, 236, 130, 0, nullptr, DI_NORMAL);
    DestroyIcon(handle);
    state.SetItemsProcessed(state.iterations() * 236 * 130);
}
BENCHMARK(StretchedIcon);

// Decoding a full-screen 24-bit skin file.
void DecodeSkin(benchmark::State& state) {
    const size_t stride = 240 * 3;
    // 54 header bytes, then 320 rows of 720 bytes each; 720 is a multiple of four, so the rows
    // need no padding.
    std::vector<unsigned char> file(54 + stride * 320, 0x7F);
    const auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    // These are the standard BMP fields: pixel data at offset 54, a 40-byte info header, width
    // 240, height 320, one plane, 24 bits per pixel and no compression.
    put32(10, 54);
    put32(14, 40);
    put32(18, 240);
    put32(22, 320);
    file[26] = 1;
    file[27] = 0;
    file[28] = 24;
    file[29] = 0;
    put32(30, 0);
    put32(46, 0);
    for (auto _ : state) benchmark::DoNotOptimize(device::DecodeBmp(file));
    state.SetItemsProcessed(state.iterations() * 240 * 320);
}
BENCHMARK(DecodeSkin);

}  // namespace
