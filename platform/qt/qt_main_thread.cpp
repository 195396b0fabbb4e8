/*
 * Runs work on the application's thread and returns only after it has finished, whichever thread
 * calls.
 */
#include "platform/qt/qt_main_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace folvane {

void QtMainThread::RunAndWait(const std::function<void()>& work) {
  if (!work) return;
  if (QThread::currentThread() == qApp->thread()) {
    work();
    return;
  }
  // Capturing work by reference holds because the blocking connection waits until the lambda has
  // run.
  QMetaObject::invokeMethod(
      qApp, [&work] { work(); }, Qt::BlockingQueuedConnection);
}

}  // namespace folvane
