// A device's drawing side bound to the test thread, with helpers to draw on a
// small memory bitmap and look at the result.
#pragma once

#include <gtest/gtest.h>

#include "gdi/current_gdi.h"
#include "gdi/gdi.h"
#include "golden_image.h"
#include "wingdi.h"

namespace device::testing {

// The drawing tests' reference pictures.
inline const GoldenFolders kGdiGolden{GDI_GOLDEN_DIR, GDI_FAILURE_DIR};

class GdiTest : public ::testing::Test {
  protected:
    // A memory DC over a new width x height bitmap filled with `background`.
    HDC MakeCanvas(int width, int height, COLORREF background = RGB(255, 255, 255));
    // The pixels of the bitmap selected into `dc`.
    const Surface& PixelsOf(HDC dc);

    void TearDown() override;

    Gdi gdi_;
    GdiBinding binding_{gdi_};

  private:
    struct Made {
        HDC dc;
        HBITMAP bitmap;
        HGDIOBJ previous;
    };
    std::vector<Made> made_;
};

}  // namespace device::testing
