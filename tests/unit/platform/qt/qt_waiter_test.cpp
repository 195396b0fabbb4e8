/*
 * Checks QtWaiter. WaitHandlingEvents lasts its whole time while queued calls and timers run,
 * Sleep and SleepUntil run nothing, and HandleEvents runs what is already pending.
 */
#include "platform/qt/qt_waiter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <chrono>

namespace folvane {
namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Waiting while handling events lets timers fire and posted work run, and lasts its time.
TEST(QtWaiter, WaitHandlingEventsRunsTheEventsMeanwhile) {
  QtWaiter waiter;
  bool posted = false, timed = false;
  QMetaObject::invokeMethod(
      qApp, [&] { posted = true; }, Qt::QueuedConnection);
  // The 10 ms precise timer falls well inside the 40 ms wait.
  QTimer::singleShot(10, Qt::PreciseTimer, qApp, [&] { timed = true; });
  const auto start = Clock::now();
  waiter.WaitHandlingEvents(40);
  EXPECT_GE(MsSince(start), 40);
  EXPECT_TRUE(posted);
  EXPECT_TRUE(timed);
}

TEST(QtWaiter, HandleEventsRunsWhatIsPendingAndSleepHandlesNothing) {
  QtWaiter waiter;
  int runs = 0;
  QMetaObject::invokeMethod(
      qApp, [&] { ++runs; }, Qt::QueuedConnection);
  waiter.Sleep(5);
  waiter.SleepUntil(0);
  // The queued call is still pending after both sleeps.
  EXPECT_EQ(runs, 0);
  waiter.HandleEvents();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace folvane
