// The page as a whole: background, object order, off-screen pages, redraws, overlap and palette.
#include "page/page_renderer.h"

#include <QFont>
#include <algorithm>
#include <optional>

#include "actions/substitution.h"
#include "actions/variables.h"
#include "imaging/embedded_fonts.h"
#include "imaging/palette.h"
#include "imaging/picture_cache.h"
#include "page/picture_drawing.h"
#include "page/text_block.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// Small wallpapers are repeated into a tile of at least this size first, so that a page of
// one-pixel tiles costs a few hundred transfers instead of hundreds of thousands.
constexpr int kMinTileSide = 64;

QImage RepeatedTile(const QImage& picture) {
  const int w = picture.width(), h = picture.height();
  const int tw = (kMinTileSide + w - 1) / w * w, th = (kMinTileSide + h - 1) / h * h;
  QImage tile(tw, th, picture.format());
  if (tile.isNull()) return picture;
  for (int y = 0; y < th; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(picture.constScanLine(y % h));
    auto* dst = reinterpret_cast<uint32_t*>(tile.scanLine(y));
    for (int x = 0; x < tw; ++x) dst[x] = src[x % w];
  }
  return tile;
}

// Restores the surface's drawing state however the drawing ends.
class StateGuard {
 public:
  explicit StateGuard(Canvas& surface) : surface_(surface) { surface_.SaveState(); }
  ~StateGuard() { surface_.RestoreState(); }
  StateGuard(const StateGuard&) = delete;
  StateGuard& operator=(const StateGuard&) = delete;

 private:
  Canvas& surface_;
};

}  // namespace

PageRenderer::PageRenderer(PageRenderContext context) : context_(std::move(context)) {}

PictureCache& PageRenderer::Pictures() const {
  return context_.Pictures ? *context_.Pictures : ThePictureCache();
}

ObjectRuntimeTable& PageRenderer::Runtimes() const {
  return context_.Runtimes ? *context_.Runtimes : TheObjectRuntimes();
}

const PaletteTable* PageRenderer::PagePalette() const {
  return context_.CurrentPage ? &context_.CurrentPage->Palette.Table() : nullptr;
}

TextSubstitution PageRenderer::Substitution() const {
  if (context_.Substitute) return context_.Substitute;
  return [page = context_.CurrentPage](std::string_view text) {
    return SubstituteVarsForDisplay(Variables(), text, TheServices().Clock->Now(), page);
  };
}

FontSpec PageRenderer::ServiceFont(std::string_view face, int32_t size, uint8_t style) const {
  std::string family;
  if (context_.FontFamily) {
    family = context_.FontFamily(face, size, style);
  } else {
    QFont font;
    PrepareFont(font, face, size, false, kScreenPixelsPerInch, style);
    family = Utf8ToCp1252(font.family().toStdString());
  }
  return TextBlockFont(family.empty() ? face : family, size, style);
}

void PageRenderer::DrawPageBackground(Canvas& surface, int offsetX, int offsetY, bool offScreen,
                                      int height, int width) {
  if (!offScreen) SelectGlobalPalette(surface);
  const Rect all{0, 0, width, height};
  const Page_Rec* page = context_.CurrentPage;
  if (page && page->PageStyle == 0) {
    surface.FillRect(all, Brush::Solid(page->PageColor));
    return;
  }
  // No page, a missing wallpaper, and the parts of a wallpaper that shows through: white.
  surface.FillRect(all, Brush::Solid(kWhite));
  if (!page) return;
  const CachedPicture wallpaper = Pictures().GetPicture(page->Wallpaper, PagePalette(), false);
  if (!wallpaper.Found || !wallpaper.Image || wallpaper.Image->IsEmpty()) return;

  const TPMultiImage& picture = *wallpaper.Image;
  TPMultiImage repeated;
  const TPMultiImage* tile = &picture;
  if (picture.Width() < kMinTileSide || picture.Height() < kMinTileSide) {
    repeated.SetPicture(picture.Kind(), RepeatedTile(picture.Image()));
    tile = &repeated;
  }
  const bool throughPalette =
      offScreen && tile->Kind() == PictureKind::Bitmap && ScreenColorCount() == 256;
  width = std::min(width, context_.PageWidth - offsetX);
  height = std::min(height, context_.PageHeight - offsetY);
  const Rect clip = surface.ClipBox();
  const int tw = tile->Width(), th = tile->Height();
  for (int y = -offsetY; y < height; y += th) {
    for (int x = -offsetX; x < width; x += tw) {
      const Rect r = Rect::FromSize(x, y, tw, th);
      if (Rect::Intersect(r, clip).IsEmpty()) continue;
      if (throughPalette)
        DrawBitmapThroughPalette(surface, tile->Image(), x, y, tw, th, SRCCOPY);
      else
        DrawPictureImage(surface, *tile, r);
    }
  }
}

