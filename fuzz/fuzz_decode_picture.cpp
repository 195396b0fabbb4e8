// Fuzzes picture decoding through every format and display depth. The first byte selects: bits
// 0-2 the extension, bits 3-4 the display (true colour; 256 colours with the global palette or a
// page's palette; 16 colours), bit 5 dithering; the rest is the picture. Decoding must never
// crash, hang or allocate without bound; a decoded picture is sound and, on a palette display,
// shows only the display's colours; a failed one leaves the control empty.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_qt.h"
#include "fuzz/fuzz_support.h"
#include "imaging/decode_picture.h"
#include "imaging/palette.h"

using fuzzing::Require;

namespace {

// The metafile and GIF places of the player's extension list decode nothing (metafiles are not
// drawn yet, GIF is no picture format of its own): they give BMP, with its two decoders, and
// TIFF a second place until metafiles are drawn.
constexpr std::string_view kExtensions[] = {".ICO", ".BMP", ".PNG", ".BMP",
                                            ".PCX", ".TIF", ".JPG", ".TIF"};

// Pictures claiming more pixels than this (the larger test pictures' size) are not decoded here:
// the player's limit lets one picture allocate hundreds of megabytes, and every pixel costs time
// under the sanitizers. The limit's own check is the decoders' (see the PCX target and the
// imaging tests).
constexpr int64_t kFuzzMaxPixels = 128 * 128;

// The pixels the header claims, -1 when the header gives no size.
int64_t ClaimedPixels(std::string_view extension, const uint8_t* data, size_t size) {
  if (extension == ".PCX") {
    if (size < 128) return -1;
    const int width = (data[8] | data[9] << 8) - (data[4] | data[5] << 8) + 1;
    const int height = (data[10] | data[11] << 8) - (data[6] | data[7] << 8) + 1;
    return int64_t{width} * height;
  }
  if (extension == ".BMP" && size >= 26 && data[0] == 'B' && data[1] == 'M') {
    // Read here: Qt's reader announces no size for some headers it then decodes (a top-down
    // picture of a huge width, for one).
    auto u32 = [&](size_t at) {
      return static_cast<uint32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                   static_cast<uint32_t>(data[at + 3]) << 24);
    };
    if (u32(14) == 12) return int64_t{data[18] | data[19] << 8} * (data[20] | data[21] << 8);
    return std::abs(int64_t{static_cast<int32_t>(u32(18))}) *
           std::abs(int64_t{static_cast<int32_t>(u32(22))});
  }
  const char* format = extension == ".ICO"   ? "ico"
                       : extension == ".PNG" ? "png"
                       : extension == ".BMP" ? "bmp"
                       : extension == ".TIF" ? "tiff"
                                             : "jpeg";
  QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  const QSize claimed = reader.size();
  return claimed.isValid() ? int64_t{claimed.width()} * claimed.height() : -1;
}

// The colours a picture may show on the display set up for this input; empty for true colour.
std::vector<QRgb> DisplayColours(int bitsPerPixel) {
  using namespace folvane;
  if (bitsPerPixel > 8) return {};
  PaletteTable table{};
  if (bitsPerPixel == 4)
    table = Fixed16ColourTable();
  else
    PaletteEntries(TargetPalette(), table);
  std::vector<QRgb> colours;
  for (size_t i = 0; i < (bitsPerPixel == 4 ? 16 : table.size()); ++i)
    colours.push_back(ToQRgb(table[i]) | 0xff000000u);
  std::sort(colours.begin(), colours.end());
  return colours;
}

// A page's palette of 256 greys and colours, as a publication may set.
folvane::PaletteHandle PagePalette() {
  folvane::PaletteTable table{};
  for (int i = 0; i < 256; ++i)
    table[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7),
                0};
  return folvane::CreatePaletteFrom(table);
}

}  // namespace

// Qt's libraries are built without frame pointers: the fast unwinder records a new stack for
// nearly every allocation made inside them, and the store of those stacks grew to most of a run's
// time and memory; so did recycling the default 256 MB of freed memory kept to catch late uses
// (8 MB still catch a use soon after the free).
// A failure replayed with ASAN_OPTIONS=malloc_context_size=30 shows where its memory was
// allocated and freed.
extern "C" const char* __asan_default_options() {
  return "malloc_context_size=0:quarantine_size_mb=8";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SilenceQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  if (size == 0) return 0;
  const uint8_t select = data[0];
  const std::string_view extension = kExtensions[select & 7];
  const int display = (select >> 3) & 3;
  const int bitsPerPixel = display == 0 ? 32 : display == 3 ? 4 : 8;
  ++data, --size;
  if (ClaimedPixels(extension, data, size) > kFuzzMaxPixels) return 0;

  static int palettesFor = 0;
  if (bitsPerPixel != palettesFor) InitPalettes(palettesFor = bitsPerPixel);
  SetTargetPalette(display == 2 ? PagePalette() : nullptr);
  TPMultiImage picture;
  picture.ImageDither = (select & 0x20) != 0;
  const bool decoded = DecodePicture(picture, extension, data, size);
  if (decoded) {
    Require(!picture.IsEmpty());
    Require(int64_t{picture.Width()} * picture.Height() <= kMaxPicturePixels);
    const bool icon = picture.Kind() == PictureKind::Icon;
    const QImage& image = picture.Image();
    Require(image.format() == (icon ? QImage::Format_ARGB32 : QImage::Format_RGB32));
    const std::vector<QRgb> colours = DisplayColours(bitsPerPixel);
    if (!icon && !colours.empty()) {
      QRgb known = colours.front();  // pictures come in runs of one colour: look up each run once
      for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
          const QRgb colour = row[x] | 0xff000000u;
          if (colour == known) continue;
          Require(std::binary_search(colours.begin(), colours.end(), colour));
          known = colour;
        }
      }
    }
  } else {
    Require(picture.IsEmpty());
  }
  return 0;
}
