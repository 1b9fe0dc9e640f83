// Cost of the signature engine's hot paths: the warping walk, a whole
// verification of 1024-point samples, and the template text.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "Direction.h"
#include "SampleSet.h"
#include "SignatureEngine.h"
#include "TemplateText.h"
#include "Warp.h"

namespace {

class NullSink : public CaptureSink {
  public:
    uint32_t TickCount() override { return 0; }
    void DrawInk(PenKind, int32_t, int32_t, int32_t, int32_t) override {}
    void SignBegin(int32_t) override {}
    void EnrolmentComplete(bool) override {}
    void Repaint() override {}
};

// A signature-like loop path whose shape and pace vary with `variant`.
void Fill(SignatureSample& sample, int32_t count, int variant) {
    sample.pointCount = count;
    sample.strokeCount = 4;
    const double wobble = 0.05 * variant;
    for (int32_t i = 0; i < count; ++i) {
        const double s = i * (1.0 + wobble) / 12.0;
        sample.points[i] =
            PenPoint{0.0, static_cast<int32_t>(std::lround(i * 0.2 + 25 * std::sin(s))),
                     static_cast<int32_t>(std::lround(30 * std::sin(2.1 * s + wobble))),
                     i * 10 + (i * variant) % 7};
    }
    sample.points[0] = PenPoint{};
    ComputeSampleDirections(sample);
}

void BM_WarpDistance(benchmark::State& state) {
    SampleSet set;
    const auto n = static_cast<int32_t>(state.range(0));
    Fill(set[0], n, 0);
    Fill(set[1], n, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WarpDistance(set[0].Points(), set[1].Points()));
    }
    state.SetItemsProcessed(state.iterations() * n);  // ~ one step per point
}
BENCHMARK(BM_WarpDistance)->Arg(100)->Arg(512)->Arg(1024);

void BM_WarpDirection(benchmark::State& state) {
    SampleSet set;
    const auto n = static_cast<int32_t>(state.range(0));
    Fill(set[0], n, 0);
    Fill(set[1], n, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WarpDirection(set[0].Points(), set[1].Points()));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WarpDirection)->Arg(100)->Arg(512)->Arg(1024);

// Six walks over 1024-point samples and the decision.
void BM_Verify1024(benchmark::State& state) {
    NullSink sink;
    SignatureEngine engine(sink);
    SampleSet& set = engine.Samples();
    for (int slot = 0; slot < SampleSet::kSlots; ++slot) {
        Fill(set[slot], kSampleCapacity, slot);
    }
    engine.EnrolmentStats(false);
    for (auto _ : state) {
        // Verify empties the probe; its points stay in the buffer.
        set[SampleSet::kProbe].pointCount = kSampleCapacity;
        benchmark::DoNotOptimize(engine.Verify(kLevelMiddle));
    }
}
BENCHMARK(BM_Verify1024);

void FillTemplate(SampleSet& set) {
    for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
        Fill(set[slot], kSampleCapacity, slot);
    }
}

void BM_FormatTemplate(benchmark::State& state) {
    SampleSet set;
    FillTemplate(set);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatTemplate(set));
    }
}
BENCHMARK(BM_FormatTemplate);

void BM_ParseTemplate(benchmark::State& state) {
    SampleSet set;
    FillTemplate(set);
    const std::string text = FormatTemplate(set);
    SampleSet read;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseTemplate(text, read).Ok());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseTemplate);

}  // namespace
