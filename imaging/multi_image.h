// The image control: holds one decoded picture. The player keeps its image controls hidden and
// draws their pictures itself.
#pragma once

#include <QImage>
#include <QSize>

namespace folvane {

enum class PictureKind { Empty, Icon, Metafile, Bitmap };

class TPMultiImage {
 public:
  PictureKind Kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == PictureKind::Empty || image_.isNull(); }
  // The picture as 32-bit pixels (ARGB32 for icons with transparency, RGB32 otherwise).
  const QImage& Image() const { return image_; }
  // The palette the bitmap was decoded with (empty for true-colour pictures).
  const QVector<QRgb>& Palette() const { return palette_; }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // Replaces the picture; with AutoSize and a positive picture size the control takes it.
  void SetPicture(PictureKind kind, QImage image, QVector<QRgb> palette = {});
  void Clear();

  bool ImageDither = false;
  bool PNGInterlaced = false;
  bool AutoSize = false;
  QSize Size{105, 105};
  // The picture is a bitmap of exactly the control's size.
  bool Opaque() const {
    return kind_ == PictureKind::Bitmap && image_.size() == Size;
  }

 private:
  PictureKind kind_ = PictureKind::Empty;
  QImage image_;
  QVector<QRgb> palette_;
};

}  // namespace folvane
