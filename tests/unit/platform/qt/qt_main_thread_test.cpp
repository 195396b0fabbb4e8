/*
 * Checks QtMainThread::RunAndWait. On the interface thread it runs the work in place, and from a
 * worker it hands the work to the interface thread and blocks until that work has run.
 */
#include "platform/qt/qt_main_thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <atomic>
#include <thread>

namespace folvane {
namespace {

TEST(QtMainThread, OnTheInterfaceThreadTheWorkRunsAtOnce) {
  QtMainThread mainThread;
  std::thread::id ranOn;
  mainThread.RunAndWait([&] { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A worker's call blocks until the interface thread, handling its events, has run the work.
TEST(QtMainThread, AWorkersWorkRunsOnTheInterfaceThreadBeforeTheCallReturns) {
  QtMainThread mainThread;
  std::thread::id ranOn;
  bool ranBeforeReturn = false;
  std::atomic<bool> done = false;
  std::thread worker([&] {
    bool ran = false;
    mainThread.RunAndWait([&] {
      ranOn = std::this_thread::get_id();
      ran = true;
    });
    ranBeforeReturn = ran;
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(ranBeforeReturn);
}

}  // namespace
}  // namespace folvane
