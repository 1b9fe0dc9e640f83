/*
 * These tests check the WindowTree on its own, without the window system. Windows are built as
 * plain values, added to get ids, and then checked for z-order, hit testing, visible regions and
 * teardown order. Child rects are relative to the parent's client origin, as the coordinate checks
 * show.
 */
#include "gwes/window_tree.h"

#include <gtest/gtest.h>

namespace device {
namespace {

Window TopLevel(RECT rect, bool topmost = false) {
    Window w;
    w.style = WS_VISIBLE;
    // The topmost flag sets WS_EX_TOPMOST, which Add uses to place the window in the topmost band.
    w.exStyle = topmost ? WS_EX_TOPMOST : 0;
    w.rect = rect;
    return w;
}

Window Child(WindowId parent, RECT rect) {
    Window w;
    w.style = WS_CHILD | WS_VISIBLE;
    w.parent = parent;
    w.rect = rect;
    return w;
}

TEST(WindowTree, TopmostWindowsStayAboveWindowsBroughtForward) {
    WindowTree tree;
    // TopLevel lists windows front to back. `app` is added later but stays behind the topmost
    // `lock`.
    WindowId lock = tree.Add(TopLevel(RECT{0, 0, 240, 320}, true));
    WindowId app = tree.Add(TopLevel(RECT{0, 26, 240, 320}));
    EXPECT_EQ(tree.TopLevel(), (std::vector<WindowId>{lock, app}));
    tree.PlaceInZOrder(app, HWND_TOP);
    EXPECT_EQ(tree.TopLevel().front(), lock);
    // A new topmost window goes to the front of the topmost band.
    WindowId second = tree.Add(TopLevel(RECT{0, 0, 10, 10}, true));
    EXPECT_EQ(tree.TopLevel(), (std::vector<WindowId>{second, lock, app}));
    // HWND_NOTOPMOST moves `second` to the front of the ordinary band, just behind `lock`.
    tree.PlaceInZOrder(second, HWND_NOTOPMOST);
    EXPECT_EQ(tree.TopLevel(), (std::vector<WindowId>{lock, second, app}));
    tree.PlaceInZOrder(app, HWND_TOPMOST);
    EXPECT_EQ(tree.TopLevel(), (std::vector<WindowId>{app, lock, second}));
    // HWND_BOTTOM keeps `app` in the topmost band, at its back: still above `second`.
    tree.PlaceInZOrder(app, HWND_BOTTOM);
    EXPECT_EQ(tree.TopLevel(), (std::vector<WindowId>{lock, app, second}));
}

TEST(WindowTree, HitTestFindsTheDeepestShownWindow) {
    WindowTree tree;
    WindowId main = tree.Add(TopLevel(RECT{0, 0, 240, 320}));
    WindowId pad = tree.Add(Child(main, RECT{7, 174, 233, 290}));
    WindowId button = tree.Add(Child(pad, RECT{10, 10, 30, 30}));
    EXPECT_EQ(tree.HitTest(100, 100), main);
    EXPECT_EQ(tree.HitTest(7, 174), pad);
    EXPECT_EQ(tree.HitTest(17, 184), button);
    // The button spans screen 17..37, so 37 lies just outside it.
    EXPECT_EQ(tree.HitTest(37, 204), pad);  // right and bottom edges are outside
    tree.Find(button)->style &= ~static_cast<DWORD>(WS_VISIBLE);
    EXPECT_EQ(tree.HitTest(17, 184), pad);
    // The origin is 7+10 and 174+10, and it is still computed while the button is hidden.
    EXPECT_EQ(tree.ClientOrigin(button).x, 17);
    EXPECT_EQ(tree.ClientOrigin(button).y, 184);
}

TEST(WindowTree, VisibleRegionLosesChildrenSiblingsAboveAndWhatLiesOutsideTheParent) {
    WindowTree tree;
    WindowId main = tree.Add(TopLevel(RECT{0, 0, 100, 100}));
    WindowId low = tree.Add(Child(main, RECT{50, 50, 150, 150}));
    WindowId high = tree.Add(Child(main, RECT{60, 60, 70, 70}));
    WindowId inner = tree.Add(Child(low, RECT{0, 0, 5, 5}));
    WindowId cover = tree.Add(TopLevel(RECT{0, 0, 10, 10}));

    // `low` is clipped to main's 100×100, giving 50×50. It then loses its sibling above (10×10)
    // and its child (5×5).
    EXPECT_EQ(tree.VisibleRegion(low).Area(), 50 * 50 - 100 - 25);
    EXPECT_FALSE(tree.VisibleRegion(low).Contains(52, 52));
    EXPECT_FALSE(tree.VisibleRegion(low).Contains(65, 65));
    EXPECT_EQ(tree.VisibleRegion(inner).Area(), 25);
    // `main` loses its child's clipped 2500 pixels and the 100 covered by `cover`.
    EXPECT_EQ(tree.VisibleRegion(main).Area(), 100 * 100 - 50 * 50 - 100);
    EXPECT_EQ(tree.VisibleRegion(high).Area(), 100);
    EXPECT_EQ(tree.DesktopRegion().Area(), 240 * 320 - 100 * 100);

    tree.Find(main)->style &= ~static_cast<DWORD>(WS_VISIBLE);
    EXPECT_TRUE(tree.VisibleRegion(inner).Empty());
    EXPECT_FALSE(tree.IsShown(inner));
    // With `main` hidden, only `cover` hides part of the desktop.
    EXPECT_EQ(tree.DesktopRegion().Area(), 240 * 320 - 100);
    EXPECT_TRUE(tree.IsShown(cover));
}

TEST(WindowTree, SubtreeListsChildrenBeforeParents) {
    WindowTree tree;
    WindowId main = tree.Add(TopLevel(RECT{0, 0, 100, 100}));
    WindowId a = tree.Add(Child(main, RECT{0, 0, 1, 1}));
    WindowId b = tree.Add(Child(a, RECT{0, 0, 1, 1}));
    std::vector<WindowId> order = tree.SubtreeChildrenFirst(main);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.front(), b);
    EXPECT_EQ(order.back(), main);
    EXPECT_EQ(tree.TopLevelAncestor(b), main);
}

}  // namespace
}  // namespace device
