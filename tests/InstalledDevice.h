// A fresh device in a temporary folder with the product's package tree
// installed, on the manual clock, with the pen, screen, registry and log
// helpers that the programs' tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/device.h"
#include "windows.h"

namespace product_test {

class InstalledDevice : public testing::Test {
  protected:
    // `packageTree` is the build's package tree; its files land at the same
    // paths under the device's root.
    explicit InstalledDevice(const std::filesystem::path& packageTree);
    ~InstalledDevice() override;

    // Values of the product key, before a program starts.
    void SetNumber(const char16_t* name, DWORD value);
    void SetText(const char16_t* name, std::u16string_view text);
    // Records the digest of the device file at `devicePath` as the product
    // key's value `name`, as the setup hook and InkConfig record the files
    // the lock trusts.
    void RecordDigest(const char16_t* name, std::u16string_view devicePath);
    // A number of the product key, or none.
    std::optional<DWORD> Number(const char16_t* name);
    // Starts the program at `path` and runs the device until idle; its
    // process id.
    DWORD StartProgram(std::u16string_view path);
    void Tap(POINT at);
    // Lines of the event log that contain `text`.
    int LogCount(const std::string& text) const;
    bool Ended(DWORD process, int code) const;
    // The screen pixel at (x, y).
    COLORREF Pixel(int x, int y);
    // The screen pixels of `area`, row by row.
    std::vector<COLORREF> Area(RECT area);
    // The points that `text`, drawn in black with the programs' label helper
    // at (x, y), covers fully: where the screen must be black if a program
    // drew that text there.
    std::vector<POINT> InkOfText(LPCWSTR text, int x, int y);
    // True when every point of `ink` has `colour` on the screen.
    bool ScreenShows(const std::vector<POINT>& ink, COLORREF colour = RGB(0, 0, 0));

    std::filesystem::path folder;
    std::unique_ptr<device::Device> device;
};

}  // namespace product_test
