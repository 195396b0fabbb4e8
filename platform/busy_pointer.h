// The busy pointer for the life of a scope, over whatever the page asks for meanwhile; the
// page's pointer shows again when the outermost scope ends.
#pragma once

#include "platform/screen.h"

namespace folvane {

class BusyPointer {
 public:
  BusyPointer();  // on the installed screen
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  ScreenService& screen_;
};

}  // namespace folvane
