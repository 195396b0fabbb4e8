// Where popups go: the balloon above or below the pointer with its stem pointing at it, the note
// and picture on the page (-1 centring), and every popup kept on the screen.
#include "text/popup_placement.h"

#include <gtest/gtest.h>

#include <climits>

namespace folvane {
namespace {

// Every placement uses an 800 x 600 screen. The page's corner sits at 100, 50.
constexpr Size kScreen{800, 600};
constexpr Rect kPage{100, 50, 740, 530};  // 640 x 480 on the screen

// The client is 100 x 50. A pointer at 400, 300 centres the balloon across (400 - 50 = 350) and
// stands it on the pointer (300 - 50 = 250). At 790 the balloon is pushed to 700, its centre is
// 750, and the stem moves 40 right of centre. At y 49 there is less than 50 above, so it hangs
// below.
TEST(PopupPlacement, BalloonFollowsThePointerAndTheScreenEdges) {
  struct Case {
    const char* name;
    Point pointer;
    Point topLeft;
    StemSide side;
    int stemOffset;
  };
  constexpr Size kClient{100, 50};
  const Case cases[] = {
      {"room above: stands on the pointer", {400, 300}, {350, 250}, StemSide::Bottom, 0},
      {"exactly the height above", {400, 50}, {350, 0}, StemSide::Bottom, 0},
      {"near the top: hangs below", {400, 49}, {350, 49}, StemSide::Top, 0},
      {"near the right edge: pushed left", {790, 300}, {700, 250}, StemSide::Bottom, 40},
      {"near the left edge: pushed right", {10, 300}, {0, 250}, StemSide::Bottom, -40},
      {"top right corner", {799, 0}, {700, 0}, StemSide::Top, 49},
      {"pointer below the screen", {400, 700}, {350, 550}, StemSide::Bottom, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BalloonPlacement placed = PlaceBalloon(c.pointer, kClient, kScreen);
    EXPECT_EQ(placed.topLeft, c.topLeft);
    EXPECT_EQ(placed.stemSide, c.side);
    EXPECT_EQ(placed.stemOffset, c.stemOffset);
  }
}

// Centring splits the page's spare room: (640 - 100) / 2 + 100 = 370 across, and (480 - 40) / 2 +
// 50 = 270 down. With a 101-wide client, 539 / 2 truncates to 269, giving 369.
TEST(PopupPlacement, NoteAndPictureOnThePage) {
  struct Case {
    const char* name;
    bool note;
    int32_t x, y;
    Size client;
    Point shown;  // after KeepOnScreen
  };
  const Case cases[] = {
      {"note centred", true, -1, -1, {100, 40}, {370, 270}},
      {"note centred, odd room truncated", true, -1, -1, {101, 41}, {369, 269}},
      {"note at a page point", true, 10, 20, {100, 40}, {110, 70}},
      {"note offset limited to the screen size, then kept on it",
       true,
       750,
       590,
       {100, 40},
       {700, 560}},
      {"note before the page's corner", true, -5, -7, {100, 40}, {100, 50}},
      {"note with a huge offset", true, INT32_MAX, INT32_MIN, {100, 40}, {700, 50}},
      {"picture centred across", false, -1, 10, {200, 100}, {320, 60}},
      {"picture before the page's corner stays there", false, -150, -2, {200, 100}, {-50, 48}},
      {"picture past the screen's edge is moved back", false, 700, 540, {200, 100}, {600, 500}},
      {"picture with a huge offset", false, INT32_MAX, 0, {200, 100}, {600, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Notes go through NotePosition, which also takes the screen, and pictures through
    // ImagePosition, which does not. Both results then pass through KeepOnScreen.
    const Point at = c.note ? NotePosition(c.x, c.y, c.client, kPage, kScreen)
                            : ImagePosition(c.x, c.y, c.client, kPage);
    EXPECT_EQ(KeepOnScreen(at, c.client, kScreen), c.shown);
  }
}

// Each dimension is clamped separately to between 1 and the screen's size, so the zero and
// negative case gives 1 x 1.
TEST(PopupPlacement, APopupIsNeverLargerThanTheScreen) {
  EXPECT_EQ(LimitToScreen({5000, 20}, kScreen), (Size{800, 20}));
  EXPECT_EQ(LimitToScreen({30, 90000}, kScreen), (Size{30, 600}));
  EXPECT_EQ(LimitToScreen({0, -3}, kScreen), (Size{1, 1}));
}

}  // namespace
}  // namespace folvane
