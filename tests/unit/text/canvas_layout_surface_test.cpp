// The canvas as a layout surface measures as the canvas does, whatever it remembered.
#include <gtest/gtest.h>

#include <QImage>

#include "text/layout_surface.h"

namespace folvane {
namespace {

TEST(CanvasLayoutSurface, MeasuresAsTheCanvasInEveryFont) {
  QImage image(8, 8, QImage::Format_RGB32);
  Canvas canvas(image);
  CanvasLayoutSurface surface(canvas);
  const FontSpec plain = FontSpec::FromPointSize("Arial", 10);
  const FontSpec bold = FontSpec::FromPointSize("Arial", 10, 1);
  const FontSpec fixed = FontSpec::FromPointSize(kFixedPitchFace, 10);
  for (int round = 0; round < 2; ++round) {  // the second round answers from what it remembered
    for (const FontSpec& font : {plain, bold, fixed}) {
      surface.SetFont(font);
      Canvas reference(image);
      reference.SetFont(font);
      for (const char* text : {"Wide", "iiii", "fi fl", "M"})
        EXPECT_EQ(surface.TextWidth(text), reference.GetTextExtent(text).cx) << font.face << text;
      EXPECT_EQ(surface.Metrics().height, reference.GetTextMetrics().height);
    }
  }
  surface.SetFont(plain);
  surface.SetFont(fixed);
  EXPECT_GT(surface.TextWidth("iiii"), Canvas(image).GetTextExtent("iiii").cx)
      << "fixed pitch gives every letter one width";
}

}  // namespace
}  // namespace folvane
