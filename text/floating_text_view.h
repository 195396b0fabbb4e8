// One floating text window without its window: the text laid out for it at open, its surface (the
// client area: the text, both scroll bars and the size grip), scrolling that moves the pixels it
// keeps, and the hyperlinks under the pointer and under a click. A host window shows the surface,
// feeds it client coordinates and virtual keys, and is asked to show what changed.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

#include "page/hyperlinks.h"
#include "page/scroll_bar.h"
#include "platform/canvas_types.h"

#include "text/layout_text_file.h"

namespace folvane {

class Archive;

struct FloatingTextSource {
  std::string file;    // the text's name; its source is the archive entry file + ".V"
  int32_t width = -1;  // the window's outer width; -1 fits the text
  bool wrap = false;   // wrapped to the width (only when the width is above 0)
  FontSpec font;       // the window's font (the current text font)
  // Where the laid-out file is made: a folder only this run writes.
  std::string directory;
  Archive* archive = nullptr;  // none: the process's archive
};

// Lays a floating text's source out as its window does (the window's wrap width and font) into
// source.directory. Find lays out the texts buttons open with it, so that its lines are the
// window's lines.
LayoutResult LayOutFloatingText(const FloatingTextSource& source);

// What a press did, for the host.
enum class FloatingPress { kNothing, kScrollBar, kSizeGrip, kLink };

class FloatingTextView {
 public:
  FloatingTextView() = default;
  // Deletes the laid-out file.
  ~FloatingTextView();
  FloatingTextView(const FloatingTextView&) = delete;
  FloatingTextView& operator=(const FloatingTextView&) = delete;

  // Lays the source out. False, with no file left, when it cannot be laid out or lays out to no
  // line at all: such a text opens no window.
  bool Open(const FloatingTextSource& source);
  // Deletes the laid-out file; the view draws nothing more.
  void Close();
  bool IsOpen() const { return !laidOutFile_.empty(); }

  const std::string& LaidOutFile() const { return laidOutFile_; }
  int64_t LineCount() const { return lineCount_; }
  int64_t MaxLineHeight() const { return maxLineHeight_; }
  int64_t MaxLineWidth() const { return maxLineWidth_; }
  const FontSpec& Font() const { return font_; }

  // The client size for the outer sizes asked for: an outer size less the frame, or for -1 the
  // size that fits the text (the widest line with its margins, every line, and the scroll bars).
  Size FittingClientSize(int32_t requestedWidth, int32_t requestedHeight) const;

  // The client area's new size: places the bars and the grip and draws the whole surface.
  void Resize(int width, int height);
  const QImage& Surface() const { return surface_; }
  // Draws the whole surface again and asks for it to be shown.
  void Repaint();
  Rect PaintBox() const { return {0, 0, paintBoxWidth_, paintBoxHeight_}; }
  Rect SizeGrip() const;

  // Client coordinates. A press on a bar tracks it until Release; Repeat steps the held part
  // again (the host's repeat timer).
  FloatingPress Press(int x, int y);
  void Move(int x, int y);
  void Release();
  void Repeat();
  bool TrackingScrollBar() const;
  // Whether a link lies under the point (the host shows the hotspot cursor).
  bool LinkAt(int x, int y) const;
  // Up, Down, Page Up, Page Down, Home and End scroll the text, Left and Right sideways. True
  // when the key was one of these.
  bool Key(int virtualKey);

  // Scrolls so that line (from 0, lineHeight pixels high) shows whole when it can, and returns
  // the rectangle of the paint box it shows in (empty when the view has no such line).
  Rect ShowLine(int32_t line, int lineHeight);
  // Inverts a rectangle of the surface and asks for it to be shown.
  void Invert(const Rect& r);

  int32_t TopLine() const { return vBar_.Position(); }
  int32_t HorizontalScroll() const { return hBar_.Position(); }
  const TFolvaneScrollBar& VerticalBar() const { return vBar_; }
  const TFolvaneScrollBar& HorizontalBar() const { return hBar_; }
  int32_t LinesShown() const { return linesShown_; }
  const HyperLinks& Links() const { return links_; }

  // Asked to show a changed rectangle of the surface.
  std::function<void(const Rect&)> OnChanged;

 private:
  void DrawText(const Rect& clip);
  void DrawSizeGrip();
  void Scrolled(TFolvaneScrollBar& bar);
  void ClickLink(int x, int y);
  void Changed(const Rect& r);
  // The heights of count laid-out lines from first on added up (once past the paint box's
  // height, the sum so far).
  int32_t HeightOfLines(int32_t first, int32_t count);

  std::string laidOutFile_;
  int64_t lineCount_ = 0, maxLineHeight_ = 0, maxLineWidth_ = 0;
  FontSpec font_;
  QImage surface_;
  int clientWidth_ = 0, clientHeight_ = 0;
  int paintBoxWidth_ = 0, paintBoxHeight_ = 0;
  TFolvaneScrollBar vBar_, hBar_;
  TFolvaneScrollBar* tracked_ = nullptr;
  int32_t lineLength_ = 0;
  int32_t linesShown_ = 10;
  int32_t firstLineHeight_ = 0, heightAboveTop_ = 0;
  int32_t vScrollPos_ = 0, hScrollPos_ = 0;
  HyperLinks links_;
};

}  // namespace folvane
