// Drawing an image over the canvas, blended by its alpha.
#include <QPainter>

#include "platform/canvas.h"

namespace folvane {

void Canvas::DrawImageBlended(const Rect& target, const QImage& image) {
  if (target.IsEmpty() || image.isNull()) return;
  const QRect box(target.left, target.top, target.Width(), target.Height());
  const QRegion clip = ClipRegion() & box;
  if (clip.isEmpty()) return;
  QPainter painter(&image_);
  painter.setClipRegion(clip);
  painter.drawImage(box, image);
}

}  // namespace folvane
