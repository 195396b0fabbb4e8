// Any bytes as a cursor file (a publication's AppCursor, extracted to disk): loading must end
// with a cursor or a refusal, never crash, hang or allocate without bound.
#include <QGuiApplication>
#include <QPixmap>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_qt.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/temp_folder.h"
#include "platform/qt/cursor_file.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::StartOffscreenQt(argc, argv);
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
