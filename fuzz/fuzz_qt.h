// The quiet offscreen application of the fuzz targets that need fonts or pixmaps.
#pragma once

#include <QGuiApplication>
#include <cstdlib>

namespace fuzzing {

// Qt's warnings about damaged input would cost more than the reading itself.
inline void SilenceQt() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// The Gui application without a display. Never destroyed: at exit Qt's thread storage is gone
// before it.
inline void StartOffscreenQt(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  SilenceQt();
  new QGuiApplication(*argc, *argv);
}

}  // namespace fuzzing
