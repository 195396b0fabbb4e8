// The windowless scroll bar: layout figures, steps, keys and mouse tracking.
#include "page/scroll_bar.h"

#include <gtest/gtest.h>

#include "tests/unit/platform/canvas_test_support.h"

namespace folvane {
namespace {

// A vertical bar 16 wide whose track (height - 32) has the given length.
TFolvaneScrollBar VerticalBar(int track, int max, int largeChange) {
  // The two 16-pixel arrow buttons take the 32 pixels beyond the track, so with top 10 and a track
  // of 200 the track runs from y 26 to 226.
  TFolvaneScrollBar bar;
  bar.SetKind(1);
  bar.SetLeft(100);
  bar.SetTop(10);
  bar.SetWidth(16);
  bar.SetHeight(track + 32);
  bar.SetMax(max);
  bar.SetLargeChange(largeChange);
  return bar;
}

// Track 200, Max 100 and LargeChange 10 give a thumb of 200 * 10 / 100 = 20, and position 45 puts
// it 45 * 180 / 90 = 90 into the track, 180 being the free track and 90 the position range. Track
// 100 with Max 1000 gives 0, raised to 16; track 10 gives 5, raised to 16 and then cut to the
// track's 10, so the track limit wins over the minimum.
TEST(ScrollBarLayout, ThumbLengthAndOffset) {
  struct Case {
    int track, max, largeChange, position;
    int thumb, offset, storedPosition;
  } cases[] = {
      {200, 100, 10, 45, 20, 90, 45},
      {200, 100, 10, 95, 20, 180, 90},  // kept within Max - LargeChange
      {200, 0, 10, 5, 200, 0, 0},       // no range: the thumb fills the track
      {100, 1000, 1, 0, 16, 0, 0},      // never shorter than the arrows
      {10, 100, 50, 0, 10, 0, 0},       // never longer than the track
      {200, 100, 10, -5, 20, 0, 0},
  };
  for (const Case& tc : cases) {
    TFolvaneScrollBar bar = VerticalBar(tc.track, tc.max, tc.largeChange);
    bar.SetPosition(tc.position);
    EXPECT_EQ(bar.ThumbLength(), tc.thumb) << tc.track << " " << tc.max;
    EXPECT_EQ(bar.ThumbOffset(), tc.offset) << tc.track << " " << tc.max;
    EXPECT_EQ(bar.Position(), tc.storedPosition);
  }
}

// Parts() holds, in order, the back arrow, the forward arrow, the thumb, the track before the
// thumb and the track after it; the thumb 90 into the track starts at 26 + 90 = 116.
TEST(ScrollBarLayout, PartsOfVerticalAndHorizontalBars) {
  TFolvaneScrollBar v = VerticalBar(200, 100, 10);
  v.SetPosition(45);
  const auto& p = v.Parts();
  EXPECT_EQ(p[0].Bounds(), (Rect{100, 10, 116, 26}));
  EXPECT_EQ(p[0].frameState, DFCS_SCROLLUP);
  EXPECT_EQ(p[1].Bounds(), (Rect{100, 226, 116, 242}));
  EXPECT_EQ(p[2].Bounds(), (Rect{100, 116, 116, 136}));
  EXPECT_EQ(p[2].frameType, DFC_BUTTON);
  EXPECT_EQ(p[3].Bounds(), (Rect{100, 26, 116, 116}));
  EXPECT_EQ(p[4].Bounds(), (Rect{100, 136, 116, 226}));

  // Without SetKind this bar lays out horizontally; track 100 and LargeChange 50 give a 50-long
  // thumb at position 0, so the track before it is empty.
  TFolvaneScrollBar h;
  h.SetLeft(0);
  h.SetTop(50);
  h.SetWidth(132);
  h.SetHeight(16);
  h.SetMax(100);
  h.SetLargeChange(50);
  const auto& q = h.Parts();
  EXPECT_EQ(q[0].frameState, DFCS_SCROLLLEFT);
  EXPECT_EQ(q[1].Bounds(), (Rect{116, 50, 132, 66}));
  EXPECT_EQ(q[2].Bounds(), (Rect{16, 50, 66, 66}));
  EXPECT_EQ(q[3].width, 0);
  EXPECT_EQ(q[4].Bounds(), (Rect{66, 50, 116, 66}));
}

// Steps move by a line of 8, by the page height 30 or to an end, clamped to 0 and Max -
// LargeChange = 90; Step returns whether the position changed and fires OnScroll once only then,
// with PreviousPosition still the start.
TEST(ScrollBarSteps, ActionsKeysAndLimits) {
  struct Case {
    int start, action;
    int position;
    bool changed;
  } cases[] = {
      {40, kScrollLineBack, 32, true},    {4, kScrollLineBack, 0, true},
      {0, kScrollLineBack, 0, false},     {40, kScrollLineForward, 48, true},
      {85, kScrollLineForward, 90, true}, {40, kScrollPageBack, 10, true},
      {40, kScrollPageForward, 70, true}, {80, kScrollPageForward, 90, true},
      {40, kScrollToStart, 0, true},      {40, kScrollToEnd, 90, true},
      {90, kScrollToEnd, 90, false},
  };
  QImage image = test::Filled(300, 300, 0);
  Canvas canvas(image);
  for (const Case& tc : cases) {
    TFolvaneScrollBar bar = VerticalBar(200, 100, 10);
    bar.SetPageHeight(30);
    // This pause callback returns at once, so stepping does not wait.
    bar.SetPause([](int) {});
    bar.SetPosition(tc.start);
    int calls = 0;
    bar.OnScroll = [&](TFolvaneScrollBar& sender) {
      ++calls;
      EXPECT_EQ(sender.PreviousPosition(), tc.start);
    };
    EXPECT_EQ(bar.Step(canvas, 0, 0, tc.action), tc.changed) << tc.start << " " << tc.action;
    EXPECT_EQ(bar.Position(), tc.position) << tc.start << " " << tc.action;
    EXPECT_EQ(calls, tc.changed ? 1 : 0);
  }
  struct KeyCase {
    int key, position;
  } keys[] = {{kVkPageUp, 20}, {kVkPageDown, 60}, {kVkHome, 0},  {kVkEnd, 90},
              {kVkUp, 32},     {kVkLeft, 32},     {kVkDown, 48}, {kVkRight, 48}};
  // With a page height of 20, both arrow key pairs move a vertical bar by the line of 8.
  for (const KeyCase& k : keys) {
    TFolvaneScrollBar bar = VerticalBar(200, 100, 10);
    bar.SetPageHeight(20);
    bar.SetPause([](int) {});
    bar.SetPosition(40);
    EXPECT_TRUE(bar.Key(canvas, 0, 0, k.key));
    EXPECT_EQ(bar.Position(), k.position) << k.key;
  }
  TFolvaneScrollBar bar = VerticalBar(200, 100, 10);
  // A key with no scrolling role is not handled.
  EXPECT_FALSE(bar.Key(canvas, 0, 0, 0x41));
}

TEST(ScrollBarMouse, HoldingThePageTrackStepsEvery150msUntilTheEnd) {
  QImage image = test::Filled(300, 300, 0);
  Canvas canvas(image);
  TFolvaneScrollBar bar = VerticalBar(200, 100, 10);
  bar.SetPageHeight(25);
  std::vector<int> pauses;
  bar.SetPause([&](int ms) { pauses.push_back(ms); });
  std::vector<int> positions;
  bar.OnScroll = [&](TFolvaneScrollBar& b) { positions.push_back(b.Position()); };
  // Offset (5, 7): the track after the thumb starts at surface y 7 + 10 + 16 + 20.
  ASSERT_TRUE(bar.MouseDown(canvas, 5, 7, 5 + 108, 7 + 150));
  // TrackedPart values in these tests are one more than the Parts() index: 5 is the track after
  // the thumb, 3 the thumb.
  EXPECT_EQ(bar.TrackedPart(), 5);
  // Each repeat steps by the page height 25 with a 150 ms pause; it goes on past the pointer,
  // since at position 75 the thumb already starts at surface y 7 + 10 + 16 + 150 = 183, and stops
  // at the clamp of 90.
  while (bar.Repeat(canvas)) {
  }
  EXPECT_FALSE(bar.MouseUp(canvas));
  EXPECT_EQ(positions, (std::vector<int>{25, 50, 75, 90}));
  EXPECT_EQ(pauses, (std::vector<int>{150, 150, 150, 150}));
  EXPECT_EQ(bar.Position(), 90);
  EXPECT_FALSE(bar.IsTracking());
  EXPECT_FALSE(bar.MouseDown(canvas, 5, 7, 5 + 99, 7 + 50));  // left of the bar
}

TEST(ScrollBarMouse, NonTrackingThumbDragNotifiesOnceOnRelease) {
  QImage image = test::Filled(300, 300, 0);
  Canvas canvas(image);
  for (bool tracking : {false, true}) {
    TFolvaneScrollBar bar = VerticalBar(200, 100, 10);
    bar.SetTracking(tracking);
    bar.SetPosition(45);  // thumb at track offset 90: surface y 10 + 16 + 90 = 116
    std::vector<std::pair<int, int>> calls;
    bar.OnScroll = [&](TFolvaneScrollBar& b) {
      calls.push_back({b.PreviousPosition(), b.Position()});
    };
    // The click at y 120 falls in the thumb at 116 to 136; each dragged pixel is worth 90 / 180 of
    // a unit, and y 500 is clamped at 90.
    ASSERT_TRUE(bar.MouseDown(canvas, 0, 0, 108, 120));
    EXPECT_EQ(bar.TrackedPart(), 3);
    bar.MouseMove(canvas, 108, 140);  // 20 pixels of the free 180 = 10 units
    EXPECT_EQ(bar.Position(), 55);
    bar.MouseMove(canvas, 108, 160);
    EXPECT_EQ(bar.Position(), 65);
    bar.MouseMove(canvas, 108, 500);
    EXPECT_EQ(bar.Position(), 90);
    bar.MouseUp(canvas);
    // With tracking each move notifies with the position before it; without, one notice on MouseUp
    // spans the whole drag.
    if (tracking)
      EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{45, 55}, {55, 65}, {65, 90}}));
    else
      EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{45, 90}}));
  }
}

