// The scroll bars of pictures and text windows: created, kept or removed as the object's window
// flags ask, and placed along the object's inside edges.
#pragma once

#include <cstdint>
#include <functional>

#include "page/object_runtime.h"
#include "page/render_context.h"

namespace folvane {

constexpr uint8_t kVerticalBarFlag = 0x10;
constexpr uint8_t kHorizontalBarFlag = 0x20;
constexpr uint8_t kBarOnLeft = 1;  // VScrollPos
constexpr uint8_t kBarOnTop = 8;   // HScrollPos

struct ScrollBarRange {
  int Max = 0;          // the range in units
  int Unit = 1;         // pixels per unit
  int SmallChange = 8;  // the line step
  bool Tracking = false;
};

struct ObjectScrollBarSpec {
  uint8_t WindowFlags = 0;
  uint8_t VScrollPos = 0;
  uint8_t HScrollPos = 0;
  ScrollBarRange Vertical, Horizontal;
};

// Creates, keeps or removes the bars of runtime as bars asks and places them in page coordinates.
void UpdateObjectScrollBars(ObjectRuntime& runtime, Object_Rec& owner, const ObjectBox& box,
                            const ObjectScrollBarSpec& bars,
                            const std::function<void(TFolvaneScrollBar&)>& onScroll);

// The scroll positions the bars give, and area (surface coordinates) without the bars. When
// draw is set the bars are drawn first, at the page origin as offset.
struct ScrolledArea {
  Rect Area;
  int VPosition = 0;
  int HPosition = 0;
};
ScrolledArea ApplyObjectScrollBars(Canvas& surface, ObjectRuntime* runtime, Rect area,
                                   uint8_t vScrollPos, uint8_t hScrollPos, bool draw, int originX,
                                   int originY);

// Frees both bars.
void RemoveObjectScrollBars(ObjectRuntime& runtime);

}  // namespace folvane
