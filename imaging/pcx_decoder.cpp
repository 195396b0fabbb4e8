#include "imaging/pcx_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace folvane {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPalette256Size = 769;  // the 0x0C marker and 256 RGB triples
constexpr uint8_t kPalette256Marker = 0x0C;

struct PcxHeader {
  uint8_t version = 0;
  uint8_t encoding = 0;
  int bitsPerPixel = 0;  // per plane
  int width = 0;
  int height = 0;
  int planes = 0;
  int bytesPerLine = 0;  // per plane
  const uint8_t* palette16 = nullptr;
};

uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool ReadHeader(const uint8_t* data, size_t size, PcxHeader& h) {
  if (size < kHeaderSize || data[0] != 0x0A) return false;
  h.version = data[1];
  h.encoding = data[2];
  h.bitsPerPixel = data[3];
  int xmin = U16(data + 4), ymin = U16(data + 6), xmax = U16(data + 8), ymax = U16(data + 10);
  h.palette16 = data + 16;
  h.planes = data[65];
  h.bytesPerLine = U16(data + 66);
  if (h.version > 5 || h.encoding > 1 || xmax < xmin || ymax < ymin) return false;
  h.width = xmax - xmin + 1;
  h.height = ymax - ymin + 1;
  return true;
}

bool Indexed(const PcxHeader& h) {
  if (h.planes == 1) {
    return h.bitsPerPixel == 1 || h.bitsPerPixel == 2 || h.bitsPerPixel == 4 || h.bitsPerPixel == 8;
  }
  return h.bitsPerPixel == 1 && h.planes >= 2 && h.planes <= 4;
}

bool TrueColour(const PcxHeader& h) {
  return h.bitsPerPixel == 8 && (h.planes == 3 || h.planes == 4);
}

// The 16 colours a file without palette information (version 3) is shown in.
QVector<QRgb> DefaultPalette16() {
  return {qRgb(0, 0, 0),     qRgb(0, 0, 170),    qRgb(0, 170, 0),    qRgb(0, 170, 170),
          qRgb(170, 0, 0),   qRgb(170, 0, 170),  qRgb(170, 85, 0),   qRgb(170, 170, 170),
          qRgb(85, 85, 85),  qRgb(85, 85, 255),  qRgb(85, 255, 85),  qRgb(85, 255, 255),
          qRgb(255, 85, 85), qRgb(255, 85, 255), qRgb(255, 255, 85), qRgb(255, 255, 255)};
}

QVector<QRgb> RgbTriples(const uint8_t* p, int count) {
  QVector<QRgb> table(count);
  for (int i = 0; i < count; ++i) table[i] = qRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
  return table;
}

// The colour table of a palette picture and where its pixel data ends.
QVector<QRgb> ColourTable(const PcxHeader& h, const uint8_t* data, size_t& dataEnd) {
  int bits = h.bitsPerPixel * h.planes;
  if (bits == 8) {
    if (dataEnd >= kHeaderSize + kPalette256Size &&
        data[dataEnd - kPalette256Size] == kPalette256Marker) {
      dataEnd -= kPalette256Size;
      return RgbTriples(data + dataEnd + 1, 256);
    }
    QVector<QRgb> grey(256);  // no palette at the end: a greyscale picture
    for (int i = 0; i < 256; ++i) grey[i] = qRgb(i, i, i);
    return grey;
  }
  // Monochrome pictures are black on white whatever the header palette holds (writers often
  // leave it empty).
  if (bits == 1) return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  QVector<QRgb> table = h.version == 3 ? DefaultPalette16() : RgbTriples(h.palette16, 16);
  table.resize(1 << bits);
  return table;
}

// True when the bytes between the header and dataEnd can hold lines of lineBytes for every row:
// a run of the encoding gives at most 63 bytes for two, and unencoded data a byte for a byte. So
// a header claiming a large picture over little data is refused before the picture is allocated.
bool DataCanHold(const PcxHeader& h, size_t dataEnd, size_t lineBytes) {
  const uint64_t available = dataEnd > kHeaderSize ? dataEnd - kHeaderSize : 0;
  const uint64_t mostDecoded = h.encoding == 1 ? available / 2 * 63 + available % 2 : available;
  return mostDecoded >= static_cast<uint64_t>(lineBytes) * static_cast<uint64_t>(h.height);
}

