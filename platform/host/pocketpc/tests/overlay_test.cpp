// The window's notices over the body: a line too wide for the body goes on
// over a second line and keeps its first words, which a cut at its start
// lost ("...own.screenshots/screen-1.png" without "screenshot saved to").
#include "overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device_body.h"
#include "host/host_typeface.h"

namespace pocketpc {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// The notice band painted over a black body, from its first inked row down.
std::vector<std::vector<uint32_t>> InkedRows(const std::string& line) {
    std::vector<uint32_t> frame(size_t{DeviceBody::kWidth} * DeviceBody::kHeight, 0);
    PaintOverlay(frame, DeviceBody::kWidth, DeviceBody::kHeight, {line}, OverlayPlace::Bottom);
    std::vector<std::vector<uint32_t>> rows;
    for (int y = 0; y < DeviceBody::kHeight; ++y) {
        const auto begin = frame.begin() + static_cast<std::ptrdiff_t>(y) * DeviceBody::kWidth;
        std::vector<uint32_t> row(begin, begin + DeviceBody::kWidth);
        if (!rows.empty() || std::ranges::find(row, kWhite) != row.end()) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

TEST(OverlayTest, ANoticeTooWideKeepsItsFirstWordsOnALineOfTheirOwn) {
    if (!device::HostTypeface::Get().Ready()) {
        GTEST_SKIP() << "the device's typeface is not at hand";
    }
    const std::string words = "screenshot saved to";
    const std::string notice =
        words + " /home/someone/projects/inkseal/build/run/own.screenshots/screen-1.png";
    const auto alone = InkedRows(words);
    const auto wrapped = InkedRows(notice);
    const int lineHeight = device::HostTypeface::Get().LineHeight();
    ASSERT_FALSE(alone.empty());
    // Two lines of text where one would not do.
    EXPECT_GT(static_cast<int>(wrapped.size()), static_cast<int>(alone.size()) + lineHeight / 2);
    // The first line starts with the words as they are alone, not cut (its
    // upper half: the second line's tallest letters may reach into the
    // lower; as far as the words reach: more of the path may follow them).
    size_t wordsEnd = 0;
    for (const std::vector<uint32_t>& row : alone) {
        for (size_t x = 0; x < row.size(); ++x) {
            wordsEnd = row[x] == kWhite ? std::max(wordsEnd, x + 1) : wordsEnd;
        }
    }
    const auto wordsOf = [&](const std::vector<uint32_t>& row) {
        return std::vector<uint32_t>(row.begin(),
                                     row.begin() + static_cast<std::ptrdiff_t>(wordsEnd));
    };
    for (size_t y = 0; y < alone.size() && static_cast<int>(y) < lineHeight / 2; ++y) {
        EXPECT_EQ(wordsOf(wrapped[y]), wordsOf(alone[y])) << "row " << y << " of the first line";
    }
}

}  // namespace
}  // namespace pocketpc
