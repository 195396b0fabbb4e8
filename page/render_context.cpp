/*
 * Limits object coordinates and line widths to ±kMaxPageCoord, and builds the ordered, never-empty
 * rectangle the visibility test uses. It also selects the global palette into a surface when one
 * exists and the display has 256 colours or fewer.
 */
#include "page/render_context.h"

#include <algorithm>
#include <vector>

#include "imaging/palette.h"

namespace folvane {

namespace {

int ClampCoordinate(int32_t v) {
  return std::clamp<int32_t>(v, -kMaxPageCoord, kMaxPageCoord);
}

}  // namespace

ObjectBox ClampedBox(const Object_Rec& object) {
  return {ClampCoordinate(object.X1), ClampCoordinate(object.Y1), ClampCoordinate(object.X2),
          ClampCoordinate(object.Y2), std::clamp<int32_t>(object.LineWidth, 0, kMaxPageCoord)};
}

// Example: X1 = X2 = 50 gives left 50, right 51, before the origin is added.
Rect VisibilityRect(const ObjectBox& box, int originX, int originY) {
  Rect r{std::min(box.X1, box.X2), std::min(box.Y1, box.Y2), std::max(box.X1, box.X2),
         std::max(box.Y1, box.Y2)};
  if (r.right == r.left) ++r.right;
  if (r.bottom == r.top) ++r.bottom;
  return r.Offset(originX, originY);
}

void SelectGlobalPalette(Canvas& surface) {
  if (!HasGlobalPalette() || ScreenColorCount() > 256) {
    surface.ClearPalette();
    return;
  }
  PaletteTable table;
  GlobalPaletteEntries(table);
  std::vector<Rgb> entries;
  entries.reserve(table.size());
  for (const PaletteEntry& e : table) entries.push_back({e.Red, e.Green, e.Blue});
  surface.SetPalette(entries);
}

}  // namespace folvane
