// TFolvaneScrollBar: a scroll bar that is not a window. It is drawn on a surface (the work area's
// back buffer, an off-screen page) at a drawing offset and driven by its owner's mouse and key
// handlers, so pictures and text windows on a page scroll without child windows.
//
// Mouse use: the owner calls MouseDown on a press; when it returns true the bar tracks the
// pointer: the owner feeds MouseMove for every pointer move, calls Repeat from a repeat timer
// while the button is held (arrows and tracks step once per call; page steps pause 150 ms
// themselves) and MouseUp on the release, which ends the tracking.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/canvas_types.h"

namespace folvane {

class Canvas;

constexpr int kScrollBarThickness = 16;  // the arrow and minimum thumb size
constexpr int kPageStepPauseMs = 150;

// The classic virtual-key numbers the bar answers.
enum ScrollBarKey : int {
  kVkPageUp = 0x21,
  kVkPageDown = 0x22,
  kVkEnd = 0x23,
  kVkHome = 0x24,
  kVkLeft = 0x25,
  kVkUp = 0x26,
  kVkRight = 0x27,
  kVkDown = 0x28,
};

// Step actions; the parts 1 to 5 step with the action of the same number.
enum ScrollAction : int {
  kScrollLineBack = 1,
  kScrollLineForward = 2,
  kScrollThumb = 3,
  kScrollPageBack = 4,
  kScrollPageForward = 5,
  kScrollToStart = 100,
  kScrollToEnd = 101,
};

// Parts: 1 first arrow (up or left), 2 second arrow, 3 thumb, 4 track before the thumb, 5 track
// after it. Bounds are in surface coordinates before the drawing offset.
struct ScrollBarPart {
  int left = 0, top = 0, width = 0, height = 0;
  uint32_t frameType = 0;   // DFC_SCROLL or DFC_BUTTON (0 for the tracks)
  uint32_t frameState = 0;  // DFCS_SCROLL* or DFCS_BUTTONPUSH
  Rect Bounds() const { return Rect::FromSize(left, top, width, height); }
};

class TFolvaneScrollBar {
 public:
  using ScrollEvent = std::function<void(TFolvaneScrollBar& sender)>;
  using PauseFunction = std::function<void(int milliseconds)>;

  TFolvaneScrollBar();

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint8_t Kind() const { return kind_; }  // 0 horizontal, 1 vertical
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int SmallChange() const { return smallChange_; }
  int LargeChange() const { return largeChange_; }
  int PageHeight() const { return pageHeight_; }
  int UnitSize() const { return unitSize_; }
  bool Tracking() const { return tracking_; }
  int PreviousPosition() const { return previousPosition_; }

  void SetLeft(int value);
  void SetTop(int value);
  void SetWidth(int value);
  void SetHeight(int value);
  void SetKind(uint8_t value);
  void SetMin(int value);
  void SetMax(int value);
  // Keeps the position within 0 .. Max - LargeChange.
  void SetPosition(int value);
  void SetSmallChange(int value) { smallChange_ = value; }
  void SetLargeChange(int value);
  void SetPageHeight(int value) { pageHeight_ = value; }
  void SetUnitSize(int value) { unitSize_ = value; }
  void SetTracking(bool value) { tracking_ = value; }

  ScrollEvent OnScroll;   // after the position changed
  void* Owner = nullptr;  // the picture or text window the bar belongs to

  // The parts, laid out again first when the layout is dirty.
  const std::array<ScrollBarPart, 5>& Parts();
  int ThumbLength();
  int ThumbOffset();  // from the end of the first arrow

  // Draws the five parts unpressed.
  void Draw(Canvas& surface, int offsetX, int offsetY);
  // Whether a surface point (offset not added) lies on the bar.
  bool HitTest(int x, int y) const;
  // One step (ScrollAction); true when the position changed (then parts 3 to 5 are drawn).
  bool Step(Canvas& surface, int offsetX, int offsetY, int action);
  // Page Up/Down, Home, End and the arrow keys step; other keys do nothing (false).
  bool Key(Canvas& surface, int offsetX, int offsetY, int virtualKey);

  // A press at surface point (x, y) (offset included): false when it misses the bar. Otherwise
  // the part is drawn pressed, the first step is taken and the bar tracks until MouseUp.
  bool MouseDown(Canvas& surface, int offsetX, int offsetY, int x, int y);
  bool IsTracking() const { return trackedPart_ != 0; }
  int TrackedPart() const { return trackedPart_; }
  // The pointer moved (surface coordinates); a thumb drag follows it.
  void MouseMove(Canvas& surface, int x, int y);
  // Steps the held part once more; returns that step's result.
  bool Repeat(Canvas& surface);
  // Ends the tracking: a remembered thumb-drag notification is sent once (with the position of
  // the press as previous position) and the part is drawn unpressed. Returns the last step's
  // result.
  bool MouseUp(Canvas& surface);

  // The 150 ms wait of page steps blocks the thread; tests replace it.
  void SetPause(PauseFunction pause) { pause_ = std::move(pause); }

 private:
  void MarkDirty() { layoutDirty_ = true; }
  void LayOut();
  void DrawPart(Canvas& surface, int offsetX, int offsetY, int part, bool pressed);
  bool Vertical() const { return kind_ == 1; }

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  uint8_t kind_ = 0;
  int min_ = 0, max_ = 100, position_ = 0;
  int smallChange_ = 8, largeChange_ = 10, pageHeight_ = 10, unitSize_ = 1;
  bool tracking_ = false;

  int previousPosition_ = 0;
  bool layoutDirty_ = true;
  std::array<ScrollBarPart, 5> parts_{};
  int thumbLength_ = 0, thumbOffset_ = 0;

  // Mouse tracking.
  int trackedPart_ = 0;
  int trackOffsetX_ = 0, trackOffsetY_ = 0;
  int pointerX_ = 0, pointerY_ = 0;
  int grabOffset_ = 0;
  int positionAtPress_ = 0;
  bool thumbNotificationPending_ = false;
  bool lastStepResult_ = false;
  PauseFunction pause_;
};

}  // namespace folvane
