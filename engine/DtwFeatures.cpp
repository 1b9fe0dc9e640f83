#include "engine/DtwFeatures.h"

#include <algorithm>

namespace {

// Wrapped coordinates (a pen beyond the pad's edge reads as 65535) stay far
// from the 64-bit limits of the sums below.
constexpr int32_t kFeatureLimit = 1 << 20;
// Unit vectors are held at this scale before normalisation.
constexpr int32_t kDirectionScale = 1024;

int32_t Clamp(int64_t value, int32_t limit) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, -limit, limit));
}

}  // namespace

int64_t IntegerSqrt(int64_t value) {
    if (value <= 0) {
        return 0;
    }
    // Bit by bit from the highest even power of two: exact and branch-light.
    auto rest = static_cast<uint64_t>(value);
    uint64_t root = 0;
    uint64_t bit = uint64_t{1} << 62;
    while (bit > rest) {
        bit >>= 2;
    }
    while (bit != 0) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<int64_t>(root);
}

void ExtractDtwFeatures(const SignatureSample& sample, DtwSample& out,
                        const DtwFeatureOptions& options) {
    out.count = 0;
    out.duration = 0;
    const int32_t n = sample.pointCount;
    if (n < kDtwMinPoints) {
        return;
    }
    const int32_t cap = std::clamp(options.maxPoints, kDtwMinPoints, kDtwMaxPoints);
    const int32_t step = (n + cap - 1) / cap;
    const int32_t count = (n + step - 1) / step;
    out.count = count;
    out.duration = std::max(0, sample.points[n - 1].t);

    int32_t x[kDtwMaxPoints];
    int32_t y[kDtwMaxPoints];
    for (int32_t i = 0; i < count; ++i) {
        const PenPoint& p = sample.points[i * step];
        x[i] = Clamp(p.x, kFeatureLimit);
        y[i] = Clamp(p.y, kFeatureLimit);
    }

    int32_t raw[kDtwFeatures][kDtwMaxPoints] = {};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t before = std::max(i - 2, 0);
        const int32_t after = std::min(i + 2, count - 1);
        const int32_t vx = x[after] - x[before];
        const int32_t vy = y[after] - y[before];
        raw[0][i] = x[i];
        raw[1][i] = y[i];
        if (options.features == DtwFeatureSet::Position) {
            continue;
        }
        raw[2][i] = vx;
        raw[3][i] = vy;
        if (options.features == DtwFeatureSet::PositionVelocity) {
            continue;
        }
        // A pause has no direction: it reads as none rather than a guess.
        // The root is taken of the square scaled by 2^20 (the length in
        // 1/1024 pixel): a step of a few pixels would otherwise lose a fifth
        // of its direction to the root's rounding.
        const int64_t square = int64_t{vx} * vx + int64_t{vy} * vy;
        const int shift = square < (int64_t{1} << 40) ? 10 : 0;
        const int64_t length = IntegerSqrt(square << (2 * shift));
        if (length > 0) {
            raw[4][i] = static_cast<int32_t>((int64_t{vx} << shift) * kDirectionScale / length);
            raw[5][i] = static_cast<int32_t>((int64_t{vy} << shift) * kDirectionScale / length);
        }
    }

    for (int32_t f = 0; f < kDtwFeatures; ++f) {
        const int32_t* values = raw[f];
        if (!options.zNormalise) {
            const int32_t divisor = f >= 4 ? kDirectionScale / kDtwUnit : 1;
            for (int32_t i = 0; i < count; ++i) {
                out.values[i][f] = static_cast<int16_t>(Clamp(values[i] / divisor, INT16_MAX));
            }
            continue;
        }
        // (v - mean) / sd = (n v - S) / sqrt(n Q - S^2), with S and Q the sum
        // and the sum of squares: exact in integers but for the root.
        int64_t sum = 0;
        int64_t squares = 0;
        for (int32_t i = 0; i < count; ++i) {
            sum += values[i];
            squares += int64_t{values[i]} * values[i];
        }
        const int64_t spread = IntegerSqrt(count * squares - sum * sum);
        for (int32_t i = 0; i < count; ++i) {
            const int64_t z =
                spread == 0 ? 0 : (count * int64_t{values[i]} - sum) * kDtwUnit / spread;
            out.values[i][f] = static_cast<int16_t>(Clamp(z, INT16_MAX));
        }
    }
}
