// Handing work to the user-interface thread through Qt's event loop.
#pragma once

#include "platform/main_thread.h"

namespace folvane {

class QtMainThread : public MainThreadService {
 public:
  // On the interface thread the work runs at once; from another thread it is queued to the
  // application object, and the caller blocks until it has run.
  void RunAndWait(const std::function<void()>& work) override;
};

}  // namespace folvane
