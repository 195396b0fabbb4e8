// Geometry of page objects: rounded corners, proportional scaling, button and check-box layout.
#include <gtest/gtest.h>

#include <cmath>

#include "page/button_layout.h"
#include "page/object_shapes.h"
#include "page/picture_drawing.h"

namespace folvane {
namespace {

TEST(RoundRectCorner, IsAQuarterOfTheSmallerSideUpToFifteen) {
  struct Case {
    int w, h, r;
  } cases[] = {{40, 100, 10}, {200, 200, 15}, {100, 40, 10},  {3, 100, 0},
               {61, 63, 15},  {59, 200, 14},  {-40, 100, -10}};
  for (const Case& c : cases) EXPECT_EQ(RoundRectCorner(c.w, c.h), c.r) << c.w << "x" << c.h;
}

// The stepping as described, one pixel at a time, for comparison.
int SteppedWidth(int pw, int ph, int bw, int bh) {
  const double ratio = double(pw) / ph;
  auto h = [&](int w) { return static_cast<int>(std::nearbyint(w / ratio)); };
  int w = pw;
  if (w > bw || h(w) > bh) {
    while (!(w <= bw && h(w) <= bh)) --w;
  } else {
    while (w < bw && h(w) < bh) ++w;
  }
  return w;
}

TEST(AspectFitWidth, KeepsTheProportionsAsTheOneStepSearchDoes) {
  EXPECT_EQ(AspectFitWidth(100, 50, 300, 300), 300);  // drawn 300 x 150
  EXPECT_EQ(AspectHeight(300, 2.0), 150);
  EXPECT_EQ(AspectFitWidth(50, 100, 300, 300), 150);
  EXPECT_EQ(AspectFitWidth(400, 100, 300, 300), 300);
  EXPECT_EQ(AspectHeight(5, 2.0), 2);  // 2.5 rounds to the even 2
  EXPECT_EQ(AspectHeight(7, 2.0), 4);  // 3.5 rounds to the even 4
  for (int pw : {1, 3, 7, 64, 101, 640})
    for (int ph : {1, 2, 9, 48, 333})
      for (int bw : {1, 5, 50, 97, 640})
        for (int bh : {1, 4, 33, 480})
          ASSERT_EQ(AspectFitWidth(pw, ph, bw, bh), SteppedWidth(pw, ph, bw, bh))
              << pw << "x" << ph << " in " << bw << "x" << bh;
}

TEST(AspectFitWidth, GivesNothingForBoxesWithoutRoom) {
  EXPECT_EQ(AspectFitWidth(100, 50, 0, 300), 0);
  EXPECT_EQ(AspectFitWidth(100, 50, -2000000000, 300), 0);
  EXPECT_EQ(AspectFitWidth(0, 50, 300, 300), 0);
  EXPECT_EQ(AspectFitWidth(1, 1, 1 << 20, 1 << 20), 1 << 20);
}

TEST(ObjectPen, FollowsTheLineWidth) {
  Object_Rec o;
  o.LineStyle = 2;
  o.LineWidth = 0;
  EXPECT_EQ(ObjectPen(o).style, PenStyle::kNull);
  o.LineWidth = -3;
  EXPECT_EQ(ObjectPen(o).style, PenStyle::kNull);
  o.LineWidth = 1;
  EXPECT_EQ(ObjectPen(o).style, PenStyle::kDot);
  o.LineWidth = 3;
  EXPECT_EQ(ObjectPen(o).style, PenStyle::kInsideFrame);
  EXPECT_EQ(ObjectPen(o).width, 3);
  o.LineWidth = 1;
  o.LineStyle = 200;
  EXPECT_EQ(ObjectPen(o).style, PenStyle::kSolid);
}

TEST(LayOutCheckBox, PlacesTheBoxByAlign) {
  const ObjectBox box{100, 50, 300, 90, 0};
  const Size caption{60, 16};
  struct Case {
    int align;
    Rect box, caption;
  } cases[] = {
      {0, Rect::FromSize(100, 64, 13, 13), Rect::FromSize(117, 62, 60, 16)},
      {4, Rect::FromSize(287, 64, 13, 13), Rect::FromSize(223, 62, 60, 16)},  // 4 px left of it
      {2, Rect::FromSize(194, 54, 13, 13), Rect::FromSize(170, 71, 60, 16)},
      {7, Rect::FromSize(100, 64, 13, 13), Rect::FromSize(117, 62, 60, 16)},
  };
  for (const Case& c : cases) {
    const CheckBoxLayout layout = LayOutCheckBox(box, c.align, caption);
    EXPECT_EQ(layout.Box, c.box) << c.align;
    EXPECT_EQ(layout.Caption, c.caption) << c.align;
  }
}

TEST(LayOutPushButton, CutsTheImageToTheInside) {
  const ObjectBox box{0, 0, 100, 60, 1};
  // Over the image: cut to the inside without frame and bevel, centred vertically.
  PushButtonLayout over = LayOutPushButton(box, 2, true, true, 2, true, {500, 500}, {30, 16});
  EXPECT_EQ(over.Image, Rect::FromSize(3, 3, 94, 54));
  EXPECT_EQ(over.Caption, Rect::FromSize(3, 0, 94, 60));
  // Above the caption: room for the caption and a 4-pixel gap.
  PushButtonLayout above = LayOutPushButton(box, 2, false, true, 2, true, {500, 500}, {30, 16});
  EXPECT_EQ(above.Image.Height(), 60 - 2 - 4 - 16 - 4);
  EXPECT_EQ(above.Caption.top, above.Image.bottom + 4);
  EXPECT_EQ(above.Caption, Rect::FromSize(35, above.Image.bottom + 4, 30, 16));
  // Left of the caption, and the caption left of the image.
  PushButtonLayout left = LayOutPushButton(box, 0, false, true, 2, true, {20, 20}, {30, 16});
  EXPECT_EQ(left.Image, Rect::FromSize(23, 20, 20, 20));
  EXPECT_EQ(left.Caption, Rect::FromSize(47, 22, 30, 16));
  PushButtonLayout right = LayOutPushButton(box, 4, false, true, 2, true, {20, 20}, {30, 16});
  EXPECT_EQ(right.Image, Rect::FromSize(57, 20, 20, 20));
  EXPECT_EQ(right.Caption, Rect::FromSize(23, 22, 30, 16));
  // No image: the caption box is the whole button less frame, bevel and a 4-pixel margin.
  PushButtonLayout plain = LayOutPushButton(box, 0, false, true, 0, false, {}, {});
  EXPECT_TRUE(plain.Image.IsEmpty());
  EXPECT_EQ(plain.Caption, Rect::FromSize(5, 0, 94, 60));
}

}  // namespace
}  // namespace folvane
