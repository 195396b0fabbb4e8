// Where the parts of a button go: the image and caption of a push button, the box and caption of
// a check box or radio button. Page coordinates; no drawing here.
#pragma once

#include "page/render_context.h"

namespace folvane {

constexpr int kBevelWidth = 2;
constexpr int kCheckBoxSize = 13;
constexpr int kCaptionGap = 4;

struct PushButtonLayout {
  Rect Image;    // (ix, iy, iw x ih); empty without an image
  Rect Caption;  // the caption box
};

// box: the button's rectangle and line width s; bevel: 0 or kBevelWidth. imageSize: the image's
// natural size, or nothing (cx and cy 0 and hasImage false) when the button has no image.
// captionSize: the measured caption (only used beside an image).
PushButtonLayout LayOutPushButton(const ObjectBox& box, int align, bool overlayText, bool hasText,
                                  int bevel, bool hasImage, Size imageSize, Size captionSize);

struct CheckBoxLayout {
  Rect Box;      // 13 x 13
  Rect Caption;  // tw x th
};

CheckBoxLayout LayOutCheckBox(const ObjectBox& box, int align, Size captionSize);

}  // namespace folvane
