/*
 * Computes screen positions for the popups from the pointer, the page's screen rectangle and the
 * screen size. PlaceBalloon chooses the stem side and pulls the balloon sideways onto the screen.
 * The note and picture helpers turn page points, where -1 means centred, into screen points
 * through CentredOnPage. KeepOnScreen is the last pull back from the right and bottom edges.
 */
#include "text/popup_placement.h"

#include <algorithm>
#include <limits>

namespace folvane {

namespace {

// Script numbers are any 32-bit value: sums are made wide and brought back into int.
int ToInt(int64_t value) {
  // Clamped to half the int range, so that adding two such values later cannot overflow int.
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min() / 2,
                                              std::numeric_limits<int>::max() / 2));
}

}  // namespace

Size LimitToScreen(Size client, Size screen) {
  // std::max(1, ...) keeps the upper bound no lower than 1, as std::clamp needs, even when a
  // screen size is zero or negative.
  return {std::clamp(client.cx, 1, std::max(1, screen.cx)),
          std::clamp(client.cy, 1, std::max(1, screen.cy))};
}

BalloonPlacement PlaceBalloon(Point pointer, Size client, Size screen) {
  BalloonPlacement placement;
  // With no room above the pointer, the balloon hangs from the pointer with its stem up.
  if (pointer.y - client.cy < 0) {
    placement.stemSide = StemSide::Top;
    placement.topLeft.y = pointer.y;
  } else {
    // The min keeps the bottom edge on the screen.
    placement.topLeft.y = std::min(pointer.y - client.cy, screen.cy - client.cy);
  }
  int left = pointer.x - client.cx / 2;
  if (left + client.cx > screen.cx)
    left = screen.cx - client.cx;
  else if (left < 0)
    left = 0;
  placement.topLeft.x = left;
  // Example: pointer x 10 and width 100 give left -40, which becomes 0. stemOffset is then 10 - 0
  // - 50 = -40, so the stem moves left to the pointer.
  placement.stemOffset = pointer.x - left - client.cx / 2;
  return placement;
}

Point CentredOnPage(int32_t x, int32_t y, Size client, Size page) {
  return {x == -1 ? (page.cx - client.cx) / 2 : x, y == -1 ? (page.cy - client.cy) / 2 : y};
}

Point NotePosition(int32_t x, int32_t y, Size client, const Rect& page, Size screen) {
  Point at = CentredOnPage(x, y, client, {page.Width(), page.Height()});
  // When the note is larger than the screen, the min gives a negative value and the max makes it
  // 0.
  at.y = std::max(0, std::min(at.y, screen.cy - client.cy));
  at.x = std::max(0, std::min(at.x, screen.cx - client.cx));
  return {ToInt(int64_t{page.left} + at.x), ToInt(int64_t{page.top} + at.y)};
}

Point ImagePosition(int32_t x, int32_t y, Size client, const Rect& page) {
  const Point at = CentredOnPage(x, y, client, {page.Width(), page.Height()});
  return {ToInt(int64_t{page.left} + at.x), ToInt(int64_t{page.top} + at.y)};
}

Point KeepOnScreen(Point topLeft, Size client, Size screen) {
  Point at = topLeft;
  // The sums are made 64-bit so a large x plus the width cannot overflow. Positions past the left
  // or top edge are not moved.
  if (int64_t{at.x} + client.cx > screen.cx) at.x = screen.cx - client.cx;
  if (int64_t{at.y} + client.cy > screen.cy) at.y = screen.cy - client.cy;
  return at;
}

}  // namespace folvane