void PageRenderer::DrawPage(Canvas& surface, int originX, int originY, bool drawFocus) {
  Page_Rec* page = context_.CurrentPage;
  if (!page) return;
  SelectGlobalPalette(surface);
  auto drawAll = [&](Page_Rec& list) {
    for (const std::unique_ptr<Object_Rec>& object : list.Objects) {
      if (!object) continue;
      StateGuard guard(surface);
      DrawObject(surface, originX, originY, *object);
    }
  };
  if (page->ShowMaster && context_.MasterPage && context_.MasterPage != page)
    drawAll(*context_.MasterPage);
  drawAll(*page);
  if (drawFocus && context_.DrawFocusMark) {
    StateGuard guard(surface);
    context_.DrawFocusMark(surface, originX, originY);
  }
}

QImage PageRenderer::RenderPageOffscreen() {
  QImage image(std::max(context_.PageWidth, 1), std::max(context_.PageHeight, 1),
               QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::white);
  struct OffScreenFlag {
    bool& flag;
    ~OffScreenFlag() { flag = false; }
  } restore{offScreen_};
  offScreen_ = true;
  Canvas surface(image);
  SelectGlobalPalette(surface);  // the image's copy of the global palette
  DrawPageBackground(surface, 0, 0, true, image.height(), image.width());
  DrawPage(surface, 0, 0, false);
  return image;
}

void PageRenderer::RepaintArea(const Rect& pageRect) {
  if (!context_.Surface || context_.Surface->isNull()) return;
  const Rect area =
      Rect::Intersect(pageRect, {0, 0, context_.Surface->width(), context_.Surface->height()});
  if (area.IsEmpty()) return;
  Canvas surface(*context_.Surface);
  surface.SetClipRect(area);
  DrawPageBackground(surface, 0, 0, false, surface.Height(), surface.Width());
  DrawPage(surface, 0, 0, true);
  if (context_.UpdateScreen) context_.UpdateScreen(area);
}

void PageRenderer::RedrawObject(Object_Rec& object, bool full) {
  if (!context_.Surface || context_.Surface->isNull()) return;
  const Rect r = VisibilityRect(ClampedBox(object), 0, 0);
  if (full) {
    RepaintArea(r);
    return;
  }
  Canvas surface(*context_.Surface);
  SelectGlobalPalette(surface);
  DrawObject(surface, 0, 0, object);
  const Rect shown = Rect::Intersect(r, {0, 0, surface.Width(), surface.Height()});
  if (context_.UpdateScreen && !shown.IsEmpty()) context_.UpdateScreen(shown);
}

bool PageRenderer::IsOverlapped(const Object_Rec& object) const {
  const Rect mine = VisibilityRect(ClampedBox(object), 0, 0);
  auto meetsAnyFrom = [&](const Page_Rec& list, size_t first) {
    for (size_t i = first; i < list.Objects.size(); ++i) {
      const Object_Rec* other = list.Objects[i].get();
      if (other && !Rect::Intersect(mine, VisibilityRect(ClampedBox(*other), 0, 0)).IsEmpty())
        return true;
    }
    return false;
  };
  auto indexIn = [&](const Page_Rec* list) -> std::optional<size_t> {
    if (!list) return std::nullopt;
    for (size_t i = 0; i < list->Objects.size(); ++i)
      if (list->Objects[i].get() == &object) return i;
    return std::nullopt;
  };
  if (auto i = indexIn(context_.MasterPage)) {
    if (meetsAnyFrom(*context_.MasterPage, *i + 1)) return true;
    return context_.CurrentPage && context_.CurrentPage != context_.MasterPage &&
           meetsAnyFrom(*context_.CurrentPage, 0);
  }
  if (auto i = indexIn(context_.CurrentPage)) return meetsAnyFrom(*context_.CurrentPage, *i + 1);
  return false;
}

void PageRenderer::ApplyPagePalette(const Page_Rec& page, int32_t screenColors) {
  if (!HasGlobalPalette()) return;
  if (!SameAsGlobal(page.Palette.Table()))
    ApplyPalette(page.Palette.Table(), static_cast<uint32_t>(screenColors));
}

}  // namespace folvane
