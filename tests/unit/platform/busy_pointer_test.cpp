// The busy pointer: it wins over what the page asks for while it lasts, nested scopes end with the
// outermost, and the page's last pointer shows again.
#include "platform/busy_pointer.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/services.h"

namespace folvane {
namespace {

TEST(BusyPointer, WinsWhileItLastsThenShowsThePagesLastPointer) {
  NullScreen screen;
  ScopedServices services({.Screen = &screen});
  screen.SetPointer(PointerShape::IBeam);
  {
    BusyPointer outer;
    EXPECT_EQ(screen.pointer, PointerShape::Busy);
    screen.SetPointer(PointerShape::Hotspot);  // the mouse moved over a button meanwhile
    EXPECT_EQ(screen.pointer, PointerShape::Busy);
    std::optional<BusyPointer> inner(std::in_place);
    inner.reset();
    EXPECT_EQ(screen.pointer, PointerShape::Busy);
  }
  EXPECT_EQ(screen.pointer, PointerShape::Hotspot);
}

}  // namespace
}  // namespace folvane
