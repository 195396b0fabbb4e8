// Draws the current page: its background (a colour or a tiled wallpaper), the master page's
// objects when the page shows them, the page's own objects in list order and the focus mark.
// Drawing goes to a Canvas: the work area's back buffer (page origin at (0, 0)) or an off-screen
// page image.
#pragma once

#include <QImage>

#include "page/object_runtime.h"
#include "page/render_context.h"
#include "platform/canvas.h"

namespace folvane {

struct CachedPicture;
class PictureCache;

class PageRenderer {
 public:
  explicit PageRenderer(PageRenderContext context = {});

  PageRenderContext& Context() { return context_; }
  const PageRenderContext& Context() const { return context_; }
  // True while RenderPageOffscreen draws.
  bool OffScreen() const { return offScreen_; }

  // Paints the current page's background into (0, 0, width, height): the page colour, or the
  // wallpaper tiled from the page's top-left corner (white when it cannot be had). Tiles outside
  // the clip box are skipped.
  void DrawPageBackground(Canvas& surface, int offsetX, int offsetY, bool offScreen, int height,
                          int width);
  // The master page's objects (when the page shows them), the page's objects, the focus mark.
  void DrawPage(Canvas& surface, int originX, int originY, bool drawFocus);
  // One object: fill and outline, then its content. Skipped unless it meets the clip box.
  void DrawObject(Canvas& surface, int originX, int originY, Object_Rec& object);
  // A picture object's content; full: with its scroll bars (false after a scroll).
  void DrawPicture(Canvas& surface, int originX, int originY, Object_Rec& object, bool full);
  // A text window's content: bars, then the laid-out text through the formatted-text renderer.
  void DrawArticle(Canvas& surface, int originX, int originY, Object_Rec& object, bool full);
  // A button's inside: bevel, image, caption, edit value or check mark.
  void DrawButton(Canvas& surface, int originX, int originY, Object_Rec& object);

  // The whole current page in a new page-size image (for transitions and printing).
  QImage RenderPageOffscreen();
  // Draws background and objects again inside a rectangle of the back buffer.
  void RepaintArea(const Rect& pageRect);
  // Draws the object again on the back buffer: directly (full false) or, with full, every layer
  // in its rectangle. Then shows the change.
  void RedrawObject(Object_Rec& object, bool full);

  // Whether an object drawn after this one meets its rectangle.
  bool IsOverlapped(const Object_Rec& object) const;

  // Loads the page's palette into the global palette when its colours differ.
  static void ApplyPagePalette(const Page_Rec& page, int32_t screenColors);

 private:
  PictureCache& Pictures() const;
  ObjectRuntimeTable& Runtimes() const;
  const PaletteTable* PagePalette() const;
  TextSubstitution Substitution() const;
  FontSpec ServiceFont(std::string_view face, int32_t size, uint8_t style) const;
  void DrawEditField(Canvas& surface, int x, int y, const Button_Rec& button, const ObjectBox& box);
  void DrawCheckBox(Canvas& surface, int x, int y, const Button_Rec& button, const ObjectBox& box);
  void DrawPushButton(Canvas& surface, int x, int y, const Object_Rec& object,
                      const Button_Rec& button, const ObjectBox& box);
  void DrawButtonImage(Canvas& surface, const Object_Rec& object, const Button_Rec& button,
                       const Rect& target, const CachedPicture& picture);

  PageRenderContext context_;
  bool offScreen_ = false;
};

}  // namespace folvane
