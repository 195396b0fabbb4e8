#include "platform/qt/cursor_file.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>

#include "platform/picture_limits.h"

namespace folvane {
namespace {

// The first image of an icon file, within the picture limits: a size the file claims beyond them
// is refused before anything is decoded, and Qt's reader allocates no more than they allow.
QImage ReadFirstIcon(QByteArray& data) {
  const PictureLimits& limits = CurrentPictureLimits();
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer, "ico");
  reader.setAutoDetectImageFormat(false);
  reader.setAllocationLimit(limits.QtAllocationLimitMb());
  const QSize announced = reader.size();
  if (announced.isValid() && !limits.Allow(announced.width(), announced.height())) return {};
  QImage image = reader.read();
  if (image.isNull() || !limits.Allow(image.width(), image.height())) return {};
  return image;
}

}  // namespace

bool LoadCursorFile(const std::string& path, QCursor& cursor) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  // A cursor file is small: more than its size, or than 16 MB, is never read.
  QByteArray data = file.read(std::min<qint64>(file.size(), 16 * 1024 * 1024));
  if (data.size() < 22) return false;
  auto u16 = [&](int at) {
    return static_cast<int>(static_cast<uint8_t>(data[at]) |
                            (static_cast<uint8_t>(data[at + 1]) << 8));
  };
  // Header: reserved 0, type (1 icon, 2 cursor), count; then 16-byte entries whose
  // planes/bit-count words hold the hot spot in a cursor file.
  int type = u16(2);
  if (u16(0) != 0 || (type != 1 && type != 2) || u16(4) < 1) return false;
  // The ICO reader also reads cursor files when the type word says icon.
  QByteArray asIcon = data;
  asIcon[2] = 1;
  const QImage image = ReadFirstIcon(asIcon);
  if (image.isNull()) return false;
  int hotX = type == 2 ? u16(10) : image.width() / 2;
  int hotY = type == 2 ? u16(12) : image.height() / 2;
  cursor = QCursor(QPixmap::fromImage(image), hotX, hotY);
  return true;
}

}  // namespace folvane