// Reads the scan-line bytes; a run may carry over from one line to the next.
class ScanLineReader {
 public:
  ScanLineReader(const uint8_t* begin, const uint8_t* end, bool rle)
      : p_(begin), end_(end), rle_(rle) {}

  // Fills count bytes; false when the data ends first.
  bool Read(uint8_t* out, size_t count) {
    if (!rle_) {
      if (static_cast<size_t>(end_ - p_) < count) return false;
      std::memcpy(out, p_, count);
      p_ += count;
      return true;
    }
    while (count > 0) {
      if (runLength_ == 0) {
        if (p_ == end_) return false;
        uint8_t code = *p_++;
        if ((code & 0xC0) == 0xC0) {
          if (p_ == end_) return false;
          runLength_ = code & 0x3F;
          runValue_ = *p_++;
          continue;  // a run of length 0 writes nothing
        }
        runLength_ = 1;
        runValue_ = code;
      }
      size_t n = std::min<size_t>(runLength_, count);
      std::memset(out, runValue_, n);
      out += n;
      count -= n;
      runLength_ -= n;
    }
    return true;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
  bool rle_;
  size_t runLength_ = 0;
  uint8_t runValue_ = 0;
};

void UnpackIndexed(const PcxHeader& h, const uint8_t* line, uchar* row) {
  const int w = h.width, bpl = h.bytesPerLine;
  if (h.planes == 1 && h.bitsPerPixel == 8) {
    std::memcpy(row, line, w);
  } else if (h.planes == 1) {
    const int bits = h.bitsPerPixel, perByte = 8 / bits, mask = (1 << bits) - 1;
    for (int x = 0; x < w; ++x) {
      int shift = 8 - bits * (x % perByte + 1);
      row[x] = static_cast<uchar>((line[x / perByte] >> shift) & mask);
    }
  } else {  // one bit in each plane, plane k giving bit k of the index
    for (int x = 0; x < w; ++x) {
      int index = 0, shift = 7 - (x & 7);
      for (int p = 0; p < h.planes; ++p) index |= ((line[p * bpl + (x >> 3)] >> shift) & 1) << p;
      row[x] = static_cast<uchar>(index);
    }
  }
}

void UnpackRgb(const PcxHeader& h, const uint8_t* line, QRgb* row) {
  const uint8_t* red = line;
  const uint8_t* green = line + h.bytesPerLine;
  const uint8_t* blue = line + 2 * h.bytesPerLine;
  for (int x = 0; x < h.width; ++x) row[x] = qRgb(red[x], green[x], blue[x]);
}

}  // namespace

bool DecodePcx(const uint8_t* data, size_t size, QImage& out, int64_t maxPixels) {
  out = QImage();
  PcxHeader h;
  if (!data || !ReadHeader(data, size, h)) return false;
  const bool indexed = Indexed(h);
  if (!indexed && !TrueColour(h)) return false;
  if (!PictureSizeAllowed(h.width, h.height, maxPixels)) return false;
  const int64_t neededBytes = (static_cast<int64_t>(h.width) * h.bitsPerPixel + 7) / 8;
  if (h.bytesPerLine < neededBytes) return false;

  size_t dataEnd = size;
  QVector<QRgb> table;
  if (indexed) table = ColourTable(h, data, dataEnd);

  const size_t lineBytes = static_cast<size_t>(h.planes) * h.bytesPerLine;
  if (!DataCanHold(h, dataEnd, lineBytes)) return false;

  QImage image(h.width, h.height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
  if (image.isNull()) return false;
  if (indexed) image.setColorTable(table);

  std::vector<uint8_t> line(lineBytes);
  ScanLineReader reader(data + kHeaderSize, data + dataEnd, h.encoding == 1);
  for (int y = 0; y < h.height; ++y) {
    if (!reader.Read(line.data(), line.size())) return false;
    if (indexed) {
      UnpackIndexed(h, line.data(), image.scanLine(y));
    } else {
      UnpackRgb(h, line.data(), reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
  }
  out = std::move(image);
  return true;
}

}  // namespace folvane