TEST(ScrollBarDraw, ArrowsThumbAndCheckeredTracks) {
  QImage image = test::Filled(40, 120, 0x123456);
  Canvas canvas(image);
  TFolvaneScrollBar bar = VerticalBar(68, 100, 10);  // height 100
  bar.SetLeft(0);
  bar.SetTop(0);
  bar.Draw(canvas, 10, 10);
  // Drawn at offset (10, 10), the bar covers x 10 to 25 and y 10 to 109, so columns 9 and 26 keep
  // the fill.
  EXPECT_EQ(test::Px(image, 9, 50), 0x123456u);
  EXPECT_EQ(test::Px(image, 26, 50), 0x123456u);
  EXPECT_EQ(test::Px(image, 10, 10), 0xC0C0C0u);  // raised arrow button
  // Track pattern: the scroll-bar colour and white alternate like a checkerboard.
  uint32_t a = test::Px(image, 12, 60), b = test::Px(image, 13, 60);
  EXPECT_NE(a, b);
  EXPECT_TRUE((a == 0xC0C0C0u && b == 0xFFFFFFu) || (a == 0xFFFFFFu && b == 0xC0C0C0u));
  // The thumb, raised to the minimum 16, ends at y 42, so row 60 is in the track after it; the
  // next row shifts the pattern by one pixel.
  EXPECT_EQ(test::Px(image, 12, 61), b);
}

}  // namespace
}  // namespace folvane
