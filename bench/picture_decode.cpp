// Decoding a 1024x768 picture in each raster format through DecodePicture, beside the bare
// reference on the same bytes in the same run: Qt's own decoder for PNG, JPEG and BMP, and for
// PCX (no library reads it) the floor of reading the file's bytes from disk.
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "imaging/decode_picture.h"

using namespace folvane;

namespace {

// Makes a 1024x768 photo-like image and encodes it as PNG, JPEG and BMP through Qt, and as PCX by
// hand. Each encoding must come back from DecodePicture at full size before it is timed. Every
// format is timed through MedianMs, which alternates runs of DecodePicture with a reference. The
// references are Qt's loader on the same bytes, or for PCX a read of the file from disk. A format
// that fails to decode is reported and counted, and a PCX failure ends the run at once.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kRuns = 15;

// Smooth colour fields, a few sharp shapes and some grain, like a photograph.
QImage PhotoLike() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  // A fixed seed makes the image the same in every run.
  uint32_t seed = 12345;
  for (int y = 0; y < kHeight; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1103515245u + 12345u;
      // Grain ranges from -4 to 4.
      int grain = static_cast<int>((seed >> 16) % 9) - 4;
      double u = x / double(kWidth), v = y / double(kHeight);
      int r = static_cast<int>(128 + 100 * std::sin(6 * u + 2 * v)) + grain;
      int g = static_cast<int>(128 + 90 * std::cos(4 * v - 3 * u)) + grain;
      int b = static_cast<int>(110 + 80 * std::sin(9 * u * v + 1)) + grain;
      // A pale disc of radius 120 around (700, 300) and a dark-blue block give sharp edges.
      if ((x - 700) * (x - 700) + (y - 300) * (y - 300) < 120 * 120) r = g = 230;
      if (x > 100 && x < 300 && y > 500 && y < 700) b = 20;
      row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
  }
  return image;
}

std::vector<uint8_t> Saved(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // JPEG quality 85; -1 leaves Qt's default for the other formats. The comparison is made as
  // strings, not pointers.
  image.save(&buffer, format, format == std::string("jpeg") ? 85 : -1);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void Put16(std::vector<uint8_t>& out, size_t at, int value) {
  // Little-endian order. For example, 1023 is written as 0xFF, 0x03.
  out[at] = static_cast<uint8_t>(value);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// An 8-bit run-length encoded PCX file with its 256 colours at the end.
std::vector<uint8_t> SavedAsPcx(const QImage& photo) {
  QImage indexed = photo.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  // PCX needs an even count of bytes per line; for a width of 1024 this is 1024 itself.
  const int bytesPerLine = kWidth + (kWidth & 1);
  std::vector<uint8_t> out(128, 0);
  // Header fields of PCX: the 0x0A marker, version 5, encoding 1 for run-length, and 8 bits per
  // pixel.
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  // Xmax and Ymax are inclusive, hence width and height minus 1.
  Put16(out, 8, kWidth - 1);
  Put16(out, 10, kHeight - 1);
  // One colour plane. The field at 68 sets the palette type to colour.
  out[65] = 1;
  Put16(out, 66, bytesPerLine);
  Put16(out, 68, 1);
  std::vector<uint8_t> line(bytesPerLine, 0);
  for (int y = 0; y < kHeight; ++y) {
    std::copy_n(indexed.constScanLine(y), kWidth, line.begin());
    for (size_t x = 0; x < line.size();) {
      // Runs are capped at 63, the most that the count byte's low six bits can hold.
      size_t run = 1;
      while (x + run < line.size() && run < 63 && line[x + run] == line[x]) ++run;
      // A single byte whose top two bits are set must still carry a count of 1, or it would be
      // read as a count. For example, 0xC5 is written as 0xC1, 0xC5.
      if (run > 1 || (line[x] & 0xC0) == 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
      out.push_back(line[x]);
      x += run;
    }
  }
  // Marks the 256-colour palette of 768 bytes that follows the image data.
  out.push_back(0x0C);
  QVector<QRgb> colours = indexed.colorTable();
  // Pads a shorter table with zero entries, which are written as black.
  colours.resize(256);
  for (QRgb c : colours)
    out.insert(out.end(), {uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))});
  return out;
}

double TimeMs(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  // For kRuns = 15 this is index 7.
  return times[times.size() / 2];
}

// The median times of ours and of the reference, in milliseconds. Their runs alternate so that
// a busy machine slows both alike.
std::pair<double, double> MedianMs(const std::function<void()>& ours,
                                   const std::function<void()>& reference) {
  // One untimed run of each first, so first-call costs stay out of both medians.
  ours();  // warm up
  reference();
  std::vector<double> a, b;
  for (int i = 0; i < kRuns; ++i) {
    a.push_back(TimeMs(ours));
    b.push_back(TimeMs(reference));
  }
  return {Median(a), Median(b)};
}

bool Decodes(const char* extension, const std::vector<uint8_t>& bytes) {
  TPMultiImage picture;
  // Counts as decoded only at the full 1024x768 size.
  return DecodePicture(picture, extension, bytes.data(), bytes.size()) &&
         picture.Width() == kWidth && picture.Height() == kHeight;
}

void Report(const char* name, double ours, const char* referenceName, double reference,
            bool withAim) {
  std::printf("decode %s %dx%d: %.1f ms   %s %.2f ms   ratio %.2f%s\n", name, kWidth, kHeight, ours,
              referenceName, reference, ours / reference, withAim ? " (aim < 1.2)" : "");
}

}  // namespace

int main() {
  const QImage photo = PhotoLike();
  struct Library {
    const char* name;
    const char* extension;
    const char* qtFormat;
  } libraries[] = {{"PNG", ".PNG", "png"}, {"JPEG", ".JPG", "jpeg"}, {"BMP", ".BMP", "bmp"}};
  int failures = 0;
  for (const Library& l : libraries) {
    const std::vector<uint8_t> bytes = Saved(photo, l.qtFormat);
    if (!Decodes(l.extension, bytes)) {
      std::printf("decode %s: FAILED\n", l.name);
      ++failures;
      continue;
    }
    auto [ours, reference] =
        MedianMs([&] { Decodes(l.extension, bytes); },
                 [&] {
                   QImage image;
                   image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), l.qtFormat);
                 });
    Report(l.name, ours, "reference", reference, true);
  }

  const std::vector<uint8_t> pcx = SavedAsPcx(photo);
  QTemporaryDir dir;
  const std::string path = dir.filePath("picture.pcx").toStdString();
  // Written to disk only for the reading reference; DecodePicture works from the bytes in memory.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(pcx.data()), static_cast<std::streamsize>(pcx.size()));
  if (!Decodes(".PCX", pcx)) {
    std::printf("decode PCX: FAILED\n");
    return 1;
  }
  auto [ours, reading] = MedianMs([&] { Decodes(".PCX", pcx); },
                                  [&] {
                                    std::ifstream in(path, std::ios::binary);
                                    // Reads the whole file into memory, the least any decoder of
                                    // that file must do.
                                    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                               std::istreambuf_iterator<char>());
                                  });
  Report("PCX", ours, "reference (reading the file)", reading, false);
  // Fails when any Qt-backed format did not decode.
  return failures == 0 ? 0 : 1;
}
