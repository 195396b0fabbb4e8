// Decompression bombs: a 8192 x 8192 PNG of a few hundred KB refused from its header, beside
// Qt's reader decoding the same bytes without a limit; and the longest one picture within the
// limits holds the window: a picture at the pixel limit, decoded.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "imaging/decode_picture.h"
#include "platform/picture_limits.h"

using namespace folvane;

namespace {

// One colour with a little grain, so that the PNG is small but not trivially so.
std::vector<uint8_t> GrainyPng(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(40, 80, 120));
  for (int y = 0; y < height; y += 97) image.setPixel((y * 31) % width, y, qRgb(200, 10, 10));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

double TimeMs(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double MedianMs(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(TimeMs(work));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  const PictureLimits& limits = CurrentPictureLimits();
  const std::vector<uint8_t> bomb = GrainyPng(8192, 8192);
  TPMultiImage picture;
  bool refused = true;
  const double refuse = MedianMs(
      101, [&] { refused = refused && !DecodePicture(picture, ".PNG", bomb.data(), bomb.size()); });
  // Qt's reader on the same bytes, its own allocation limit lifted.
  const double unlimited = TimeMs([&] {
    QByteArray bytes(reinterpret_cast<const char*>(bomb.data()),
                     static_cast<qsizetype>(bomb.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(0);
    reader.read();
  });

  const int width = limits.MaxSide / 2;
  const int height = static_cast<int>(limits.MaxPixels / width);
  const std::vector<uint8_t> largest = GrainyPng(width, height);
  bool decoded = true;
  const double atLimit = MedianMs(5, [&] {
    decoded = decoded && DecodePicture(picture, ".PNG", largest.data(), largest.size());
  });

  std::printf(
      "picture bomb: a %zu KB PNG of 8192x8192 refused in %.3f ms%s (Qt's reader without a "
      "limit: %.0f ms); the largest picture allowed, %dx%d, decoded in %.0f ms%s\n",
      bomb.size() / 1024, refuse, refused ? "" : " (NOT REFUSED)", unlimited, width, height,
      atLimit, decoded ? "" : " (NOT DECODED)");
  return 0;
}
