// Cost of the signature engine's hot paths: the warping walk, a whole
// verification of 1024-point samples, and the template text.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Direction.h"
#include "engine/DtwComparison.h"
#include "bench/engine/FloorWalk.h"
#include "engine/SampleSet.h"
#include "engine/SignatureEngine.h"
#include "engine/TemplateText.h"
#include "engine/Warp.h"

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

// A verification of four 1024-point samples: six walks and the decision.
// BM_VerifyFloor1024 runs the same six walks as plain loops; the ratio of the
// two, printed at the end of the run, is what the walk's form costs.
class VerifyFixture {
  public:
    VerifyFixture() : engine_(sink_) {
        SampleSet& set = engine_.Samples();
        for (int slot = 0; slot < SampleSet::kSlots; ++slot) {
            Fill(set[slot], kSampleCapacity, slot);
        }
        engine_.EnrolmentStats(false);
    }
    SignatureEngine& engine() { return engine_; }
    SampleSet& set() { return engine_.Samples(); }

  private:
    NullSink sink_;
    SignatureEngine engine_;
};

void BM_Verify1024(benchmark::State& state) {
    VerifyFixture fixture;
    SampleSet& set = fixture.set();
    for (auto _ : state) {
        // Verify empties the probe; its points stay in the buffer.
        set[SampleSet::kProbe].pointCount = kSampleCapacity;
        benchmark::DoNotOptimize(fixture.engine().Verify(kLevelMiddle));
    }
}
BENCHMARK(BM_Verify1024);

// The elastic comparison's Verify on the same four samples: the probe's
// features, three banded warps and the score. Reports the warping cells one
// verification computes.
void BM_VerifyElastic1024(benchmark::State& state) {
    VerifyFixture fixture;
    SampleSet& set = fixture.set();
    SignatureEngine& engine = fixture.engine();
    engine.comparison = kComparisonDtw;
    DtwReferences references;
    PrepareDtwReferences(set, references);
    DtwSample probe;
    ExtractDtwFeatures(set[SampleSet::kProbe], probe);
    int64_t cells = 0;
    DtwScore(references, probe, {}, &cells);
    for (auto _ : state) {
        set[SampleSet::kProbe].pointCount = kSampleCapacity;
        benchmark::DoNotOptimize(engine.Verify(kLevelMiddle));
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_VerifyElastic1024);

// One banded warp of two 256-point feature sequences, per cell.
void BM_DtwCost256(benchmark::State& state) {
    SampleSet set;
    Fill(set[0], kSampleCapacity, 0);
    Fill(set[1], kSampleCapacity, 1);
    DtwSample a;
    DtwSample b;
    ExtractDtwFeatures(set[0], a);
    ExtractDtwFeatures(set[1], b);
    int64_t cells = 0;
    DtwCost(a, b, DtwOptions{}.bandPercent, &cells);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DtwCost(a, b, DtwOptions{}.bandPercent));
    }
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_DtwCost256);

// The probe's features alone: 1024 points to 256, six features normalised.
void BM_DtwFeatures1024(benchmark::State& state) {
    SampleSet set;
    Fill(set[0], kSampleCapacity, 0);
    DtwSample features;
    for (auto _ : state) {
        ExtractDtwFeatures(set[0], features);
        benchmark::DoNotOptimize(features.count);
    }
}
BENCHMARK(BM_DtwFeatures1024);

void BM_VerifyFloor1024(benchmark::State& state) {
    VerifyFixture fixture;
    SampleSet& set = fixture.set();
    const auto probe = set[SampleSet::kProbe].Points();
    for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
        const auto enrolled = set[slot].Points();
        if (FloorDistanceWalk(enrolled, probe) != WarpDistance(enrolled, probe) ||
            FloorDirectionWalk(enrolled, probe) != WarpDirection(enrolled, probe)) {
            state.SkipWithError("the floor's walks differ from the engine's");
            return;
        }
    }
    for (auto _ : state) {
        for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
            const auto enrolled = set[slot].Points();
            benchmark::DoNotOptimize(FloorDistanceWalk(enrolled, probe));
            benchmark::DoNotOptimize(FloorDirectionWalk(enrolled, probe));
        }
    }
}
BENCHMARK(BM_VerifyFloor1024);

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

// The report the command line asks for (console, CSV, JSON), then the ratio
// of Verify to its floor (medians when the run repeats, CPU time) and the
// machine's load, which the ratio needs beside it to be read.
class RatioReporter : public benchmark::BenchmarkReporter {
  public:
    RatioReporter() : inner_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        inner_->ReportRuns(runs);
        for (const Run& run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") {
                continue;
            }
            Keep(run.run_name.function_name, run.GetAdjustedCPUTime(), aggregate);
        }
    }
    void Finalize() override {
        inner_->Finalize();
        const auto verify = cpu_.find("BM_Verify1024");
        const auto floor = cpu_.find("BM_VerifyFloor1024");
        if (verify == cpu_.end() || floor == cpu_.end() || floor->second.time <= 0) {
            return;
        }
        double load[1] = {0};
        std::printf("Verify / plain loop of the same six walks: %.2f",
                    verify->second.time / floor->second.time);
        if (getloadavg(load, 1) == 1) {
            std::printf(" (load average %.1f)", load[0]);
        }
        std::printf("\n");
        const auto elastic = cpu_.find("BM_VerifyElastic1024");
        if (elastic != cpu_.end() && verify->second.time > 0) {
            std::printf("elastic Verify / walk Verify, 1024-point samples: %.2f\n",
                        elastic->second.time / verify->second.time);
        }
    }

  private:
    struct Time {
        double time = 0;
        bool median = false;
    };
    void Keep(const std::string& name, double time, bool median) {
        Time& kept = cpu_[name];
        if (median || !kept.median) {
            kept = Time{time, median};
        }
    }
    std::unique_ptr<benchmark::BenchmarkReporter> inner_;
    std::map<std::string, Time> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
