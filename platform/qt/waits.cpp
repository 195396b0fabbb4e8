/*
 * Two waits: a plain sleep of the calling thread, and a nested event loop that a precise
 * single-shot timer ends.
 */
#include "platform/qt/waits.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>

namespace folvane {

void WaitMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void WaitMsPumping(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace folvane
