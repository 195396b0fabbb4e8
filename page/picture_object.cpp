// Picture objects: scaled (with or without the picture's proportions) or at natural size with
// scroll bars; transparent through the picture's mask; the placeholder when it is missing.
#include <algorithm>

#include "imaging/palette.h"
#include "imaging/picture_cache.h"
#include "page/object_scroll_bars.h"
#include "page/page_renderer.h"
#include "page/picture_drawing.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// Takes up to four characters from the last dot, uppercased. "a.flc" and "a.flic" (".FLI") match;
// "a.fl" and names without a dot do not.
bool IsFlicName(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = UpperAnsi(name.substr(dot, 4));
  return extension == ".FLI" || extension == ".FLC";
}

}  // namespace

// A missing picture shows the placeholder, and loses its bars, only on a full draw. Scaled bitmaps
// and metafiles fill the inside. Other pictures draw at natural size under their scroll bars.
void PageRenderer::DrawPicture(Canvas& surface, int originX, int originY, Object_Rec& object,
                               bool full) {
  const Picture_Rec* record = object.AsPicture();
  if (!record) return;
  const ObjectBox box = ClampedBox(object);
  const int lw = box.LineWidth;
  const Rect inner{originX + box.X1 + lw, originY + box.Y1 + lw, originX + box.X2 - lw,
                   originY + box.Y2 - lw};
  const CachedPicture cached =
      Pictures().GetPicture(record->FileName, PagePalette(), record->TransImages);
  if (!cached.Found || !cached.Image || cached.Image->IsEmpty()) {
    if (full) {
      if (ObjectRuntime* runtime = Runtimes().Find(object)) RemoveObjectScrollBars(*runtime);
      DrawPlaceholder(surface, inner);
    }
    return;
  }
  const TPMultiImage& picture = *cached.Image;
  const bool bitmap = picture.Kind() == PictureKind::Bitmap;
  // Only off-screen bitmap drawing on a 256-colour display, and not for flic files, goes through
  // the palette path.
  const bool throughPalette =
      offScreen_ && bitmap && ScreenColorCount() == 256 && !IsFlicName(record->FileName);
  auto draw = [&](const Rect& target) {
    // Transparency takes precedence over the palette path.
    if (record->TransImages && bitmap)
      DrawTransparent(surface, target, picture.Image(), cached.Mask);
    else if (throughPalette)
      DrawBitmapThroughPalette(surface, picture.Image(), target.left, target.top, target.Width(),
                               target.Height(), SRCCOPY);
    else
      DrawPictureImage(surface, picture, target);
  };

  if (record->Scale && (bitmap || picture.Kind() == PictureKind::Metafile)) {
    Rect target = inner;
    // The fitted target sits at the inside's top-left corner. Example: a 200x100 picture in a
    // 150x150 inside fits at width 150, height 75.
    if (record->AspectRatio) {
      const int w =
          AspectFitWidth(picture.Width(), picture.Height(), inner.Width(), inner.Height());
      const double ratio = double(picture.Width()) / picture.Height();
      target = Rect::FromSize(inner.left, inner.top, w, AspectHeight(w, ratio));
    }
    // An inside with no room (inverted corners, frame wider than the object) shows nothing.
    if (target.IsEmpty()) return;
    surface.SaveState();
    surface.IntersectClipRect(target);
    draw(target);
    surface.RestoreState();
    return;
  }

  ObjectRuntime* runtime = Runtimes().Find(object);
  // Bars are created or updated only on a full draw. A runtime is made only when the flags ask for
  // a bar.
  if (full) {
    if (!runtime && (record->WindowFlags & (kVerticalBarFlag | kHorizontalBarFlag)))
      runtime = &Runtimes().For(object);
    if (runtime) {
      ObjectScrollBarSpec bars{record->WindowFlags, record->VScrollPos, record->HScrollPos,
                               ScrollBarRange{picture.Height(), 1, 8, true},
                               ScrollBarRange{picture.Width(), 1, 8, true}};
      UpdateObjectScrollBars(*runtime, object, box, bars, context_.OnObjectScroll);
    }
  }
  const ScrolledArea area = ApplyObjectScrollBars(surface, runtime, inner, record->VScrollPos,
                                                  record->HScrollPos, full, originX, originY);
  if (area.Area.IsEmpty()) return;
  surface.SaveState();
  surface.IntersectClipRect(area.Area);
  // The picture is moved left and up by the scroll positions. Example: HPosition 30 puts column 30
  // at the area's left edge.
  draw(Rect::FromSize(area.Area.left - area.HPosition, area.Area.top - area.VPosition,
                      picture.Width(), picture.Height()));
  surface.RestoreState();
}

}  // namespace folvane
