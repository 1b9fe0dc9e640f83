#include "engine/DtwComparison.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Above any reachable path cost (at most 2 x 256 steps of 6 x 65535), and
// still far from overflow when a step (at most 6 x 65535) is added to it.
constexpr int32_t kUnreachable = 0x3fffffff;

// Chosen on users 1-20 of the evaluation set (docs/accuracy.md): high for a
// low skilled-forgery rate, middle near the equal-error point, low for few
// refusals of the owner.
constexpr double kThresholds[3] = {0.467, 0.505, 0.555};

int32_t PointCost(const int16_t* a, const int16_t* b) {
    int32_t sum = 0;
    for (int32_t f = 0; f < kDtwFeatures; ++f) {
        sum += std::abs(a[f] - b[f]);
    }
    return sum;
}

}  // namespace

int64_t DtwCost(const DtwSample& a, const DtwSample& b, int32_t bandPercent, int64_t* cells) {
    const int32_t na = a.count;
    const int32_t nb = b.count;
    if (na <= 0 || nb <= 0) {
        return -1;
    }
    // The band follows the diagonal from the first pair to the last; it is
    // at least as wide as one row's step along b, so a path always exists.
    const int32_t longer = std::max(na, nb);
    const int32_t slope = (nb + na - 1) / na;
    const int32_t half = std::max({longer * bandPercent / 100, slope + 1, 1});

    // Each row is held one cell to the right, so that the cell left of the
    // band reads as unreachable without a test. The band only moves right:
    // a cell beyond a row's band has never held a cost, and stays
    // unreachable from the first fill.
    int32_t rows[2][kDtwMaxPoints + 1];
    std::fill(&rows[0][0], &rows[0][0] + 2 * (kDtwMaxPoints + 1), kUnreachable);
    int32_t* previous = rows[0];
    int32_t* row = rows[1];
    int32_t hi = 0;
    int64_t computed = 0;
    for (int32_t i = 0; i < na; ++i) {
        const int32_t centre = na == 1 ? 0 : static_cast<int32_t>(int64_t{i} * (nb - 1) / (na - 1));
        const int32_t lo = std::max(0, centre - half);
        hi = std::min(nb - 1, centre + half);
        const int16_t* probe = a.values[i];
        row[lo] = kUnreachable;
        int32_t j = lo;
        // The cell to the left stays in a register: the row's one chain of
        // dependent steps does not wait on memory.
        int32_t left = kUnreachable;
        if (i == 0) {
            left = PointCost(probe, b.values[0]);
            row[1] = left;
            j = 1;
        }
        for (; j <= hi; ++j) {
            const int32_t best = std::min(std::min(previous[j + 1], previous[j]), left);
            left = best + PointCost(probe, b.values[j]);
            row[j + 1] = left;
        }
        computed += hi - lo + 1;
        std::swap(previous, row);
    }
    if (cells != nullptr) {
        *cells += computed;
    }
    return hi == nb - 1 ? previous[nb] : -1;
}

double DtwDistance(const DtwSample& a, const DtwSample& b, int32_t bandPercent, int64_t* cells) {
    const int64_t cost = DtwCost(a, b, bandPercent, cells);
    if (cost < 0) {
        return -1.0;
    }
    return static_cast<double>(cost) / (kDtwUnit * static_cast<double>(a.count + b.count));
}

void PrepareDtwReferences(const SampleSet& samples, DtwReferences& references,
                          const DtwOptions& options) {
    references.ready = false;
    references.shortest = 0;
    double duration = 0;
    for (int slot = 0; slot < SampleSet::kEnrolled; ++slot) {
        ExtractDtwFeatures(samples[slot], references.samples[slot], options.features);
        if (references.samples[slot].count == 0) {
            return;
        }
        const int32_t points = samples[slot].pointCount;
        references.shortest = slot == 0 ? points : std::min(references.shortest, points);
        duration += references.samples[slot].duration;
    }
    references.duration = duration / SampleSet::kEnrolled;
    const DtwSample* s = references.samples;
    references.spread = (DtwDistance(s[0], s[1], options.bandPercent) +
                         DtwDistance(s[0], s[2], options.bandPercent) +
                         DtwDistance(s[1], s[2], options.bandPercent)) /
                        3.0;
    references.ready = true;
}

int32_t DtwMinProbePoints(const DtwReferences& references) {
    return std::max(kDtwMinPoints, references.shortest / 2);
}

double DtwScore(const DtwReferences& references, const DtwSample& probe, const DtwOptions& options,
                int64_t* cells) {
    if (!references.ready || probe.count == 0) {
        return HUGE_VAL;
    }
    double sum = 0;
    for (const DtwSample& reference : references.samples) {
        sum += DtwDistance(reference, probe, options.bandPercent, cells);
    }
    double score = sum / SampleSet::kEnrolled;
    if (options.divideBySpread) {
        score /= references.spread + options.spreadConstant;
    }
    // A copy traced slowly gives itself away by its pace; a zero duration
    // (a template of one instant) counts as one millisecond.
    const double ratio =
        std::max(1.0, static_cast<double>(probe.duration)) / std::max(1.0, references.duration);
    return score + options.durationWeight * std::abs(std::log(ratio));
}

double DtwThreshold(int32_t level) {
    // A stored level outside the three is taken as the strictest, never as
    // a looser one.
    return level >= 0 && level <= 2 ? kThresholds[level] : kThresholds[0];
}
