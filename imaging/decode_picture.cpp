/*
 * Turns picture bytes into a TPMultiImage's picture. The extension picks a PictureFormat by where
 * it is found in one string. Icons go to Qt's icon reader and metafiles decode as nothing. Raster
 * formats become a QImage (channel-mask BMPs and PCX through this program's decoders, the rest
 * through Qt), which SetDecodedBitmap makes opaque 32-bit and, on displays of 8 bits or fewer,
 * maps to the fixed or target palette. DecodePicture catches any exception and clears the control
 * on every failure except an unknown extension.
 */
#include "imaging/decode_picture.h"

#include "imaging/bmp_decoder.h"
#include "imaging/palette.h"
#include "imaging/pcx_decoder.h"
#include "imaging/qt_image_decoder.h"
#include "store/ansi_text.h"
#include "store/archive.h"
#include "store/host_path.h"

namespace folvane {
namespace {

constexpr std::string_view kFormatExtensions = ".ICO.WMF.PNG.BMP.PCX.TIF.JPG";
constexpr std::string_view kKeptWhenCompressed = ".ICO.WMF.JPG.PNG";

// The 1-based position of part in text, 0 when absent; an empty part is never found.
size_t Position(std::string_view part, std::string_view text) {
  if (part.empty()) return 0;
  size_t at = text.find(part);
  return at == std::string_view::npos ? 0 : at + 1;
}

// The colour depth decoders produce for the display: 4, 8 or 24 bits.
int DecodeDepth() {
  int bits = ScreenBitsPerPixel();
  // A display of 1 bit gives 4, 15 bits give 8, 16 and 32 bits give 24.
  return bits <= 4 ? 4 : bits < 16 ? 8 : 24;
}

QVector<QRgb> Opaque(QVector<QRgb> table) {
  // Setting the alpha byte keeps palette entries from being treated as transparent once pixels are
  // converted.
  for (QRgb& c : table) c |= 0xff000000u;
  return table;
}

// The picture as opaque 32-bit pixels; transparent pixels keep their colour.
QImage ToRgb32(QImage image) {
  switch (image.format()) {
    case QImage::Format_RGB32:
      return image;
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      image.setColorTable(Opaque(image.colorTable()));
      return image.convertToFormat(QImage::Format_RGB32);
    default:
      break;
  }
  if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
  // Only the alpha byte is forced to 0xff, so each pixel keeps its stored colour instead of being
  // blended; the buffer is then relabelled RGB32 in place.
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] |= 0xff000000u;
  }
  image.reinterpretAsFormat(QImage::Format_RGB32);
  return image;
}

// The colours a palette display can show the picture in: the fixed 16 colours at depth 4, the
// target palette (or the global one) at depth 8; empty when the picture keeps its own colours.
QVector<QRgb> DisplayColours() {
  const int depth = DecodeDepth();
  if (depth == 24) return {};
  QVector<QRgb> colours;
  if (depth == 4) {
    for (int i = 0; i < 16; ++i) colours.push_back(ToQRgb(Fixed16ColourTable()[i]));
    return colours;
  }
  PaletteTable table{};
  // Without a global palette an 8-bit display keeps the picture's own colours, as on a 24-bit one.
  if (!HasGlobalPalette()) return {};
  PaletteEntries(TargetPalette(), table);
  for (const PaletteEntry& e : table) colours.push_back(ToQRgb(e));
  return colours;
}

bool DecodeRaster(PictureFormat format, const uint8_t* data, size_t size, QImage& out) {
  switch (format) {
    case PictureFormat::Png:
      return ReadImageWithQt(data, size, "png", out);
    case PictureFormat::Bmp:
      if (IsChannelMaskBmp(data, size)) return DecodeChannelMaskBmp(data, size, out);
      return ReadImageWithQt(data, size, "bmp", out);
    case PictureFormat::Pcx:
      return DecodePcx(data, size, out);
    case PictureFormat::Tiff:
      return ReadImageWithQt(data, size, "tiff", out);
    case PictureFormat::Jpeg:
      return ReadImageWithQt(data, size, "jpeg", out);
    default:
      return false;
  }
}

