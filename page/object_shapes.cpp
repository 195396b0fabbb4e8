/*
 * Draws the frame and fill of a page object. A pattern fill is painted first by the fill-pattern
 * passes using the object's shape, and then the brush is made hollow. The shape is then drawn once
 * more with the object's pen. With FillPattern 1 the solid fill brush is still set for that last
 * draw. ObjectPen turns the line width and style into a pen, and DrawObjectShape chooses the shape
 * by object type.
 */
#include "page/object_shapes.h"

#include <algorithm>

#include "page/fill_patterns.h"

namespace folvane {

int RoundRectCorner(int width, int height) {
  // The corner is at most 15 and a quarter of the shorter side: 100 by 40 gives 10.
  return std::min({15, width / 4, height / 4});
}

Pen ObjectPen(const Object_Rec& object) {
  // A negative width is taken as 0, which gives a null pen.
  const int width = std::max<int32_t>(object.LineWidth, 0);
  if (width == 0) return Pen{PenStyle::kNull, 0, object.LineColor};
  // Widths of 2 and more use the inside-frame style, whatever LineStyle says; only a one-pixel
  // line takes LineStyle.
  if (width >= 2) return Pen{PenStyle::kInsideFrame, width, object.LineColor};
  // Style numbers beyond the platform's last one draw solid.
  const PenStyle style = object.LineStyle <= static_cast<uint8_t>(PenStyle::kInsideFrame)
                             ? static_cast<PenStyle>(object.LineStyle)
                             : PenStyle::kSolid;
  return Pen{style, 1, object.LineColor};
}

bool TypeHasFill(uint8_t type) {
  return type == kTypeArticle || type == kTypeButton || type == kTypePicture ||
         type == kTypeRectangle || type == kTypeEllipse || type == kTypeText;
}

void DrawObjectShape(Canvas& surface, const Object_Rec& object, const ObjectBox& box,
                     const Rect& r) {
  switch (object.Type) {
    case kTypeArticle:
      // Only an unframed article widens its rectangle by one pixel to the right and bottom.
      if (box.LineWidth == 0)
        surface.Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
      else
        surface.Rectangle(r);
      break;
    case kTypeButton: {
      const Button_Rec* button = object.AsButton();
      // A missing button record is drawn as a push button. Check boxes and radio buttons get no
      // shape here.
      const uint8_t style = button ? button->Style : uint8_t{kPushButton};
      if (style == kPushButton || style == kEditField) surface.Rectangle(r);
      break;
    }
    case kTypePicture:
    case kTypeText:
      surface.Rectangle(r);
      break;
    case kTypeRectangle:
      if (object.LineOrigin == 1) {
        const int corner = RoundRectCorner(box.X2 - box.X1, box.Y2 - box.Y1);
        surface.RoundRect(r.left, r.top, r.right, r.bottom, corner, corner);
      } else {
        surface.Rectangle(r);
      }
      break;
    case kTypeEllipse:
      surface.Ellipse(r);
      break;
    case kTypeLine:
      // LineOrigin 0 draws from top-left to bottom-right; any other value draws from bottom-left
      // to top-right.
      if (object.LineOrigin == 0) {
        surface.MoveTo(r.left, r.top);
        surface.LineTo(r.right, r.bottom);
      } else {
        surface.MoveTo(r.left, r.bottom);
        surface.LineTo(r.right, r.top);
      }
      break;
    default:
      break;
  }
}

void DrawObjectFrameAndFill(Canvas& surface, const Object_Rec& object, const ObjectBox& box,
                            const Rect& r) {
  // The mix mode is set before the fill, so earlier drawing cannot change the result.
  surface.SetRop2(R2_COPYPEN);
  surface.SetBkMode(BackgroundMode::kTransparent);
  surface.SetBrush(Brush::Solid(object.FillColor));
  // Lines never take a fill. FillPattern 1 keeps the solid brush set just above.
  if (TypeHasFill(object.Type) && object.FillPattern >= 1) {
    if (object.FillPattern >= kFirstFillPattern) {
      // A number without a pattern gives no fill at all.
      if (auto brushes = PrepareFillPattern(object.FillPattern, object.FillColor, object.FillMode))
        DrawFillPatternPasses(surface, *brushes, [&] { DrawObjectShape(surface, object, box, r); });
    }
    surface.SetBrush(Brush::Hollow());
  }
  // The mix mode is set again before the outline, so the outline does not depend on what the
  // pattern passes left behind.
  surface.SetRop2(R2_COPYPEN);
  surface.SetPen(ObjectPen(object));
  DrawObjectShape(surface, object, box, r);
}

}  // namespace folvane
