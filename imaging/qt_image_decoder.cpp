/*
 * Decodes pictures held in memory through Qt's QImageReader. Both entry points clear the output
 * first. WithReader wraps the bytes in a read-only QBuffer, pins the format, turns off sniffing
 * and automatic orientation, and sets Qt's allocation limit from the current picture limits with
 * MaxPixels replaced by the caller's bound. ReadChecked then refuses a picture whose announced or
 * decoded size breaks those limits.
 */
#include "imaging/qt_image_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <limits>

namespace folvane {
namespace {

// Uses PictureSizeAllowed so that one rule judges both the size a reader announces and the size it
// delivers.
bool Fits(QSize size, int64_t maxPixels) {
  return PictureSizeAllowed(size.width(), size.height(), maxPixels);
}

// Runs read on a reader over the bytes, with the format forced and the allocation limited.
template <typename Read>
bool WithReader(const uint8_t* data, size_t size, const char* format, int64_t maxPixels,
                Read read) {
  // Null or empty input, and more bytes than an int can count, are refused before the cast to
  // qsizetype below.
  if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return false;
  }
  // fromRawData does not copy, so data must stay alive until read returns.
  QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return false;
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(false);
  PictureLimits limits = CurrentPictureLimits();
  limits.MaxPixels = maxPixels;
  reader.setAllocationLimit(limits.QtAllocationLimitMb());
  if (!reader.canRead()) return false;
  return read(reader);
}

// Reads the reader's current image after checking its announced size (when it announces one).
bool ReadChecked(QImageReader& reader, QImage& out, int64_t maxPixels) {
  QSize announced = reader.size();
  // An invalid announced size means the format gave none before decoding. That is not a refusal,
  // because the decoded size is checked below.
  if (announced.isValid() && !Fits(announced, maxPixels)) return false;
  QImage image = reader.read();
  if (image.isNull() || !Fits(image.size(), maxPixels)) return false;
  out = std::move(image);
  return true;
}

}  // namespace

bool ReadImageWithQt(const uint8_t* data, size_t size, const char* format, QImage& out,
                     int64_t maxPixels) {
  out = QImage();
  return WithReader(data, size, format, maxPixels,
                    [&](QImageReader& reader) { return ReadChecked(reader, out, maxPixels); });
}

bool ReadIconWithQt(const uint8_t* data, size_t size, QImage& out, int64_t maxPixels) {
  out = QImage();
  return WithReader(data, size, "ico", maxPixels, [&](QImageReader& reader) {
    int chosen = 0;
    for (int i = 0; i < reader.imageCount(); ++i) {
      // Jumping to each image in turn makes size() report that image's own dimensions.
      if (reader.jumpToImage(i) && reader.size() == QSize(32, 32)) {
        chosen = i;
        break;
      }
    }
    // The search loop leaves the reader on the last image it tried, so the reader jumps again to
    // the chosen one. When no image is 32 x 32, that is image 0.
    if (!reader.jumpToImage(chosen)) return false;
    return ReadChecked(reader, out, maxPixels);
  });
}

}  // namespace folvane
