// Where the popups go on the screen: the balloon at the pointer with its stem side chosen by the
// screen's edges, the note and the picture on the page, and every popup kept on the screen.
// Screen coordinates throughout.
#pragma once

#include <cstdint>

#include "platform/canvas_types.h"
#include "text/popup_painting.h"

namespace folvane {

struct BalloonPlacement {
  Point topLeft;
  StemSide stemSide = StemSide::Bottom;
  int stemOffset = 0;  // from the middle of the balloon, so that the stem points at the pointer
};

// A popup is never larger than the screen (what does not fit is cut off).
Size LimitToScreen(Size client, Size screen);

// Above the pointer with the stem down, or hanging below it with the stem up when there is no
// room above; pushed left or right to stay on the screen.
BalloonPlacement PlaceBalloon(Point pointer, Size client, Size screen);

// The page point (x, y) where a note or picture of that size goes: -1 centres it on the page
// along that axis.
Point CentredOnPage(int32_t x, int32_t y, Size client, Size page);
// A note at page point (x, y) (-1 centring): its offset from the page kept within the screen's
// size, then placed from the page's top-left corner (page: the page surface on the screen).
Point NotePosition(int32_t x, int32_t y, Size client, const Rect& page, Size screen);
// A picture at page point (x, y) (-1 centring), placed from the page's top-left corner.
Point ImagePosition(int32_t x, int32_t y, Size client, const Rect& page);
// The place a popup is finally shown at: moved left and up when its right or bottom edge would
// pass the screen's.
Point KeepOnScreen(Point topLeft, Size client, Size screen);

}  // namespace folvane
