/*
 * Stores a decoded picture, treating a null image as Empty and dropping the palette of an empty
 * one.
 */
#include "imaging/multi_image.h"

namespace folvane {

void TPMultiImage::SetPicture(PictureKind kind, QImage image, QVector<QRgb> palette) {
  if (image.isNull()) kind = PictureKind::Empty;
  kind_ = kind;
  image_ = std::move(image);
  palette_ = kind == PictureKind::Empty ? QVector<QRgb>{} : std::move(palette);
  if (AutoSize && image_.width() > 0 && image_.height() > 0) Size = image_.size();
  // Computed after AutoSize may change Size, so an auto-sized bitmap counts as opaque.
  opaque_ = kind_ == PictureKind::Bitmap && image_.size() == Size;
}

void TPMultiImage::Clear() {
  SetPicture(PictureKind::Empty, QImage());
}

}  // namespace folvane
