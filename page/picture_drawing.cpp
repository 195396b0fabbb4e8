#include "page/picture_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace folvane {

int AspectHeight(int width, double ratio) {
  const double h = std::nearbyint(width / ratio);  // the default rounding: halves to even
  return static_cast<int>(std::clamp(h, -1e9, 1e9));
}

int AspectFitWidth(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) return 0;
  const double ratio = double(pictureWidth) / pictureHeight;
  // Both steppings stop at the edge of a monotone condition, found here by bisection so that
  // any size costs a few steps.
  auto fits = [&](int w) { return w <= boxWidth && AspectHeight(w, ratio) <= boxHeight; };
  int w = pictureWidth;
  if (!fits(w)) {
    // The largest width below the picture's own that fits (width 0 always does).
    int lo = 0, hi = w;  // fits(lo), !fits(hi)
    while (hi - lo > 1) {
      const int mid = lo + (hi - lo) / 2;
      (fits(mid) ? lo : hi) = mid;
    }
    return lo;
  }
  // Grow while both stay below the box: the first width reaching the box width or height.
  auto below = [&](int v) { return v < boxWidth && AspectHeight(v, ratio) < boxHeight; };
  if (!below(w)) return w;
  int lo = w, hi = boxWidth;  // below(lo), !below(hi)
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    (below(mid) ? lo : hi) = mid;
  }
  return hi;
}

void DrawPlaceholder(Canvas& surface, const Rect& r) {
  surface.SetPen(Pen{PenStyle::kSolid, 1, kBlack});
  surface.SetBrush(Brush::Solid(kWhite));
  surface.SetRop2(R2_COPYPEN);
  surface.Rectangle(r);
  surface.MoveTo(r.left, r.top);
  surface.LineTo(r.right, r.bottom);
  surface.MoveTo(r.right, r.top);
  surface.LineTo(r.left, r.bottom);
}

void DrawPictureImage(Canvas& surface, const TPMultiImage& picture, const Rect& target) {
  if (picture.IsEmpty() || target.IsEmpty()) return;
  if (picture.Kind() == PictureKind::Bitmap) {
    surface.StretchBlt(target.left, target.top, target.Width(), target.Height(), &picture.Image(),
                       0, 0, picture.Width(), picture.Height(), SRCCOPY);
    return;
  }
  surface.DrawImageBlended(target, picture.Image());
}

void DrawTransparent(Canvas& surface, const Rect& r, const QImage& bitmap, const QImage* mask) {
  if (r.IsEmpty() || bitmap.isNull()) return;
  const int w = r.Width(), h = r.Height();
  if (!mask || mask->isNull() || mask->size() != bitmap.size()) {
    surface.StretchBlt(r.left, r.top, w, h, &bitmap, 0, 0, bitmap.width(), bitmap.height(),
                       SRCCOPY);
    return;
  }
  // The three passes work on the surface pixels in place: pixels outside the clip stay as they
  // are and no pass is ever shown, so this equals combining in a separate work bitmap. The mask's
  // white must stay pure white under any palette.
  surface.SaveState();
  surface.ClearPalette();
  surface.SetTextColor(kBlack);
  surface.SetBkColor(kWhite);
  surface.IntersectClipRect(r);
  surface.StretchBlt(r.left, r.top, w, h, &bitmap, 0, 0, bitmap.width(), bitmap.height(),
                     SRCINVERT);
  surface.StretchBlt(r.left, r.top, w, h, mask, 0, 0, mask->width(), mask->height(), SRCAND);
  surface.StretchBlt(r.left, r.top, w, h, &bitmap, 0, 0, bitmap.width(), bitmap.height(),
                     SRCINVERT);
  surface.RestoreState();
}

void DrawBitmapThroughPalette(Canvas& surface, const QImage& bitmap, int x, int y, int width,
                              int height, uint32_t rop) {
  if (bitmap.isNull()) return;
  surface.StretchBlt(x, y, width, height, &bitmap, 0, 0, bitmap.width(), bitmap.height(), rop);
}

}  // namespace folvane
