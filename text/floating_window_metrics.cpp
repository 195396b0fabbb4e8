/*
 * Turns a window's outer width into its lookup key and its text wrap width, where 0 means
 * unwrapped.
 */
#include "text/floating_window_metrics.h"

#include <algorithm>

namespace folvane {

int32_t TextWindowKey(int32_t width, bool wrap) {
  return width > 0 && wrap ? width : 0;
}

int TextWindowWrapWidth(int32_t outerWidth) {
  if (outerWidth <= 0) return 0;
  // Example: 600 gives 600 - 8 - 16 - 12 = 564; outer widths of 36 or less give 0.
  const int64_t width =
      int64_t{outerWidth} - kFloatingFrameWidth - kFloatingScrollBarWidth - kFloatingTextMargins;
  return static_cast<int>(std::clamp<int64_t>(width, 0, 1 << 20));
}

}  // namespace folvane
