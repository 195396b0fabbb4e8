// The classic three-dimensional controls: edges, check box, radio button, arrows.
#include <gtest/gtest.h>

#include "canvas_test_support.h"

namespace folvane {
namespace {

using test::Filled;
using test::Px;

constexpr uint32_t kFace = 0xC0C0C0, kShadow = 0x808080, kHighlight = 0xFFFFFF, kDark = 0;

TEST(CanvasFrameControls, CheckBoxIsA13PixelSunkenBoxWithAMark) {
  struct Case {
    uint32_t state;
    uint32_t inside;
    bool mark;
  } cases[] = {
      {DFCS_BUTTONCHECK, kHighlight, false},
      {DFCS_BUTTONCHECK | DFCS_CHECKED, kHighlight, true},
      {DFCS_BUTTONCHECK | DFCS_PUSHED, kFace, false},
  };
  for (const Case& tc : cases) {
    QImage image = Filled(15, 15, test::kBlue);
    Canvas c(image);
    c.DrawFrameControl({1, 1, 14, 14}, DFC_BUTTON, tc.state);
    EXPECT_EQ(Px(image, 0, 0), test::kBlue);
    EXPECT_EQ(Px(image, 14, 14), test::kBlue);
    EXPECT_EQ(Px(image, 1, 1), kShadow);       // outer top-left
    EXPECT_EQ(Px(image, 13, 13), kHighlight);  // outer bottom-right
    EXPECT_EQ(Px(image, 2, 2), kDark);         // inner top-left
    EXPECT_EQ(Px(image, 12, 12), kFace);       // inner bottom-right
    EXPECT_EQ(Px(image, 3, 3), tc.inside);     // 9 x 9 inside
    EXPECT_EQ(Px(image, 11, 11), tc.inside);
    // The mark's lowest bar: column 3 of the inside, rows 5 to 7.
    EXPECT_EQ(Px(image, 3 + 3, 3 + 5), tc.mark ? kDark : tc.inside);
    EXPECT_EQ(Px(image, 3 + 3, 3 + 7), tc.mark ? kDark : tc.inside);
  }
}

TEST(CanvasFrameControls, RadioButtonRingsAndDot) {
  QImage image = Filled(13, 13, test::kBlue);
  Canvas c(image);
  c.DrawFrameControl({0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
  EXPECT_EQ(Px(image, 0, 0), test::kBlue);  // round: corners untouched
  EXPECT_EQ(Px(image, 4, 0), kShadow);      // outer ring, top
  EXPECT_EQ(Px(image, 11, 5), kHighlight);  // outer ring, right
  EXPECT_EQ(Px(image, 4, 1), kDark);        // inner ring, top
  EXPECT_EQ(Px(image, 3, 3), kHighlight);   // inside
  EXPECT_EQ(Px(image, 5, 5), kDark);        // the dot
  EXPECT_EQ(Px(image, 12, 12), test::kBlue);
}

TEST(CanvasFrameControls, RaisedPushButtonAndPushedScrollArrow) {
  QImage image = Filled(16, 16, test::kBlue);
  Canvas c(image);
  c.DrawFrameControl({0, 0, 16, 16}, DFC_BUTTON, DFCS_BUTTONPUSH);
  EXPECT_EQ(Px(image, 0, 0), kHighlight);
  EXPECT_EQ(Px(image, 15, 0), kDark);
  EXPECT_EQ(Px(image, 15, 15), kDark);
  EXPECT_EQ(Px(image, 1, 1), kFace);
  EXPECT_EQ(Px(image, 14, 14), kShadow);
  EXPECT_EQ(Px(image, 8, 8), kFace);

  // An up arrow: apex over a base of 7 pixels; pressed it moves one pixel right and down.
  auto arrowRows = [](const QImage& img) {
    std::vector<int> widths;
    for (int y = 2; y < 14; ++y) {
      int n = 0;
      for (int x = 2; x < 14; ++x) n += Px(img, x, y) == kDark;
      if (n) widths.push_back(n);
    }
    return widths;
  };
  QImage up = Filled(16, 16, test::kBlue);
  Canvas cu(up);
  cu.DrawFrameControl({0, 0, 16, 16}, DFC_SCROLL, DFCS_SCROLLUP);
  EXPECT_EQ(arrowRows(up), (std::vector<int>{1, 3, 5, 7}));
  EXPECT_EQ(Px(up, 0, 0), kFace);  // raised: light outer top-left
  EXPECT_EQ(Px(up, 1, 1), kHighlight);
  QImage pushed = Filled(16, 16, test::kBlue);
  Canvas cp(pushed);
  cp.DrawFrameControl({0, 0, 16, 16}, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED);
  EXPECT_EQ(Px(pushed, 0, 0), kShadow);  // flat shadow frame
  EXPECT_EQ(Px(pushed, 15, 15), kShadow);
  for (int y = 1; y < 15; ++y)
    for (int x = 1; x < 15; ++x)
      if (Px(up, x, y) == kDark) {
        EXPECT_EQ(Px(pushed, x + 1, y + 1), kDark) << x << "," << y;
      }
}

TEST(CanvasFrameControls, SunkenFieldEdgeAdjustsTheRectangle) {
  QImage image = Filled(10, 10, test::kBlue);
  Canvas c(image);
  Rect r{0, 0, 10, 10};
  c.DrawEdge(r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(r, (Rect{2, 2, 8, 8}));
  EXPECT_EQ(Px(image, 0, 0), kShadow);
  EXPECT_EQ(Px(image, 9, 0), kHighlight);  // the far corners belong to the bottom-right colour
  EXPECT_EQ(Px(image, 1, 1), kDark);
  EXPECT_EQ(Px(image, 8, 8), kFace);
  EXPECT_EQ(Px(image, 5, 5), test::kBlue);
}

}  // namespace
}  // namespace folvane
