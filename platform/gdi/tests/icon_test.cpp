// Icons: choosing a size, stretching, alpha.
#include <memory>

#include "gdi/icon_painter.h"
#include "gdi/resource_pictures.h"
#include "gdi_fixture.h"
#include "golden_image.h"

namespace device::testing {
namespace {

// A square image: a ring of opaque `rim`, a half-transparent inside of
// `fill`, and a fully transparent centre.
IconImage Ring(int size, uint32_t rim, uint32_t fill) {
    IconImage image{size, size, std::vector<uint32_t>(static_cast<size_t>(size * size))};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // This is the distance to the nearest border: for size 16, pixel (3,3) has edge 3 and
            // pixel (8,8) has edge 7.
            const int edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
            uint32_t pixel = 0;
            // For size 16 the rim covers edges 0 to 1 (below 2) and the half-transparent fill
            // covers edges 2 to 3 (below 4). Everything nearer the centre stays 0, which is fully
            // transparent.
            if (edge < size / 8)
                pixel = 0xFF000000 | rim;
            else if (edge < size / 4)
                pixel = 0x80000000 | fill;
            image.pixels[static_cast<size_t>(y * size + x)] = pixel;
        }
    }
    return image;
}

class IconTest : public GdiTest {
  protected:
    // The icon's own size comes from the first image, so `images` must not be empty. The object
    // table is locked while the icon gets its handle.
    HICON MakeIcon(std::vector<IconImage> images) {
        auto icon = std::make_shared<Icon>();
        icon->images = std::move(images);
        icon->width = icon->images.front().width;
        icon->height = icon->images.front().height;
        std::lock_guard lock(gdi_.Mutex());
        return static_cast<HICON>(gdi_.Objects().Add(std::move(icon)));
    }
};

TEST_F(IconTest, TheBestSizeIsTheSmallestThatCovers) {
    Icon icon;
    icon.images = {Ring(16, 0, 0), Ring(32, 0, 0), Ring(48, 0, 0)};
    EXPECT_EQ(BestIconImage(icon, 16, 16).width, 16);
    // 15x15 is covered by 16. 17x10 needs a width of 17, which gives 32. 91 exceeds every image,
    // so the largest image, 48, is chosen.
    EXPECT_EQ(BestIconImage(icon, 15, 15).width, 16);
    EXPECT_EQ(BestIconImage(icon, 17, 10).width, 32);
    EXPECT_EQ(BestIconImage(icon, 91, 91).width, 48);
}

TEST_F(IconTest, AlphaShowsWhatIsBehind) {
    HDC dc = MakeCanvas(16, 16, RGB(0, 0, 255));
    HICON icon = MakeIcon({Ring(16, 0xFF0000, 0x00FF00)});
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    // Pixel (3,3) is in the fill at alpha 0x80: green rises to 128 and the blue background keeps
    // 127.
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 128, 127));  // half green over blue
    EXPECT_EQ(GetPixel(dc, 8, 8), RGB(0, 0, 255));    // transparent
    EXPECT_TRUE(DestroyIcon(icon));
    // A second destroy of the same handle fails, and the stale handle can no longer be drawn.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIconEx(dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
}

TEST_F(IconTest, IconsStretchToTheirBoxes) {
    HDC dc = MakeCanvas(96, 48, RGB(230, 230, 230));
    HICON icon = MakeIcon({Ring(16, 0x1B246F, 0xFF0000), Ring(32, 0x009900, 0x0000FF)});
    // A width and height of 0 draw the icon at its own size, which MakeIcon took from the first
    // image.
    DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);      // its own size: 16
    DrawIconEx(dc, 16, 0, icon, 24, 24, 0, nullptr, DI_NORMAL);   // from the 32 image
    DrawIconEx(dc, 40, 0, icon, 48, 30, 0, nullptr, DI_NORMAL);   // stretched wider
    DrawIconEx(dc, 0, 30, icon, 12, 12, 0, nullptr, DI_NORMAL);   // shrunk from 16
    DrawIconEx(dc, 88, 40, icon, 16, 16, 0, nullptr, DI_NORMAL);  // cut by the edge
    EXPECT_TRUE(MatchesGolden(PixelsOf(dc), kGdiGolden, "icons"));
    DestroyIcon(icon);
}

TEST_F(IconTest, ResourcePicturesBecomeIconsAndBitmaps) {
    // The top byte is alpha: 0x00FFFFFF is fully transparent white and 0x80FF0000 is
    // half-transparent red.
    const uint32_t small[4] = {0xFF112233, 0x00FFFFFF, 0x80FF0000, 0xFF000000};
    const uint32_t large[16] = {};
    const ResourceImage sizes[] = {{2, 2, small}, {4, 4, large}};
    // Zero sizes keep the first image's size of 2; the explicit 16 by 24 below overrides it.
    const std::shared_ptr<Icon> icon = IconFromImages(sizes, 0, 0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 2);
    ASSERT_EQ(icon->images.size(), 2u);
    EXPECT_EQ(icon->images[0].pixels, std::vector<uint32_t>(small, small + 4));
    EXPECT_EQ(IconFromImages(sizes, 16, 24)->height, 24);
    // An empty list gives no icon, and so does an image with a zero dimension.
    EXPECT_EQ(IconFromImages({}, 0, 0), nullptr);
    const ResourceImage empty[] = {{0, 4, small}};
    EXPECT_EQ(IconFromImages(empty, 0, 0), nullptr);

    const std::shared_ptr<Bitmap> bitmap = BitmapFromImage(&sizes[0]);
    ASSERT_NE(bitmap, nullptr);
    // The bitmap drops the alpha byte but keeps every colour, including the fully transparent
    // pixel's white.
    EXPECT_EQ(bitmap->surface.Pixels(),
              (std::vector<uint32_t>{0x112233, 0xFFFFFF, 0xFF0000, 0x000000}));
    EXPECT_EQ(BitmapFromImage(nullptr), nullptr);
}

TEST_F(IconTest, ResourcesAModuleDoesNotHoldLoadAsNothing) {
    // Each loader is given a null module, and numeric and named ids alike come back null.
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(107)), nullptr);
    EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCEW(164), IMAGE_ICON, 236, 120, 0), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(136)), nullptr);
    EXPECT_EQ(LoadIconW(nullptr, u"named"), nullptr);
    EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCEW(1), IMAGE_CURSOR, 0, 0, 0), nullptr);
}

}  // namespace
}  // namespace device::testing
