// Waiting in the window host: sleeps as the plain waiter does, and waits handling events through
// Qt's event loop.
#pragma once

#include "platform/waiter.h"

namespace folvane {

class QtWaiter : public SleepingWaiter {
 public:
  // A nested event loop quit by a precise single-shot timer: no spinning meanwhile.
  void WaitHandlingEvents(int ms) override;
  void HandleEvents() override;
  // Blocks in the event loop until something arrives or ms pass, then handles what came.
  void WaitForEvents(int ms) override;
};

}  // namespace folvane
