// Draws the lines of a laid-out text one after another: walks each line's codes as the layout
// wrote them, draws its pieces of text, and carries from line to line what stays open across a
// line end (a hyperlink, hidden text), collecting each link's hit region and target.
#pragma once

#include <QRegion>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "page/fill_patterns.h"
#include "page/hyperlinks.h"
#include "platform/canvas.h"
#include "text/format_codes.h"
#include "text/formatted_text_drawing.h"

namespace folvane {

// Where one line lies: its top, height and baseline offset (from its header).
struct FormattedLinePlace {
  int top = 0;
  int height = 0;
  int ascent = 0;
  bool aboveBottom = false;  // the line starts above the rectangle's bottom: its links count
  bool visible = false;      // the line is drawn (in the clip, above the bottom)
};

class FormattedLineDrawer {
 public:
  // The surface's font is the default font, its metrics the default line height and ascent.
  // links (may be null) receives the hyperlinks, newest first, when the drawing collects them.
  FormattedLineDrawer(Canvas& surface, const FormattedTextDrawing& drawing, HyperLinks* links);

  // Draws the text of one line (without its "^Z" header); afterwards the size, style, pitch,
  // colours and the centring indent are the defaults again.
  void DrawLine(std::string_view text, const FormattedLinePlace& place);
  bool LinkOpen() const { return link_ != Link::kNone; }
  // Closes a link still open at the end of the text, as "^l" does.
  void Finish() { CloseLink(); }

 private:
  enum class Link : uint8_t { kNone, kLabel, kTarget };

  void ApplyCode(const FormatCode& code);
  void DrawPending();
  void AddLinkPiece(int64_t x, int width);
  void Underline(int x, int width);
  void CloseLink();
  void SelectFont();
  void SetFontState(const FormatState& state);
  int MWidth();
  void ResetLine();
  // Takes the text of hidden text or a link target from position on, through its closing code.
  size_t TakeThroughCloser(std::string_view text, size_t position);

  Canvas& surface_;
  Rect rect_;
  int64_t origin_;  // rectangle left - horizontal scroll + the margin
  int64_t scrolledLeft_;
  int64_t scrolledRight_;
  ColorRef background_, textColor_;
  HyperLinks* links_;  // null: links are not collected
  FontSpec defaultFont_;
  int32_t defaultSize_;
  FormatState defaultState_;

  FormatState state_;
  bool fontChanged_ = false;
  bool reverse_ = false;
  bool hidden_ = false;
  int64_t indent_ = 0;  // the last "^O" of this line: centring leaves it out

  Link link_ = Link::kNone;
  QRegion region_;
  std::string target_;
  std::optional<FillPatternBrushes> linkPattern_;  // made at the first underlined piece

  FormattedLinePlace place_;
  bool positions_ = false;    // this line's pen positions are worked out (drawn or collected)
  size_t position_ = 0;       // where in the line the walk is
  size_t lastLinkStart_ = 0;  // the last "^L" of the line: a line not drawn needs no piece after it
  int64_t penX_ = 0;
  std::string pending_;  // text not drawn yet
};

}  // namespace folvane
