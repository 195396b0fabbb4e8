// Any bytes as a formatted source text laid out into a laid-out text file. The first byte
// selects wrapping (bit 0) and the wrap width (the other bits, 8 pixels each), the second the
// font's size (low 5 bits) and whether it is bold (bit 5) or fixed pitch (bit 6); the rest is
// the source. The layout must succeed, write lines of one length each opened by its header, give
// the surface its font back and leave no other file behind.
#include <QGuiApplication>
#include <QImage>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_qt.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/temp_folder.h"
#include "platform/canvas.h"
#include "store/line_reader.h"
#include "text/layout_text_file.h"

using fuzzing::Require;

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Every line the same length, ending in a space and CR LF, opened by "^Z" and six digits.
void CheckLaidOut(const std::string& path, int64_t lineCount) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  const size_t first = text.find("\r\n");
  Require(first != std::string::npos && first >= 9);
  const size_t stride = first + 2;
  Require(text.size() == stride * static_cast<size_t>(lineCount));
  for (size_t at = 0; at < text.size(); at += stride) {
    const std::string_view line(text.data() + at, stride);
    Require(line.substr(0, 2) == "^Z" && line.substr(stride - 3) == " \r\n");
    for (size_t i = 2; i < 8; ++i) Require(IsDigit(line[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::StartOffscreenQt(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  if (size < 2) return 0;
  const bool wrap = data[0] & 1;
  const int width = (data[0] >> 1) * 8;
  FontSpec font = FontSpec::FromPointSize(data[1] & 0x40 ? "Courier New" : "Arial",
                                          1 + (data[1] & 0x1F), data[1] & 0x20 ? 1 : 0);
  const std::string_view source(reinterpret_cast<const char*>(data) + 2, size - 2);

  static QImage image(1, 1, QImage::Format_RGB32);
  Canvas canvas(image);
  canvas.SetFont(font);
  CanvasLayoutSurface surface(canvas);
  Reader_Rec reader;
  OpenMemoryReader(reader, source);
  LayoutRequest request;
  request.wrapWidth = width;
  request.wrap = wrap;
  request.directory = fuzzing::TempFolder();
  const LayoutResult result = LayoutTextFile(surface, reader, request);
  Require(result.success && surface.Font() == font);

  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(request.directory)) {
    Require(entry.path().string() == result.outputFileName);
    ++files;
  }
  Require(files == (result.lineCount > 0 ? 1 : 0));
  if (result.lineCount > 0) {
    CheckLaidOut(result.outputFileName, result.lineCount);
    std::filesystem::remove(result.outputFileName);
  }
  return 0;
}
