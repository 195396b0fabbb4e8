// The common part of every page object: its pen, its fill (solid, none or pattern) and its
// shape (rectangle, rounded rectangle, ellipse, line).
#pragma once

#include "model/page_model.h"
#include "page/render_context.h"
#include "platform/canvas.h"

namespace folvane {

// The corner ellipse size of a rounded rectangle: min(15, width div 4, height div 4).
int RoundRectCorner(int width, int height);

// The object's pen: none at width 0, the line style at width 1, an inside frame from width 2.
Pen ObjectPen(const Object_Rec& object);

// Whether the type takes a fill (solid or pattern).
bool TypeHasFill(uint8_t type);

// Draws the shape of the object's type in r (surface coordinates) with the current pen and
// brush; box holds the object's own (page) coordinates.
void DrawObjectShape(Canvas& surface, const Object_Rec& object, const ObjectBox& box,
                     const Rect& r);

// Sets brush and pen for the object and draws its fill and outline in r.
void DrawObjectFrameAndFill(Canvas& surface, const Object_Rec& object, const ObjectBox& box,
                            const Rect& r);

}  // namespace folvane
