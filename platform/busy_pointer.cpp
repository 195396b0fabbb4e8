/*
 * A static depth counts nested scopes: only the outermost constructor sets the busy shape, and
 * only its destructor ends it.
 */
#include "platform/busy_pointer.h"

#include "platform/services.h"

namespace folvane {

namespace {

int& Depth() {
  static int depth = 0;
  return depth;
}

}  // namespace

BusyPointer::BusyPointer() : screen_(*TheServices().Screen) {
  if (Depth()++ == 0) screen_.SetPointer(PointerShape::Busy);
}

BusyPointer::~BusyPointer() {
  if (--Depth() == 0) screen_.EndBusyPointer();
}

}  // namespace folvane
