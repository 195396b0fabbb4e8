// The dissolve's masks: which pixels of the new page show after a step.
#include <gtest/gtest.h>

#include <string>

#include "transition_test_support.h"

namespace folvane {
namespace {

using test::kOldPage;
using test::NewPage;
using test::RecordingWaiter;

// The 16 x 16 page after the given step, as text: '#' where the new page shows, '.' where the old
// one stays.
std::string AfterStep(int step) {
  QImage screen(16, 16, QImage::Format_RGB32);
  screen.fill(kOldPage);
  Canvas surface(screen);
  RecordingWaiter waiter;
  std::string picture;
  waiter.onWait = [&](int index) {
    if (index != step) return;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) picture += screen.pixel(x, y) == kOldPage ? '.' : '#';
      picture += '\n';
    }
  };
  RunTransition(surface, {0, 0, 16, 16}, NewPage(16, 16), 0, 1, waiter);
  return picture;
}

// The first mask's rows, bottom row first, are BF FD EF 7F FB DF FE F7: one new pixel a row, in
// the top row at x = 4 (F7), in the bottom row at x = 1 (BF). The pattern repeats every 8 pixels.
TEST(TransitionDissolve, FirstStepShowsOnePixelARow) {
  const std::string block[8] = {"....#...", ".......#", "..#.....", ".....#..",
                                "#.......", "...#....", "......#.", ".#......"};
  std::string want;
  for (int y = 0; y < 16; ++y) want += block[y % 8] + block[y % 8] + "\n";
  EXPECT_EQ(AfterStep(0), want);
}

TEST(TransitionDissolve, FourthStepShowsACheckerboard) {
  std::string want;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) want += (x + y) % 2 == 0 ? '#' : '.';
    want += '\n';
  }
  EXPECT_EQ(AfterStep(3), want);
}

TEST(TransitionDissolve, LastStepShowsEveryPixel) {
  EXPECT_EQ(AfterStep(7).find('.'), std::string::npos);
}

}  // namespace
}  // namespace folvane
