// The pressed look of push buttons: shadow strips and a caption moved 2 pixels, only with a bevel.
#include <gtest/gtest.h>

#include <QImage>

#include "page/page_renderer.h"

namespace folvane {
namespace {

constexpr QRgb kGrey = 0xFFC0C0C0, kShadow = 0xFF808080;

struct Drawn {
  QImage image;
  QRect ink;  // the black caption pixels inside the button
};

Drawn DrawPushButton(int lineWidth, uint8_t state) {
  Object_Rec object;
  object.Type = kTypeButton;
  object.X1 = 10, object.Y1 = 10, object.X2 = 110, object.Y2 = 50;
  object.LineWidth = lineWidth;
  object.LineColor = 0x0000FF;  // red frame, so that black is the caption only
  object.FillColor = 0xC0C0C0;
  auto button = std::make_unique<Button_Rec>();
  button->Style = kPushButton;
  button->State = state;
  button->Text = "Go";
  button->Align = 2;
  button->Font = "Arial";
  button->FontSize = 12;
  object.Data = std::move(button);

  PageRenderContext context;
  context.FontFamily = [](std::string_view face, int32_t, uint8_t) { return std::string(face); };
  PageRenderer renderer(context);
  Drawn drawn{QImage(120, 60, QImage::Format_RGB32), {}};
  drawn.image.fill(Qt::white);
  Canvas canvas(drawn.image);
  renderer.DrawObject(canvas, 0, 0, object);
  for (int y = 12; y < 48; ++y)
    for (int x = 12; x < 108; ++x)
      if ((drawn.image.pixel(x, y) & 0xFFFFFF) == 0) drawn.ink |= QRect(x, y, 1, 1);
  return drawn;
}

TEST(PushButton, DownWithBevelShowsShadowStripsAndMovesTheCaption) {
  const Drawn up = DrawPushButton(1, 0), down = DrawPushButton(1, 1);
  // Two-pixel strips inside the frame along the left and the top.
  EXPECT_EQ(down.image.pixel(11, 30), kShadow);
  EXPECT_EQ(down.image.pixel(12, 30), kShadow);
  EXPECT_EQ(down.image.pixel(13, 30), kGrey);
  EXPECT_EQ(down.image.pixel(60, 11), kShadow);
  EXPECT_EQ(down.image.pixel(60, 12), kShadow);
  EXPECT_EQ(down.image.pixel(60, 13), kGrey);
  // No raised lines while down.
  EXPECT_EQ(down.image.pixel(107, 30), kGrey);
  EXPECT_EQ(up.image.pixel(107, 30), kShadow);
  ASSERT_FALSE(up.ink.isEmpty());
  EXPECT_EQ(down.ink, up.ink.translated(2, 2));
}

TEST(PushButton, WithoutBevelTheCaptionStaysWhenDown) {
  const Drawn up = DrawPushButton(0, 0), down = DrawPushButton(0, 1);
  ASSERT_FALSE(up.ink.isEmpty());
  EXPECT_EQ(down.ink, up.ink);
  EXPECT_EQ(down.image.pixel(11, 30), kGrey);
}

}  // namespace
}  // namespace folvane
