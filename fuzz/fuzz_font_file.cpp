// Any bytes as a font file a publication carries: the packer's reader of its face name must end
// with a name or nothing, and the player's registration of the font from the archive (and text
// drawn with it) must end with the font or the fallback, never crash or hang.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_qt.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/temp_folder.h"
#include "imaging/embedded_fonts.h"
#include "store/archive.h"
#include "tools/font_face_name.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::StartOffscreenQt(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  const std::vector<uint8_t> bytes(data, data + size);
  (void)FontFaceName(bytes);

  static const std::string path = fuzzing::TempPath("prog.exe");
  // Stored as the packer stores a font the system lacks: under its face name, no extension.
  ArchiveWriter writer;
  writer.Add("FUZZFACE", kKindFont, bytes);
  // Written plainly: the packer's whole-file writing syncs the disk, which would cost more than
  // the rest of a run.
  const std::vector<uint8_t> program = writer.Finish();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Require(file && std::fwrite(program.data(), 1, program.size(), file) == program.size() &&
          std::fclose(file) == 0);
  Archive archive;
  Require(archive.Open(path) == 0);
  EmbeddedFonts fonts(archive);
  QFont font;
  fonts.Prepare(font, "FuzzFace", 12, false, 0, size & 15);
  if (!fonts.Installed().empty()) {
    QImage image(64, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(2, 18, QStringLiteral("Ag\u00e9\u20ac"));
  }
  fonts.RemoveAll();
  return 0;
}
