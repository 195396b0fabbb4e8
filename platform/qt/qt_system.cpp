/*
 * Answers machine facts from the login name, the program's temporary directory and the primary
 * screen's depth.
 */
#include "platform/qt/qt_system.h"

#include <QGuiApplication>
#include <QScreen>

#include "store/host_path.h"

namespace folvane {

std::string QtSystem::UserName() {
  return LoginName();
}

std::string QtSystem::TempDir() {
  return TempDirectory(ProgramDir());
}

int QtSystem::ScreenBitsPerPixel() {
  // The cast fails for a non-GUI application, which has no screens to ask.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->depth();
  }
  return 24;
}

}  // namespace folvane
