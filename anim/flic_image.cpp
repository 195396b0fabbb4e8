/*
 * Turns the decoder's current 8-bit frame into QImages. Either each pixel's index is looked up in
 * the 256-entry colour table, or the indices are copied with that table attached.
 * FlicFirstFrameImage opens a file, decodes its first frame and converts it in one step.
 */
#include "anim/flic_image.h"

#include <cstring>
#include <utility>

namespace folvane {

void FlicFrameImage(const FlicDecoder& decoder, QImage& into) {
  if (!decoder.IsOpen()) {
    into = QImage();
    return;
  }
  const int width = decoder.Header().width, height = decoder.Header().height;
  // Reallocating only on a change of size or format lets a player reuse one image for every frame.
  if (into.width() != width || into.height() != height || into.format() != QImage::Format_RGB32)
    into = QImage(width, height, QImage::Format_RGB32);
  if (into.isNull()) return;  // out of memory
  const FlicColours& colours = decoder.Colours();
  const uint8_t* from = decoder.Pixels();
  for (int y = 0; y < height; ++y, from += width) {
    QRgb* row = reinterpret_cast<QRgb*>(into.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] = colours[from[x]];
  }
}

QImage FlicFrameImage(const FlicDecoder& decoder) {
  QImage image;
  FlicFrameImage(decoder, image);
  return image;
}

QImage FlicFrameIndexedImage(const FlicDecoder& decoder) {
  if (!decoder.IsOpen()) return QImage();
  const int width = decoder.Header().width, height = decoder.Header().height;
  QImage image(width, height, QImage::Format_Indexed8);
  if (image.isNull()) return image;
  const FlicColours& colours = decoder.Colours();
  image.setColorTable(QList<QRgb>(colours.begin(), colours.end()));
  // Rows are copied one at a time because QImage pads each scanline to a multiple of four bytes,
  // while the frame's rows are packed.
  for (int y = 0; y < height; ++y)
    std::memcpy(image.scanLine(y), decoder.Pixels() + static_cast<size_t>(y) * width,
                static_cast<size_t>(width));
  return image;
}

QImage FlicFirstFrameImage(std::vector<uint8_t> bytes) {
  FlicDecoder decoder;
  if (!decoder.Open(std::move(bytes)) || decoder.DecodeNextFrame().imageChunks == 0)
    return QImage();
  return FlicFrameImage(decoder);
}

}  // namespace folvane
