// Cartoon files for the tests: a PNG strip behind the cartoon header.
#pragma once

#include <QBuffer>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace folvane::testing {

inline std::vector<uint8_t> PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline void PutLe(std::vector<uint8_t>& bytes, size_t at, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A cartoon file: the header, gap bytes, then the strip; offset and size are those of the
// strip unless given.
inline std::vector<uint8_t> CartoonBytes(const std::vector<uint8_t>& strip, uint32_t frames,
                                         size_t gap = 0, int64_t offset = -1, int64_t size = -1) {
  // Sized once and filled by index: g++ 12 at -O3 takes an insert at the end for a write out
  // of bounds.
  const size_t stripAt = 12 + gap;
  std::vector<uint8_t> file(stripAt + strip.size(), 0xAA);
  file[0] = 'S', file[1] = 'N';
  PutLe(file, 2, offset < 0 ? stripAt : uint64_t(offset), 4);
  PutLe(file, 6, size < 0 ? strip.size() : uint64_t(size), 4);
  PutLe(file, 10, frames, 2);
  for (size_t i = 0; i < strip.size(); ++i) file[stripAt + i] = strip[i];
  return file;
}

}  // namespace folvane::testing
