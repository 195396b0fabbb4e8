/*
 * Measures text for layout on a canvas, keeping one cache per font (face, height and style) that
 * holds its metrics and remembered word widths. current_ points at the selected font's cache and
 * is cleared whenever SetFont changes the font, so the next measurement looks it up again.
 */
#include "text/layout_surface.h"

namespace folvane {

namespace {

// Bounds what one layout may remember: a source of random words stays within a few megabytes.
constexpr size_t kMaxRememberedWidths = 65536;

std::string FontKey(const FontSpec& font) {
  std::string key = font.face;
  key += '\0';
  key += std::to_string(font.height);
  // The four style flags make one character, for example bold and italic give '0' + 3 = '3'.
  key += char('0' + font.bold + 2 * font.italic + 4 * font.underline + 8 * font.strikeOut);
  return key;
}

}  // namespace

void CanvasLayoutSurface::SetFont(const FontSpec& font) {
  if (current_ && font == canvas_.GetFont()) return;
  canvas_.SetFont(font);
  current_ = nullptr;
}

CanvasLayoutSurface::FontCache& CanvasLayoutSurface::Current() {
  if (current_) return *current_;
  std::unique_ptr<FontCache>& cache = caches_[FontKey(canvas_.GetFont())];
  if (!cache) {
    cache = std::make_unique<FontCache>();
    cache->metrics = canvas_.GetTextMetrics();
  }
  current_ = cache.get();
  return *current_;
}

int CanvasLayoutSurface::TextWidth(std::string_view text) {
  if (text.empty()) return 0;
  FontCache& cache = Current();
  if (auto found = cache.widths.find(std::string(text)); found != cache.widths.end())
    return found->second;
  const int width = canvas_.GetTextExtent(text).cx;
  // Long texts are measured each time, which keeps the cache to short words.
  if (text.size() <= 64 && cache.widths.size() < kMaxRememberedWidths)
    cache.widths.emplace(std::string(text), width);
  return width;
}

TextMetrics CanvasLayoutSurface::Metrics() {
  return Current().metrics;
}

}  // namespace folvane
