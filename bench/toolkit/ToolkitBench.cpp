// The configuration program's signature pad on a whole device, from this
// thread joined to it as the program: a full paint of the pad over a skin,
// and one pen event from injection to the ink on the screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/window/SignRecognizer.h"
#include "bench/common/TempDevice.h"
#include "host/device.h"
#include "windows.h"

namespace {

LRESULT CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A device in a temporary folder, this thread joined to it, a full-screen
// page with a 240 x 320 skin, and the pad on it.
class PadBench {
  public:
    PadBench() {
        guest_ = device_->Join();
        WNDCLASSW cls{};
        cls.lpfnWndProc = &PageProc;
        cls.lpszClassName = u"Pad Bench";
        RegisterClassW(&cls);
        page_ = CreateWindowExW(0, u"Pad Bench", u"Pad Bench", WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                nullptr, nullptr, nullptr);
        HDC dc = GetDC(page_);
        skin_ = CreateCompatibleBitmap(dc, 240, 320);
        ReleaseDC(page_, dc);
        pad_ = std::make_unique<SignRecognizer>(u"Sign Reconizer", WS_CHILD | WS_VISIBLE, page_,
                                                nullptr);
        pad_->SetBackground(skin_);
        pad_->Create(TRUE, nullptr);
        Drain();
    }
    ~PadBench() {
        pad_.reset();
        DeleteObject(skin_);
        DestroyWindow(page_);
        guest_.reset();
    }

    // Handles every message waiting now.
    void Drain() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }

    device::Device& device() { return *device_; }
    SignRecognizer& pad() { return *pad_; }

  private:
    TempDevice device_{"padb"};
    std::unique_ptr<device::GuestBinding> guest_;
    HWND page_ = nullptr;
    HBITMAP skin_ = nullptr;
    std::unique_ptr<SignRecognizer> pad_;
};

// Invalidate, WM_PAINT, the skin's area copied and the two enrolling prompts drawn.
void BM_PadFullPaint(benchmark::State& state) {
    PadBench bench;
    for (auto _ : state) {
        InvalidateRect(bench.pad().Window(), nullptr, FALSE);
        bench.Drain();
    }
}
BENCHMARK(BM_PadFullPaint);

// A pen move injected on the pad, its message dispatched, the point recorded
// and its line drawn. The sample is emptied before it fills up.
void BM_PadPenEventToInk(benchmark::State& state) {
    PadBench bench;
    // The pad sits at (6, 99), 228 x 122.
    bench.device().PenDown(20, 150);
    bench.Drain();
    int x = 0;
    int points = 1;
    for (auto _ : state) {
        const int step = x++;
        bench.device().PenMove(20 + (step & 127), 150 + (step & 1) * 8);
        bench.Drain();
        if (++points == 1000) {
            state.PauseTiming();
            bench.device().PenUp(20, 150);
            bench.Drain();
            bench.pad().ClearCurrentSample();
            bench.device().PenDown(20, 150);
            bench.Drain();
            points = 1;
            state.ResumeTiming();
        }
    }
    // The points of the sample in progress: proof that the events reached the
    // pad. A label, as the CSV table of scripts/bench wants the same columns
    // in every row.
    state.SetLabel(std::to_string(bench.pad().Samples()[0].pointCount) + " points");
    bench.device().PenUp(20, 150);
    bench.Drain();
}
BENCHMARK(BM_PadPenEventToInk);

}  // namespace