bool DecodeBitmap(TPMultiImage& control, PictureFormat format, const uint8_t* data, size_t size) {
  QImage decoded;
  if (!DecodeRaster(format, data, size, decoded)) return false;
  return SetDecodedBitmap(control, std::move(decoded));
}

}  // namespace

bool SetDecodedBitmap(TPMultiImage& control, QImage decoded) {
  QVector<QRgb> palette;
  // The colour table is taken before ToRgb32, since the 32-bit bitmap no longer has one.
  if (decoded.format() == QImage::Format_Indexed8 || decoded.format() == QImage::Format_Mono ||
      decoded.format() == QImage::Format_MonoLSB) {
    palette = Opaque(decoded.colorTable());
  }
  QImage bitmap = ToRgb32(std::move(decoded));
  if (QVector<QRgb> colours = DisplayColours(); !colours.isEmpty()) {
    Qt::ImageConversionFlags flags = control.ImageDither ? Qt::DiffuseDither : Qt::ThresholdDither;
    // The round trip through Indexed8 limits the 32-bit bitmap to the display's colours, and those
    // colours replace the picture's own table as its palette.
    bitmap = bitmap.convertToFormat(QImage::Format_Indexed8, colours, flags)
                 .convertToFormat(QImage::Format_RGB32);
    palette = colours;
  }
  if (bitmap.isNull()) return false;
  control.SetPicture(PictureKind::Bitmap, std::move(bitmap), std::move(palette));
  return true;
}

PictureFormat PictureFormatOf(std::string_view extension) {
  const size_t p = Position(UpperAnsi(extension), kFormatExtensions);
  if (p == 0) return PictureFormat::Unknown;
  if (p <= 3) return PictureFormat::Icon;
  if (p <= 7) return PictureFormat::Metafile;
  // ".PCX" is found at 17 and 17 / 4 = 4, PCX; ".TIF" at 21 gives 5, TIFF.
  switch (p / 4) {
    case 2:
      return PictureFormat::Png;
    case 3:
      return PictureFormat::Bmp;
    case 4:
      return PictureFormat::Pcx;
    case 5:
      return PictureFormat::Tiff;
    case 6:
      return PictureFormat::Jpeg;
    default:
      return PictureFormat::Unknown;
  }
}

std::string PictureDecodeExtension(std::string_view name, bool compressImages) {
  std::string extension = UpperAnsi(ExtensionPart(name));
  // An empty extension is never found by Position, so with compressImages it too decodes as
  // ".PNG".
  if (compressImages && Position(extension, kKeptWhenCompressed) == 0) return ".PNG";
  return extension;
}

bool DecodePicture(TPMultiImage& control, std::string_view extension, const uint8_t* data,
                   size_t size) {
  const PictureFormat format = PictureFormatOf(extension);
  if (format == PictureFormat::Unknown) return false;
  try {
    bool decoded = false;
    if (format == PictureFormat::Icon) {
      QImage icon;
      decoded = ReadIconWithQt(data, size, icon);
      if (decoded) {
        // Icons skip SetDecodedBitmap: they keep their transparency and are not mapped to the
        // display palette.
        control.SetPicture(PictureKind::Icon, icon.convertToFormat(QImage::Format_ARGB32));
      }
    } else if (format != PictureFormat::Metafile) {
      decoded = DecodeBitmap(control, format, data, size);
    }
    // A metafile reaches here with decoded still false, so it clears the control like a failed
    // decode.
    if (!decoded) control.Clear();
    return decoded;
  } catch (...) {  // e.g. std::bad_alloc: the picture counts as missing
    control.Clear();
    return false;
  }
}

bool LoadEntryPicture(Archive& archive, std::string_view name, TPMultiImage& control,
                      bool compressImages) {
  std::vector<uint8_t> bytes;
  // Both early returns come before DecodePicture, so a missing or unreadable entry leaves the
  // control's picture as it was.
  if (!archive.FindEntry(name) || !archive.ReadEntry(name, bytes)) return false;
  return DecodePicture(control, PictureDecodeExtension(name, compressImages), bytes.data(),
                       bytes.size());
}

}  // namespace folvane
