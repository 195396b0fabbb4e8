#include "platform/qt/qt_timers.h"

#include <QTimer>

namespace folvane {

namespace {

class QtTimer : public Timer {
 public:
  explicit QtTimer(std::function<void()> onTick) {
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [tick = std::move(onTick)] {
      if (tick) tick();
    });
  }
  void Start(int intervalMs) override { timer_.start(intervalMs); }
  void Stop() override { timer_.stop(); }
  bool Active() const override { return timer_.isActive(); }
  // A running QTimer restarts with the new interval: the next firing is one interval away.
  void SetInterval(int intervalMs) override { timer_.setInterval(intervalMs); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<Timer> QtTimers::CreateTimer(std::function<void()> onTick) {
  return std::make_unique<QtTimer>(std::move(onTick));
}

}  // namespace folvane
