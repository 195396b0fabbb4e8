/*
 * Sizes and places the player's window and the page surface inside it for a given page and screen
 * size.
 */
#include "app/window_layout.h"

#include <algorithm>

namespace folvane {

QSize ClampedPageSize(int width, int height) {
  return QSize(std::clamp(width, 1, kMaxPageSide), std::clamp(height, 1, kMaxPageSide));
}

WindowLayout ComputeWindowLayout(const PublicationSettings& settings, QSize page, QSize screen) {
  WindowLayout layout;
  if (settings.FullScreen) {
    layout.frameless = true;
    layout.client = screen;
    layout.position = QPoint(0, 0);
    // Full screen centres the page, pinned to the corner when larger: screen 1024x768 with page
    // 800x600 gives (112, 84).
    layout.pageSurface = QPoint(std::max(0, screen.width() / 2 - page.width() / 2),
                                std::max(0, screen.height() / 2 - page.height() / 2));
  } else {
    // A window is the page, cut to the screen, centred on it.
    layout.client =
        QSize(std::min(screen.width(), page.width()), std::min(screen.height(), page.height()));
    layout.position = QPoint(screen.width() / 2 - layout.client.width() / 2,
                             screen.height() / 2 - layout.client.height() / 2);
    layout.pageSurface = QPoint(0, 0);
  }
  return layout;
}

}  // namespace folvane
