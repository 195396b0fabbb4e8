/*
 * Computes page-coordinate rectangles for button parts. A push button without an image gets a
 * whole-button caption; with an image, the image is either centred under an overlaid caption or
 * placed above or beside the caption as one centred group. Check boxes put a fixed-size box above,
 * left or right of the caption.
 */
#include "page/button_layout.h"

#include <algorithm>

#include "page/text_block.h"

namespace folvane {

namespace {

// The caption box of a caption over the whole button.
Rect WholeButtonCaption(const ObjectBox& box, int align, int bevel) {
  // Inset by line width and bevel; e.g. X1=0, X2=100, s=1, b=2 gives width 94: centre at x 3, left
  // at x 7 width 90, right at x 3 width 90.
  const int s = box.LineWidth, b = bevel;
  const int width = box.X2 - box.X1 - 2 * (b + s);
  if (align == kAlignCentre) return Rect::FromSize(box.X1 + s + b, box.Y1, width, box.Y2 - box.Y1);
  if (align == kAlignRight)
    return Rect::FromSize(box.X1 + s + b, box.Y1, width - kCaptionGap, box.Y2 - box.Y1);
  return Rect::FromSize(box.X1 + s + b + kCaptionGap, box.Y1, width - kCaptionGap, box.Y2 - box.Y1);
}

}  // namespace

PushButtonLayout LayOutPushButton(const ObjectBox& box, int align, bool overlayText, bool hasText,
                                  int bevel, bool hasImage, Size imageSize, Size captionSize) {
  PushButtonLayout layout;
  if (!hasImage) {
    layout.Caption = WholeButtonCaption(box, align, bevel);
    return layout;
  }
  const int s = box.LineWidth, b = bevel;
  const int w = box.X2 - box.X1, h = box.Y2 - box.Y1;
  const int tw = captionSize.cx, th = captionSize.cy;
  int iw = imageSize.cx, ih = imageSize.cy, ix = 0, iy = 0;
  // Overlaid or captionless: the image is cut to the inner size and centred vertically; left and
  // right images sit 3 bevels from the edge.
  if (overlayText || !hasText) {
    iw = std::min(iw, w - 2 * s - 2 * b);
    ih = std::min(ih, h - 2 * s - 2 * b);
    iy = box.Y1 + h / 2 - ih / 2;
    ix = align == kAlignCentre  ? box.X1 + w / 2 - iw / 2
         : align == kAlignRight ? box.X2 - 3 * b - iw
                                : box.X1 + 3 * b;
    layout.Image = Rect::FromSize(ix, iy, iw, ih);
    layout.Caption = WholeButtonCaption(box, align, bevel);
    return layout;
  }
  int captionLeft = 0, captionTop = 0;
  // The image is shortened to leave room for the caption; with Y1=0, h=60, ih=32, th=14 the image
  // starts at 5 and the caption at 41.
  if (align == kAlignCentre) {  // image above the caption
    iw = std::min(iw, w - 2 * s - 2 * b);
    ih = std::min(ih, h - 2 * s - 2 * b - th - kCaptionGap);
    ix = box.X1 + w / 2 - iw / 2;
    iy = box.Y1 + h / 2 - (ih + th + kCaptionGap) / 2;
    captionLeft = box.X1 + w / 2 - tw / 2;
    captionTop = iy + ih + kCaptionGap;
  } else {
    // Image and caption form one horizontally centred group; with X1=0, w=100, iw=32, tw=40 left
    // alignment puts the image at 12 and caption at 48, right alignment the caption at 12 and
    // image at 56.
    iw = std::min(iw, w - 2 * s - 2 * b - tw - kCaptionGap);
    ih = std::min(ih, h - 2 * s - 2 * b);
    iy = box.Y1 + h / 2 - ih / 2;
    captionTop = box.Y1 + h / 2 - th / 2;
    if (align == kAlignRight) {  // caption left of the image
      ix = box.X1 + w / 2 + (iw + tw + kCaptionGap) / 2 - iw;
      captionLeft = ix - tw - kCaptionGap;
    } else {  // image left of the caption
      ix = box.X1 + w / 2 - (iw + tw + kCaptionGap) / 2;
      captionLeft = ix + iw + kCaptionGap;
    }
  }
  layout.Image = Rect::FromSize(ix, iy, iw, ih);
  layout.Caption = Rect::FromSize(captionLeft, captionTop, tw, th);
  return layout;
}

CheckBoxLayout LayOutCheckBox(const ObjectBox& box, int align, Size captionSize) {
  const int w = box.X2 - box.X1, h = box.Y2 - box.Y1;
  const int tw = captionSize.cx, th = captionSize.cy;
  int bx, by, captionLeft, captionTop;
  // Centred: the box is centred horizontally, the caption 17 pixels below the box top; otherwise
  // both are centred vertically.
  if (align == kAlignCentre) {  // box above the caption
    bx = box.X1 + w / 2 - 6;
    by = box.Y1 + h / 2 - (th + 17) / 2;
    captionLeft = box.X1 + w / 2 - tw / 2;
    captionTop = by + 17;
  } else {
    by = box.Y1 + h / 2 - 6;
    captionTop = box.Y1 + h / 2 - th / 2;
    if (align == kAlignRight) {  // box at the right edge
      bx = box.X2 - kCheckBoxSize;
      captionLeft = bx - kCaptionGap - tw;
    } else {
      bx = box.X1;
      captionLeft = box.X1 + 17;
    }
  }
  return {Rect::FromSize(bx, by, kCheckBoxSize, kCheckBoxSize),
          Rect::FromSize(captionLeft, captionTop, tw, th)};
}

}  // namespace folvane
