/*
 * Checks that a timer made by QtTimers fires repeatedly while started, stays active across
 * SetInterval, and stops firing after Stop, with RunUntil driving the Qt event loop in between.
 */
#include "platform/qt/qt_timers.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

namespace folvane {
namespace {

// Runs the event loop until ticks reaches count or timeoutMs have passed.
void RunUntil(const int& ticks, int count, int timeoutMs) {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (ticks >= count) loop.quit();
  });
  // Polling every millisecond quits soon after ticks reaches count; the single shot below bounds
  // the wait when it never does.
  check.start(1);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
}

TEST(QtTimers, ATimerFiresWhileStartedAndNotAfterStop) {
  QtTimers timers;
  int ticks = 0;
  std::unique_ptr<Timer> timer = timers.CreateTimer([&] { ++ticks; });
  EXPECT_FALSE(timer->Active());
  timer->Start(5);
  EXPECT_TRUE(timer->Active());
  RunUntil(ticks, 3, 1000);
  EXPECT_GE(ticks, 3);
  timer->SetInterval(10);
  EXPECT_TRUE(timer->Active());
  timer->Stop();
  EXPECT_FALSE(timer->Active());
  const int stoppedAt = ticks;
  // stoppedAt + 1 is never reached, so this runs the full 50 ms.
  RunUntil(ticks, stoppedAt + 1, 50);  // nothing fires meanwhile
  EXPECT_EQ(ticks, stoppedAt);
}

}  // namespace
}  // namespace folvane
