#include "platform/qt/qt_waiter.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace folvane {

void QtWaiter::WaitHandlingEvents(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void QtWaiter::HandleEvents() {
  QApplication::processEvents(QEventLoop::AllEvents);
}

void QtWaiter::WaitForEvents(int ms) {
  // The timer's event ends the wait when nothing else comes first.
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  timer.start(ms > 0 ? ms : 0);
  QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace folvane
