#include <gtest/gtest.h>

#include "app/window_layout.h"

namespace folvane {
namespace {

struct LayoutCase {
  bool fullScreen;
  QSize page, screen;
  QSize client;
  QPoint position, pageSurface;
};

TEST(WindowLayout, SizeFrameAndCentring) {
  const LayoutCase cases[] = {
      // A page larger than the screen: the client is the screen, centred, the page scrolls.
      {false, {1024, 768}, {800, 600}, {800, 600}, {0, 0}, {0, 0}},
      {false, {640, 480}, {1024, 768}, {640, 480}, {192, 144}, {0, 0}},
      {false, {641, 481}, {1024, 768}, {641, 481}, {192, 144}, {0, 0}},
      // Full screen: the whole screen, the smaller page centred with a surround.
      {true, {640, 480}, {1024, 768}, {1024, 768}, {0, 0}, {192, 144}},
      {true, {1024, 768}, {800, 600}, {800, 600}, {0, 0}, {0, 0}},
      {true, {1, 1}, {5, 5}, {5, 5}, {0, 0}, {2, 2}},
  };
  for (const LayoutCase& c : cases) {
    PublicationSettings s;
    s.FullScreen = c.fullScreen;
    WindowLayout l = ComputeWindowLayout(s, c.page, c.screen);
    EXPECT_EQ(l.client, c.client) << c.page.width();
    EXPECT_EQ(l.position, c.position) << c.page.width();
    EXPECT_EQ(l.pageSurface, c.pageSurface) << c.page.width();
    EXPECT_EQ(l.frameless, c.fullScreen);
  }
}

TEST(WindowLayout, PageSizeIsClamped) {
  EXPECT_EQ(ClampedPageSize(0, -5), QSize(1, 1));
  EXPECT_EQ(ClampedPageSize(2000000000, 480), QSize(kMaxPageSide, 480));
}

}  // namespace
}  // namespace folvane
