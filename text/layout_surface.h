// What the layout of formatted text needs from a drawing surface: its font and the measurements
// of texts in it. The canvas version measures exactly as drawing on that canvas will.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/canvas.h"
#include "text/format_codes.h"

namespace folvane {

class LayoutSurface {
 public:
  virtual ~LayoutSurface() = default;
  virtual const FontSpec& Font() const = 0;
  virtual void SetFont(const FontSpec& font) = 0;
  virtual int TextWidth(std::string_view text) = 0;  // Windows-1252 text in the current font
  virtual TextMetrics Metrics() = 0;                 // of the current font
  virtual int PixelsPerInch() const { return kScreenPixelsPerInch; }  // vertical
};

// A canvas as a layout surface. Widths of words met before in the same font are remembered:
// running text repeats its words, and a canvas measurement costs a text conversion and shaping.
class CanvasLayoutSurface : public LayoutSurface {
 public:
  explicit CanvasLayoutSurface(Canvas& canvas) : canvas_(canvas) {}
  const FontSpec& Font() const override { return canvas_.GetFont(); }
  void SetFont(const FontSpec& font) override;
  int TextWidth(std::string_view text) override;
  TextMetrics Metrics() override;

 private:
  struct FontCache {
    std::unordered_map<std::string, int> widths;
    TextMetrics metrics;
  };
  Canvas& canvas_;
  std::unordered_map<std::string, std::unique_ptr<FontCache>> caches_;  // by font
  FontCache* current_ = nullptr;
  FontCache& Current();
};

}  // namespace folvane
