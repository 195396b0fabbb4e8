// A surface with simple, exact measurements: every character is as wide as the font's pixel
// size (one more in bold), the line height is the pixel size + 3, the ascent the pixel size.
#pragma once

#include <cstdlib>

#include "text/layout_surface.h"

namespace folvane {

class FakeSurface : public LayoutSurface {
 public:
  FakeSurface() { font_.height = -12; }
  const FontSpec& Font() const override { return font_; }
  void SetFont(const FontSpec& font) override { font_ = font; }
  int TextWidth(std::string_view text) override {
    return static_cast<int>(text.size()) * (Pixels() + (font_.bold ? 1 : 0));
  }
  TextMetrics Metrics() override {
    TextMetrics m;
    m.ascent = Pixels();
    m.height = Pixels() + 3;
    return m;
  }

 private:
  int Pixels() const { return std::abs(font_.height); }
  FontSpec font_;
};

}  // namespace folvane
