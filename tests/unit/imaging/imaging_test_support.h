// Helpers for the imaging tests: test data paths, file bytes and picture comparison.
#pragma once

#include <QBuffer>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/decode_picture.h"
#include "tests/support/outside_test_data.h"

namespace folvane::testing {

// The pictures of the outside test data; tests that read them start with
// FOLVANE_NEED_OUTSIDE_TEST_DATA().
inline std::string ImagesDir() {
  return OutsideTestDataDir() + "/images";
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A reference picture as opaque 32-bit pixels; transparent parts keep their colour.
inline QImage LoadReference(const std::string& path) {
  QImage image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] |= 0xff000000u;
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

// The largest difference of any colour channel between two pictures of the same size; -1 when
// their sizes differ.
inline int MaxChannelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int worst = 0;
  for (int row = 0; row < x.height(); ++row) {
    const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      worst = std::max({worst, std::abs(qRed(p[col]) - qRed(q[col])),
                        std::abs(qGreen(p[col]) - qGreen(q[col])),
                        std::abs(qBlue(p[col]) - qBlue(q[col]))});
    }
  }
  return worst;
}

// The picture in a format Qt writes ("png", "jpeg", "bmp").
inline std::vector<uint8_t> Encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline bool Decode(TPMultiImage& picture, std::string_view extension,
                   const std::vector<uint8_t>& bytes) {
  return DecodePicture(picture, extension, bytes.data(), bytes.size());
}

}  // namespace folvane::testing
