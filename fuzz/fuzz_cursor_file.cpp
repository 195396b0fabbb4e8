// Any bytes as a cursor file (a publication's AppCursor, extracted to disk): loading must end
// with a cursor or a refusal, never crash, hang or allocate without bound.
#include <QGuiApplication>
#include <QPixmap>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/temp_folder.h"
#include "platform/qt/cursor_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt's warnings about damaged files would cost more than the reading.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // Cursors are pixmaps. Never destroyed: at exit Qt's thread storage is gone before it.
  new QGuiApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzzing::TempPath("ARROW.CUR");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Require(file && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);
  QCursor cursor;
  if (folvane::LoadCursorFile(path, cursor)) Require(!cursor.pixmap().isNull());
  return 0;
}
