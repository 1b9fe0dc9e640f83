/*
 * Tests the two walk measures: WarpDirection compares points by direction only and WarpDistance by
 * x, y and t, each walking greedily from the first pair to the last and returning the root of the
 * summed squared costs divided by the number of steps including the start. Directions builds
 * points that carry only a direction.
 */
#include "engine/Warp.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<PenPoint> Directions(std::vector<double> directions) {
    std::vector<PenPoint> points;
    for (double d : directions) {
        points.push_back(PenPoint{d, 0, 0, 0});
    }
    return points;
}

struct DirectionCase {
    const char* name;
    std::vector<double> a, b;
    double expected;
};

// Each case is built so that the path the walk takes shows in the result.
TEST(WarpTest, StepChoiceFollowsStrictComparisonsAndTiesGoDiagonal) {
    // All equal: two diagonal steps with a difference of one give sqrt(2) over 3 cells; a single
    // point or an empty side gives 0.
    const DirectionCase cases[] = {
        {"all equal: diagonal all the way, iterations = steps + 1",
         {0, 0, 0},
         {1, 1, 1},
         std::sqrt(2.0) / 3},
        {"c1 = c3 < c2: the dearer diagonal", {0, 1}, {0, -1}, 2.0 / 2},
        {"c1 = c2 < c3: diagonal", {0, 1, 1}, {0, 2}, 1.0 / 2},
        {"c1 strictly smallest: along a", {0, 0}, {0, 1}, 0.0},
        {"c3 strictly smallest: along b", {0, 1}, {0, 0}, 0.0},
        {"no wrap at +-pi", {0, 3.1}, {0, -3.1}, std::sqrt(6.2 * 6.2) / 2},
        {"identical sequences", {0, 0.5, -1, 3, 2}, {0, 0.5, -1, 3, 2}, 0.0},
        {"one point", {0}, {0, 1, 2}, 0.0},
        {"empty", {}, {0, 1}, 0.0},
    };
    for (const auto& c : cases) {
        const auto a = Directions(c.a);
        const auto b = Directions(c.b);
        EXPECT_DOUBLE_EQ(WarpDirection(a, b), c.expected) << c.name;
        // Swapping the sequences must give the same result, whatever the tie rules.
        EXPECT_EQ(WarpDirection(a, b), WarpDirection(b, a)) << c.name << " (swapped)";
    }
}

TEST(WarpTest, DistanceWeighsTimeOneTenthOfPosition) {
    // c1 = 100 + 10000/100 = 200, c2 = 9 + 16 + 2500/100 = 50, c3 = 169 + 16 + 225 = 410.
    const std::vector<PenPoint> a = {{0, 0, 0, 0}, {0, 10, 0, 100}};
    const std::vector<PenPoint> b = {{0, 0, 0, 0}, {0, 13, 4, 150}};
    // The diagonal, 50, is cheapest, so the walk takes it: sqrt(50) over 2 cells.
    EXPECT_DOUBLE_EQ(WarpDistance(a, b), std::sqrt(50.0) / 2);
    EXPECT_EQ(WarpDistance(a, b), WarpDistance(b, a));
}

TEST(WarpTest, DistanceTakesDifferencesIn32Bits) {
    // INT32_MIN - INT32_MAX wraps to 1, so the diagonal costs 1.
    const std::vector<PenPoint> a = {{0, 0, 0, 0}, {0, INT32_MAX, 0, 0}};
    const std::vector<PenPoint> b = {{0, 0, 0, 0}, {0, INT32_MIN, 0, 0}};
    // One diagonal step costing 1 gives sqrt(1) / 2 = 0.5.
    EXPECT_DOUBLE_EQ(WarpDistance(a, b), 0.5);
}

TEST(WarpTest, DistanceIgnoresDirectionAndDirectionIgnoresPosition) {
    const std::vector<PenPoint> a = {{0, 0, 0, 0}, {1.0, 5, 5, 50}, {2.0, 9, 9, 90}};
    const std::vector<PenPoint> b = {{0, 0, 0, 0}, {-1.0, 5, 5, 50}, {-2.0, 9, 9, 90}};
    // Same positions and times with opposite directions: distance is zero and direction is not.
    EXPECT_EQ(WarpDistance(a, b), 0.0);
    EXPECT_GT(WarpDirection(a, b), 0.0);
    const std::vector<PenPoint> c = {{0, 0, 0, 0}, {1.0, 50, 5, 50}, {2.0, 90, 9, 90}};
    EXPECT_EQ(WarpDirection(a, c), 0.0);
    EXPECT_GT(WarpDistance(a, c), 0.0);
}

}  // namespace
