#include "platform/qt/cursor_file.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

namespace folvane {

bool LoadCursorFile(const std::string& path, QCursor& cursor) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray data = file.read(16 * 1024 * 1024);
  if (data.size() < 22) return false;
  auto u16 = [&](int at) {
    return static_cast<int>(static_cast<uint8_t>(data[at]) |
                            (static_cast<uint8_t>(data[at + 1]) << 8));
  };
  // Header: reserved 0, type (1 icon, 2 cursor), count; then 16-byte entries whose
  // planes/bit-count words hold the hot spot in a cursor file.
  int type = u16(2);
  if (u16(0) != 0 || (type != 1 && type != 2) || u16(4) < 1) return false;
  QImage image;
  // The ICO reader also reads cursor files when the type word says icon.
  QByteArray asIcon = data;
  asIcon[2] = 1;
  if (!image.loadFromData(asIcon, "ICO") || image.isNull()) return false;
  int hotX = type == 2 ? u16(10) : image.width() / 2;
  int hotY = type == 2 ? u16(12) : image.height() / 2;
  cursor = QCursor(QPixmap::fromImage(image), hotX, hotY);
  return true;
}

}  // namespace folvane
