// The window system on a whole device, from this thread joined to it: a pen
// event from injection to the window procedure, a full-screen repaint, and a
// line of text drawn on a window's DC.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/TempDevice.h"
#include "host/device.h"
#include "windows.h"
#include "wingdi.h"

namespace {

int penMessages = 0;

LRESULT CALLBACK BenchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            ++penMessages;
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            HBRUSH brush = CreateSolidBrush(RGB(0, 96, 160));
            FillRect(hdc, &ps.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// A device in a temporary folder, this thread joined to it (drawing on the
// machine's screen), and one full-screen window of the bench's class.
class BenchDevice {
  public:
    BenchDevice() {
        guest_ = device_->Join();
        WNDCLASSW cls{};
        cls.lpfnWndProc = &BenchProc;
        cls.lpszClassName = u"Bench";
        RegisterClassW(&cls);
        window_ = CreateWindowExW(0, u"Bench", u"Bench", WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                  nullptr, nullptr, nullptr);
        Drain();
    }
    ~BenchDevice() {
        DestroyWindow(window_);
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
    HWND window() const { return window_; }

  private:
    TempDevice device_{"gwesb"};
    std::unique_ptr<device::GuestBinding> guest_;
    HWND window_ = nullptr;
};

void BM_PenEventToWindowProcedure(benchmark::State& state) {
    BenchDevice bench;
    penMessages = 0;
    LONG x = 0;
    bench.device().PenDown(10, 10);
    for (auto _ : state) {
        bench.device().PenMove(10 + (x++ & 127), 100);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        DispatchMessageW(&msg);
    }
    bench.device().PenUp(10, 10);
    bench.Drain();
    state.counters["delivered"] = penMessages;
}
BENCHMARK(BM_PenEventToWindowProcedure);

void BM_FullScreenRepaint(benchmark::State& state) {
    BenchDevice bench;
    for (auto _ : state) {
        InvalidateRect(bench.window(), nullptr, FALSE);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        DispatchMessageW(&msg);
    }
    state.SetItemsProcessed(state.iterations() * 240 * 320);
}
BENCHMARK(BM_FullScreenRepaint);

// A line as the toolkit draws its labels: the system font, transparent.
const WCHAR kLine[] = u"Sign here, then tap Login to unlock";

void BM_TextLineExtTextOut(benchmark::State& state) {
    BenchDevice bench;
    HDC hdc = GetDC(bench.window());
    SetBkMode(hdc, TRANSPARENT);
    const int length = static_cast<int>(sizeof kLine / sizeof kLine[0]) - 1;
    for (auto _ : state) {
        ExtTextOutW(hdc, 4, 100, 0, nullptr, kLine, length, nullptr);
    }
    ReleaseDC(bench.window(), hdc);
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_TextLineExtTextOut);

void BM_TextLineDrawText(benchmark::State& state) {
    BenchDevice bench;
    HDC hdc = GetDC(bench.window());
    SetBkMode(hdc, TRANSPARENT);
    RECT rect{0, 100, 240, 120};
    for (auto _ : state) {
        DrawTextW(hdc, kLine, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ReleaseDC(bench.window(), hdc);
    state.SetItemsProcessed(state.iterations() * (sizeof kLine / sizeof kLine[0] - 1));
}
BENCHMARK(BM_TextLineDrawText);

}  // namespace
