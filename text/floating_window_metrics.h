// The measures of a floating text window: the frame the window adds around its client area, its
// scroll bars and the margins of its text. The window and the search behind Find both lay texts
// out with them, so that a text found is the text shown.
#pragma once

#include <cstdint>

namespace folvane {

// The frame of a sizeable window with a caption: the widths of the screens publications were laid
// out on, so that texts wrap where their authors saw them wrap. Outer sizes less these are the
// client sizes.
constexpr int kFloatingFrameWidth = 8;
constexpr int kFloatingFrameHeight = 27;  // the caption and the top and bottom borders
constexpr int kFloatingScrollBarWidth = 16;
constexpr int kFloatingTextMargins = 12;  // 6 pixels on either side of the text
// The largest client side a floating window takes: its surface stays within a few hundred MB.
constexpr int kMaxFloatingClientSide = 8192;

// The key a floating text window is found by: its width when it wraps to a width, otherwise 0.
int32_t TextWindowKey(int32_t width, bool wrap);
// The width a floating text window's text is wrapped to: its outer width less the window frame,
// the scroll bar and the margins; 0 (no wrapping) for widths of 0 or less.
int TextWindowWrapWidth(int32_t outerWidth);

}  // namespace folvane
