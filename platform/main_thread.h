// Handing work to the user-interface thread: worker threads (the animation players) draw only
// through this. The call returns once the work has run there.
#pragma once

#include <functional>

namespace folvane {

class MainThreadService {
 public:
  virtual ~MainThreadService() = default;
  // Runs work on the user-interface thread and waits for it; on that thread it runs at once.
  virtual void RunAndWait(const std::function<void()>& work) = 0;
};

// Runs the work on the calling thread (tests and tools have no interface thread of their own).
class DirectMainThread : public MainThreadService {
 public:
  void RunAndWait(const std::function<void()>& work) override {
    if (work) work();
  }
};

}  // namespace folvane
