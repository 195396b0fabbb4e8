// Repeating timers of the window host: precise QTimers on the user-interface thread.
#pragma once

#include "platform/timers.h"

namespace folvane {

class QtTimers : public TimerService {
 public:
  std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) override;
};

}  // namespace folvane
