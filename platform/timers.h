// Repeating timers on the user-interface thread (the one-second timer, scroll-bar repeats). The
// null service's timers fire only when a test says so.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace folvane {

class Timer {
 public:
  virtual ~Timer() = default;
  // Starts (or restarts) firing every intervalMs milliseconds.
  virtual void Start(int intervalMs) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
  // Changes the interval from the next firing on.
  virtual void SetInterval(int intervalMs) = 0;
};

class TimerService {
 public:
  virtual ~TimerService() = default;
  // A stopped timer that calls onTick on the user-interface thread while it runs.
  virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) = 0;
};

class ManualTimers : public TimerService {
 public:
  class ManualTimer : public Timer {
   public:
    explicit ManualTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {}
    void Start(int intervalMs) override { active_ = true, interval_ = intervalMs; }
    void Stop() override { active_ = false; }
    bool Active() const override { return active_; }
    void SetInterval(int intervalMs) override { interval_ = intervalMs; }
    int Interval() const { return interval_; }
    // Fires once when running.
    void Fire() {
      if (active_ && onTick_) onTick_();
    }

   private:
    std::function<void()> onTick_;
    bool active_ = false;
    int interval_ = 0;
  };
  std::unique_ptr<Timer> CreateTimer(std::function<void()> onTick) override {
    auto timer = std::make_unique<ManualTimer>(std::move(onTick));
    timers.push_back(timer.get());
    return timer;
  }
  // Every timer made, in order of creation (they belong to their owners).
  std::vector<ManualTimer*> timers;
};

}  // namespace folvane
