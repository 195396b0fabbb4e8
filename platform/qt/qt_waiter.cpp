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

}  // namespace folvane
