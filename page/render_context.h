// What page drawing needs from the rest of the player: the pages, the picture cache, the archive
// directory, the run-time object state and a few services that later parts of the player plug in
// (variable substitution, fonts, the focus mark, the formatted-text renderer, scroll events).
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/page_model.h"
#include "page/hyperlinks.h"
#include "platform/canvas.h"

namespace folvane {

class Archive;
class PictureCache;
class ObjectRuntimeTable;
class TFolvaneScrollBar;

// What the formatted-text renderer is asked to draw for a text window.
struct FormattedTextRequest {
  Object_Rec& Article;  // type 2; its Article_Rec names the laid-out text
  Rect Area;            // the text area (surface coordinates), already the clip
  ColorRef Background = kWhite;
  ColorRef TextColor = kBlack;
  int TopLine = 0;
  int HorizontalScroll = 0;
  int Flags = 1;                  // 1: collect the window's hyperlinks
  int32_t* LineLength = nullptr;  // in/out: the laid-out file's line length, 0 until known
  HyperLinks* Links = nullptr;    // receives the window's hyperlinks
};

struct FormattedTextResult {
  int LinesShown = 0;
  int FirstLineHeight = 0;  // the height of the first shown line
  int LineAboveHeight = 0;  // the height of the line above the top
};

using FormattedTextDrawer =
    std::function<FormattedTextResult(Canvas& surface, const FormattedTextRequest& request)>;
// The line (from 0) of a text window's laid-out text that holds an anchor, or -1.
using AnchorLineFinder = std::function<int32_t(const Object_Rec& article, std::string_view target)>;
// The formatted-text renderer as the page's text windows use it.
struct FormattedTextHooks {
  FormattedTextDrawer Draw;         // none: text windows show frame, fill and bars only
  AnchorLineFinder FindAnchorLine;  // none: no anchor is ever found
};
// Replaces "[name]" references in a text (Windows-1252).
using TextSubstitution = std::function<std::string(std::string_view text)>;
// The font family (Windows-1252) a face draws with, after the face has been made available
// (embedded fonts are installed on first use).
using FontFamilyService =
    std::function<std::string(std::string_view face, int32_t size, uint8_t style)>;

struct PageRenderContext {
  Page_Rec* MasterPage = nullptr;
  Page_Rec* CurrentPage = nullptr;
  int PageWidth = 640;
  int PageHeight = 480;
  // The work area's back buffer: RedrawObject draws there.
  QImage* Surface = nullptr;
  // Shows a changed rectangle of the back buffer (page coordinates) in the window.
  std::function<void(const Rect&)> UpdateScreen;

  PictureCache* Pictures = nullptr;        // none: the process's cache
  const Archive* Directory = nullptr;      // placeholder sizes; none: the process's archive
  ObjectRuntimeTable* Runtimes = nullptr;  // none: the process's table

  TextSubstitution Substitute;   // none: the variables at the current date and time
  FontFamilyService FontFamily;  // none: the embedded-font service
  std::function<void(Canvas&, int originX, int originY)> DrawFocusMark;  // none: no mark
  FormattedTextHooks FormattedText;
  std::function<void(TFolvaneScrollBar&)> OnObjectScroll;  // a picture's or text window's bar
};

// Publication coordinates are 32-bit; objects far outside any page are drawn as if they ended
// at this distance, so that sums with origins, line widths and sizes cannot overflow.
constexpr int kMaxPageCoord = 1 << 20;

// An object's rectangle and line width, limited to sane values.
struct ObjectBox {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int LineWidth = 0;  // negative widths count as 0
};
ObjectBox ClampedBox(const Object_Rec& object);
// The rectangle the visibility test uses: ordered, and one pixel wide or high where it has no
// width or height.
Rect VisibilityRect(const ObjectBox& box, int originX, int originY);

// Selects the global palette into the surface (only a display of 256 colours or fewer maps
// palette-relative colours to it).
void SelectGlobalPalette(Canvas& surface);

}  // namespace folvane
