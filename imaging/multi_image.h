// The image control: holds one decoded picture. The player keeps its image controls hidden and
// draws their pictures itself.
#pragma once

#include <QImage>
#include <QSize>
#include <QVector>

namespace folvane {

enum class PictureKind { Empty, Icon, Metafile, Bitmap };

class TPMultiImage {
 public:
  PictureKind Kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == PictureKind::Empty || image_.isNull(); }
  // The picture as 32-bit pixels (ARGB32 for icons, RGB32 for bitmaps).
  const QImage& Image() const { return image_; }
  // The colour table of a bitmap decoded from a palette format (empty for true-colour pictures).
  const QVector<QRgb>& Palette() const { return palette_; }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // Replaces the picture; with AutoSize and a positive picture size the control takes it.
  void SetPicture(PictureKind kind, QImage image, QVector<QRgb> palette = {});
  void Clear();

  bool ImageDither = false;    // map to the target palette with error diffusion on palette displays
  bool PNGInterlaced = false;  // kept, not used
  bool AutoSize = false;
  QSize Size{105, 105};
  // Recorded when the picture changes: the picture is a bitmap of exactly the control's size.
  bool Opaque() const { return opaque_; }

 private:
  PictureKind kind_ = PictureKind::Empty;
  QImage image_;
  QVector<QRgb> palette_;
  bool opaque_ = false;
};

}  // namespace folvane
