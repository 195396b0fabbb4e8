// Where the main window and its page surface go for a publication's size and frame settings.
#pragma once

#include <QPoint>
#include <QSize>

#include "model/publication.h"

namespace folvane {

struct WindowLayout {
  QSize client;        // the window's client area
  QPoint position;     // the window's place on the screen
  QPoint pageSurface;  // the page's top-left corner in the client area (centring)
  bool frameless = false;
};

// The page size is clamped to what the player draws (1 .. kMaxPageSide in each direction).
constexpr int kMaxPageSide = 8192;
QSize ClampedPageSize(int width, int height);

// Full screen: no frame, at (0, 0), the client is the whole screen and the page is centred in it.
// Otherwise the client is the page, at most the screen, and the window is centred on the screen.
WindowLayout ComputeWindowLayout(const PublicationSettings& settings, QSize page, QSize screen);

}  // namespace folvane
