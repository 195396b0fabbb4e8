// Every effect at the fastest, a middle and the slowest speed on pages of several shapes: the new
// page ends on screen exactly, nothing outside the page changes, every change is presented before
// its wait, and the waits are the ones the effect's geometry gives. 19 x 9 is where a split's band
// stops one pixel short of the far edge (half the size a multiple of the step, the size odd).
#include <gtest/gtest.h>

#include <string>

#include "transition_test_support.h"

namespace folvane {
namespace {

using test::ExpectedWaits;
using test::kOldPage;
using test::kOutside;
using test::NewPage;
using test::RecordingWaiter;

struct PageShape {
  int width, height;
};

// A surface with a margin around the page, so that drawing outside the page would show.
struct Screen {
  static constexpr int kLeft = 13, kTop = 7;
  Screen(int width, int height)
      : image(width + kLeft + 17, height + kTop + 11, QImage::Format_RGB32),
        page(Rect::FromSize(kLeft, kTop, width, height)) {
    image.fill(kOutside);
    Canvas(image).FillRect(page, Brush::Solid(kWhite));
  }
  QImage image;
  Rect page;
};

// Where the surface differs from the new page inside the page or from kOutside around it.
std::string FirstDifference(const Screen& screen, const QImage& newPage) {
  for (int y = 0; y < screen.image.height(); ++y)
    for (int x = 0; x < screen.image.width(); ++x) {
      const QRgb want = screen.page.Contains(x, y)
                            ? newPage.pixel(x - screen.page.left, y - screen.page.top)
                            : kOutside;
      if (screen.image.pixel(x, y) != want)
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return "";
}

TEST(TransitionEffects, EndWithTheNewPageAfterTheWaitsTheirGeometryGives) {
  const PageShape shapes[] = {{640, 480}, {1, 1}, {7, 5}, {500, 3}, {3, 500}, {19, 9}};
  for (const PageShape& shape : shapes)
    for (int effect = 1; effect <= kTransitionEffectCount; ++effect)
      for (int speed : {0, 5, 10}) {
        SCOPED_TRACE(std::string(kTransitionEffectNames[effect]) + " speed " +
                     std::to_string(speed) + " on " + std::to_string(shape.width) + "x" +
                     std::to_string(shape.height));
        Screen screen(shape.width, shape.height);
        const QImage newPage = NewPage(shape.width, shape.height);
        Canvas surface(screen.image);
        // Checking the presents compares whole surfaces at every step: small pages only.
        const bool small = shape.width * shape.height <= 1500;
        RecordingWaiter waiter(small ? &screen.image : nullptr);
        ASSERT_TRUE(RunTransition(surface, screen.page, newPage, speed, effect, waiter));
        waiter.Finish();
        EXPECT_EQ(FirstDifference(screen, newPage), "");
        EXPECT_EQ(waiter.waits, ExpectedWaits(effect, speed, shape.width, shape.height));
      }
}

// Worked by hand on a 640 x 480 page.
TEST(TransitionEffects, StepCountsWorkedByHand) {
  struct Case {
    int effect, speed;
    size_t waits;
    int ms;
  } cases[] = {
      {13, 0, 59, 1},     // 640 / 11 = 58 strips and a 2-pixel one
      {13, 10, 640, 11},  // 1-pixel strips
      {6, 0, 18, 0},      // v 14, h 640 div (480 div 14) = 18: 240 / 14 and 320 / 18 round up to 18
      {7, 10, 64, 10},    // v 4, h 640 div 120 = 5: the hole's 640 pixels close 10 a step
      {10, 5, 54, 30},    // d = 5 div 2 + 4 = 6: 320 / 6 rounds up to 54
      {4, 0, 35, 3},      // 480 / 14 rounds up to 35, one more millisecond than the other slides
      {1, 7, 8, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("effect " + std::to_string(c.effect) + " speed " + std::to_string(c.speed));
    QImage screen(640, 480, QImage::Format_RGB32);
    Canvas surface(screen);
    RecordingWaiter waiter;
    RunTransition(surface, {0, 0, 640, 480}, NewPage(640, 480), c.speed, c.effect, waiter);
    EXPECT_EQ(waiter.waits, std::vector<int>(c.waits, c.ms));
  }
}

TEST(TransitionEffects, WipeRightShowsStripsFromTheLeftEdge) {
  QImage screen(640, 480, QImage::Format_RGB32);
  Canvas surface(screen);
  RecordingWaiter fastest, slowest;
  RunTransition(surface, {0, 0, 640, 480}, NewPage(640, 480), 0, 13, fastest);
  RunTransition(surface, {0, 0, 640, 480}, NewPage(640, 480), 10, 13, slowest);
  ASSERT_EQ(fastest.presents.size(), 59u);
  EXPECT_EQ(fastest.presents[0], (Rect{0, 0, 11, 480}));
  EXPECT_EQ(fastest.presents[1], (Rect{11, 0, 22, 480}));
  EXPECT_EQ(fastest.presents.back(), (Rect{638, 0, 640, 480}));
  ASSERT_EQ(slowest.presents.size(), 640u);
  EXPECT_EQ(slowest.presents[0], (Rect{0, 0, 1, 480}));
  EXPECT_EQ(slowest.presents[639], (Rect{639, 0, 640, 480}));
}

TEST(TransitionEffects, SpeedsOutsideTheRangeActAsTheNearestEnd) {
  for (int effect = 1; effect <= kTransitionEffectCount; ++effect)
    for (auto [given, acting] : {std::pair{25, 10}, std::pair{-3, 0}}) {
      SCOPED_TRACE("effect " + std::to_string(effect) + " speed " + std::to_string(given));
      QImage a(50, 40, QImage::Format_RGB32), b(50, 40, QImage::Format_RGB32);
      a.fill(kOldPage), b.fill(kOldPage);
      Canvas ca(a), cb(b);
      RecordingWaiter wa, wb;
      RunTransition(ca, {0, 0, 50, 40}, NewPage(50, 40), given, effect, wa);
      RunTransition(cb, {0, 0, 50, 40}, NewPage(50, 40), acting, effect, wb);
      EXPECT_EQ(wa.waits, wb.waits);
      EXPECT_EQ(wa.presents, wb.presents);
    }
}

TEST(TransitionEffects, NumbersOutsideTheTableDrawNothing) {
  for (int effect : {0, 16, 255, -1}) {
    Screen screen(20, 10);
    const QImage before = screen.image;
    Canvas surface(screen.image);
    RecordingWaiter waiter;
    EXPECT_FALSE(RunTransition(surface, screen.page, NewPage(20, 10), 0, effect, waiter));
    EXPECT_EQ(screen.image, before);
    EXPECT_TRUE(waiter.waits.empty());
    EXPECT_TRUE(waiter.presents.empty());
  }
}

TEST(TransitionEffects, NothingToShowDrawsNothing) {
  QImage screen(20, 10, QImage::Format_RGB32);
  Canvas surface(screen);
  RecordingWaiter waiter;
  EXPECT_FALSE(RunTransition(surface, {5, 5, 5, 9}, NewPage(1, 1), 0, 6, waiter));
  EXPECT_FALSE(RunTransition(surface, {0, 0, 20, 10}, QImage(), 0, 6, waiter));
  EXPECT_TRUE(waiter.waits.empty());
}

TEST(TransitionEffects, LeaveTheSurfaceDrawingStateAsFound) {
  QImage screen(30, 30, QImage::Format_RGB32);
  Canvas surface(screen);
  surface.SetClipRect({2, 2, 9, 9});
  surface.SetBrush(Brush::Solid(0x123456));
  surface.SetTextColor(0x00FF00);
  RecordingWaiter waiter;
  RunTransition(surface, {0, 0, 30, 30}, NewPage(30, 30), 0, 1, waiter);  // dissolve
  RunTransition(surface, {0, 0, 30, 30}, NewPage(30, 30), 0, 7, waiter);  // implode
  EXPECT_EQ(surface.ClipBox(), (Rect{2, 2, 9, 9}));
  EXPECT_EQ(surface.GetBrush().style, BrushStyle::kSolid);
  EXPECT_EQ(surface.GetBrush().color, ColorRef{0x123456});
  EXPECT_EQ(surface.TextColor(), ColorRef{0x00FF00});
}

}  // namespace
}  // namespace folvane
