// Waiting: the only way anything in the player waits. Real runs block between events (no
// spinning); the null waiter lets no time pass, so tests run at once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace folvane {

class WaitService {
 public:
  virtual ~WaitService() = default;
  // Waits ms milliseconds without handling any event (transition steps, scroll-bar pauses).
  virtual void Sleep(int ms) = 0;
  // Waits until the tick count (TickCount()) reaches deadline, without handling events; returns at
  // once when it has passed. Frame times kept by deadline do not drift.
  virtual void SleepUntil(uint32_t deadline) = 0;
  // Waits ms milliseconds while the application goes on handling its events (script delays).
  virtual void WaitHandlingEvents(int ms) = 0;
  // Handles the pending events once (before every script line).
  virtual void HandleEvents() = 0;
  // Handles events, waiting up to ms milliseconds for the first to arrive: waits whose end comes
  // as an event (a clip's end) check their condition after each call.
  virtual void WaitForEvents(int ms) = 0;
};

// Takes no time. Records the waits; the hooks stand in for input arriving meanwhile.
class NullWaiter : public WaitService {
 public:
  void Sleep(int ms) override { sleeps.push_back(ms); }
  void SleepUntil(uint32_t deadline) override { deadlines.push_back(deadline); }
  void WaitHandlingEvents(int ms) override {
    waits.push_back(ms);
    if (onWait) onWait(ms);
  }
  void HandleEvents() override {
    ++eventRounds;
    if (onHandleEvents) onHandleEvents();
  }
  void WaitForEvents(int ms) override {
    eventWaits.push_back(ms);
    if (onWaitForEvents) onWaitForEvents(ms);
  }

  std::vector<int> sleeps, waits, eventWaits;
  std::vector<uint32_t> deadlines;
  int eventRounds = 0;
  std::function<void()> onHandleEvents;
  std::function<void(int ms)> onWait;
  std::function<void(int ms)> onWaitForEvents;
};

// Sleeps on the monotonic clock; handling events is left to the window host's waiter, so here
// WaitHandlingEvents only sleeps and HandleEvents does nothing. Used where no event loop runs.
class SleepingWaiter : public WaitService {
 public:
  void Sleep(int ms) override;
  void SleepUntil(uint32_t deadline) override;
  void WaitHandlingEvents(int ms) override { Sleep(ms); }
  void HandleEvents() override {}
  void WaitForEvents(int ms) override { Sleep(ms); }
};

}  // namespace folvane
