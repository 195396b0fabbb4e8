#include "page/text_block.h"

#include <algorithm>

namespace folvane {

namespace {

// The classic font height limit: larger sizes gain nothing on a screen and cost time.
constexpr int32_t kMaxFontPoints = 1500;

int LetterHeight(Canvas& surface) {
  return surface.GetTextExtent("M").cy;
}

// Measures prepared lines; stops early once the height reaches stopAtHeight (callers that only
// compare the height with a box need no more). lineHeights, when given, receives the wrapped
// height of each measured line.
TextBlockSize MeasureLines(Canvas& surface, const std::vector<std::string_view>& lines,
                           int wrapWidth, bool wordWrap, int stopAtHeight,
                           std::vector<int>* lineHeights = nullptr) {
  TextBlockSize size{wrapWidth, 0};
  const int letter = LetterHeight(surface);
  const uint32_t flags = DT_CALCRECT | (wordWrap ? DT_WORDBREAK : 0u);
  for (std::string_view line : lines) {
    Rect r{0, 0, wrapWidth, 0};
    surface.DrawText(line, r, flags);
    size.Width = std::max(size.Width, r.Width());
    size.Height += std::max(r.Height(), letter);
    if (lineHeights) lineHeights->push_back(r.Height());
    if (size.Height >= stopAtHeight) break;
  }
  return size;
}

}  // namespace

std::string PrepareDisplayText(std::string_view text, const TextSubstitution& substitute) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool last = i + 1 == text.size();
    if (!last && c == '&') {
      out += "&&";
    } else if (!last && c == '^') {
      out += '&';
    } else {
      out += c;
    }
  }
  if (substitute && out.find('[') != std::string::npos) return substitute(out);
  return out;
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
}

FontSpec TextBlockFont(std::string_view face, int32_t size, uint8_t style) {
  return FontSpec::FromPointSize(
      std::string(face), std::clamp<int32_t>(size, -kMaxFontPoints, kMaxFontPoints), style & 0x0F);
}

TextBlockSize MeasureTextBlock(Canvas& surface, std::string_view text, const FontSpec& font,
                               int wrapWidth, bool wordWrap, const TextSubstitution& substitute) {
  surface.SetFont(font);
  if (text.empty()) return {wrapWidth, 0};
  const std::string prepared = PrepareDisplayText(text, substitute);
  return MeasureLines(surface, SplitTextLines(prepared), wrapWidth, wordWrap, INT_MAX);
}

void DrawTextBlock(Canvas& surface, const TextBlock& block, const TextSubstitution& substitute) {
  surface.SetFont(block.Font);
  if (block.Text.empty()) return;
  const std::string prepared = PrepareDisplayText(block.Text, substitute);
  const std::vector<std::string_view> lines = SplitTextLines(prepared);
  // Only whether the block is lower than the box matters beyond the box height.
  // The wrapped heights measured here serve the drawing too: a long line is laid out once less.
  std::vector<int> wrappedHeights;
  const int height = MeasureLines(surface, lines, block.BoxWidth, block.WordWrap,
                                  std::max(block.BoxHeight, 1), &wrappedHeights)
                         .Height;

  const int letter = LetterHeight(surface);
  surface.SetTextColor(block.Color);
  surface.SetBrush(Brush::Hollow());
  surface.SetBkMode(BackgroundMode::kTransparent);
  int top = height < block.BoxHeight ? block.Y + block.BoxHeight / 2 - height / 2 : block.Y;
  const uint32_t align = block.Align == kAlignCentre  ? DT_CENTER
                         : block.Align == kAlignRight ? DT_RIGHT
                                                      : DT_LEFT;
  const int bottom = block.Y + block.BoxHeight;
  const int right = block.X + block.BoxWidth;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // Lines below the box bottom are cut away entirely.
    if (top >= bottom) break;
    if (block.WordWrap) {
      int wrappedHeight;
      if (i < wrappedHeights.size()) {
        wrappedHeight = wrappedHeights[i];
      } else {
        Rect wrapped{block.X, top, right, top};
        surface.DrawText(line, wrapped, DT_CALCRECT | DT_WORDBREAK | align);
        wrappedHeight = wrapped.Height();
      }
      const int limited = std::min(top + wrappedHeight, bottom);
      Rect box{block.X, top, right, limited};
      surface.DrawText(line, box, DT_WORDBREAK | align);
      top += std::max(limited - top, letter);
    } else {
      Rect box{block.X, top, right, std::min(top + letter, bottom)};
      surface.DrawText(line, box, align);
      top += letter;
    }
  }
}

}  // namespace folvane
