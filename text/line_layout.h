// Lays out source tokens into laid-out lines, one line per call (LayoutNextLine): "^Z" with the
// line's height and ascent, the state codes in force at its start, then its words. Widths come
// from the surface's measurements in the fonts the codes select.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "text/format_codes.h"
#include "text/layout_surface.h"
#include "text/source_tokens.h"

namespace folvane {

class LineLayout {
 public:
  // The surface's font is the default font; wrapWidth <= 0 means 200 pixels.
  LineLayout(LayoutSurface& surface, SourceTokens& tokens, int wrapWidth, bool wrap);
  // The next line without its padding; false when there is none.
  bool LayoutNextLine(std::string& line);
  // Gives the surface back its font.
  void RestoreFont() { surface_.SetFont(baseFont_); }

  int64_t MaxLineHeight() const { return maxLineHeight_; }
  int64_t MaxLineWidth() const { return maxLineWidth_; }

 private:
  enum class Link : uint8_t { kNone, kLabel, kTarget };
  struct Snapshot {
    FormatState state;
    Link link;
    bool hidden;
  };
  struct Measured {
    int64_t width = 0;
    int height = 0, ascent = 0;
    std::string text;     // as it goes into the line: unknown codes left out
    bool anchor = false;  // holds hidden text or a link target, which keep a place of their own
  };

  void Measure(std::string& token, int64_t base, bool linePlaced, Measured& m);
  void ApplyCode(const FormatCode& code, int64_t base, bool linePlaced, Measured& m);
  void TakeMetrics(Measured& m);
  void SelectFont();
  void TakeStateCodes();
  Snapshot Save() const { return {state_, link_, hidden_}; }
  void Restore(const Snapshot& s);
  std::string FinishLine(const std::string& text, int64_t width, int height, int ascent);

  LayoutSurface& surface_;
  SourceTokens& tokens_;
  FontSpec baseFont_;
  int64_t wrapWidth_;
  bool wrap_;
  int32_t defaultSize_ = 0;
  int spaceWidth_ = 0;
  int defaultHeight_ = 0, defaultAscent_ = 0;
  FormatState state_;
  Link link_ = Link::kNone;
  bool hidden_ = false;
  int64_t lineIndent_ = 0;
  std::string stateCodes_;
  std::optional<std::string> carried_;
  int64_t maxLineHeight_ = 0, maxLineWidth_ = 0;
};

}  // namespace folvane
