// The inside of buttons: push buttons (bevel, up or down image, caption), edit fields (sunken
// look and current text), check boxes and radio buttons (box and caption).
#include <algorithm>

#include "imaging/palette.h"
#include "imaging/picture_cache.h"
#include "page/button_layout.h"
#include "page/page_renderer.h"
#include "page/picture_drawing.h"
#include "page/text_block.h"
#include "store/archive.h"

namespace folvane {

namespace {

// System button colours, read once at static initialisation and used for the bevels and sunken
// edges below.
const ColorRef kButtonFace = SysColorRef(kColorBtnFace);
const ColorRef kButtonShadow = SysColorRef(kColorBtnShadow);

// Lines through the points, the last point not drawn.
void Lines(Canvas& surface, ColorRef color, std::initializer_list<Point> points) {
  surface.SetPen(Pen{PenStyle::kSolid, 1, color});
  const Point* p = points.begin();
  surface.MoveTo(p->x, p->y);
  for (++p; p != points.end(); ++p) surface.LineTo(p->x, p->y);
}

// The picture's part (0, 0, width, height) with its transparent colour (that of its bottom-left
// pixel) replaced by fill.
QImage ReplaceTransparentColour(const QImage& picture, int width, int height, uint32_t fill) {
  // Copied at width x height from the origin and forced to 32-bit RGB so each pixel compares as
  // one uint32_t; a null copy is returned unchanged.
  QImage part = picture.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
  if (part.isNull()) return part;
  // The key is sampled from the source picture, not the copy, and only the low 24 bits are
  // compared, so alpha never blocks a match.
  const uint32_t transparent =
      reinterpret_cast<const uint32_t*>(picture.constScanLine(picture.height() - 1))[0] &
      0x00FFFFFF;
  for (int y = 0; y < part.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(part.scanLine(y));
    for (int x = 0; x < part.width(); ++x)
      if ((row[x] & 0x00FFFFFF) == transparent) row[x] = fill;
  }
  return part;
}

// The caption of a button in its place (page area coordinates), over what is drawn already.
void DrawCaption(Canvas& surface, const Button_Rec& button, const Rect& place, const FontSpec& font,
                 const TextSubstitution& substitute) {
  // The hollow brush leaves the image or bevel behind the text showing.
  if (button.Text.empty()) return;
  surface.SetBrush(Brush::Hollow());
  DrawTextBlock(surface,
                TextBlock{place.left, place.top, place.Width(), place.Height(), false,
                          button.TextColor, font, button.Text, button.Align},
                substitute);
}

}  // namespace

// Dispatches on style with the box clamped once; styles other than the four handled draw nothing.
void PageRenderer::DrawButton(Canvas& surface, int originX, int originY, Object_Rec& object) {
  const Button_Rec* button = object.AsButton();
  if (!button) return;
  const ObjectBox box = ClampedBox(object);
  switch (button->Style) {
    case kPushButton:
      DrawPushButton(surface, originX, originY, object, *button, box);
      break;
    case kEditField:
      DrawEditField(surface, originX, originY, *button, box);
      break;
    case kCheckBox:
    case kRadioButton:
      DrawCheckBox(surface, originX, originY, *button, box);
      break;
    default:
      break;
  }
}

// With a line width below 1 the bevel is 0, so the layout uses the whole inner area and no pressed
// shift applies.
void PageRenderer::DrawPushButton(Canvas& surface, int x, int y, const Object_Rec& object,
                                  const Button_Rec& button, const ObjectBox& box) {
  const int s = box.LineWidth;
  const int X1 = box.X1, Y1 = box.Y1, X2 = box.X2, Y2 = box.Y2;
  int bevel = 0;
  if (s >= 1) {
    bevel = kBevelWidth;
    if (button.State == 1) {
      // Down: a shadow strip along the left and the top; the content moves 2 pixels.
      const Brush shadow = Brush::Solid(kButtonShadow);
      surface.FillRect({x + X1 + s, y + Y1 + s, x + X1 + s + 2, y + Y2 - s}, shadow);
      surface.FillRect({x + X1 + s + 2, y + Y1 + s, x + X2 - s, y + Y1 + s + 2}, shadow);
      // The shifted origin feeds the layout offsets below, so image and caption move 2 pixels
      // right and down while pressed.
      x += 2;
      y += 2;
    } else {
      // Up: white on the left and top, shadow on the bottom and right, 2 pixels deep; with
      // X1=Y1=0, X2=100, Y2=30, s=1 the outer highlight runs from (1,27) up to (1,1) and across
      // toward (98,1).
      Lines(surface, kWhite,
            {{x + X1 + s, y + Y2 - s - 2}, {x + X1 + s, y + Y1 + s}, {x + X2 - s - 1, y + Y1 + s}});
      Lines(surface, kWhite,
            {{x + X1 + s + 1, y + Y2 - s - 3},
             {x + X1 + s + 1, y + Y1 + s + 1},
             {x + X2 - s - 2, y + Y1 + s + 1}});
      Lines(surface, kButtonShadow,
            {{x + X1 + s + 1, y + Y2 - s - 1},
             {x + X2 - s - 1, y + Y2 - s - 1},
             {x + X2 - s - 1, y + Y1 + s}});
      Lines(surface, kButtonShadow,
            {{x + X1 + s + 2, y + Y2 - s - 2},
             {x + X2 - s - 2, y + Y2 - s - 2},
             {x + X2 - s - 2, y + Y1 + s + 1}});
    }
  }

  // The down image is used only while State is 1 and one is named, so an up button with an empty
  // UpImage has no image.
  const std::string& name =
      button.State == 1 && !button.DownImage.empty() ? button.DownImage : button.UpImage;
  const bool hasImage = !name.empty();
  const FontSpec font = ServiceFont(button.Font, button.FontSize, button.FontStyle);
  const TextSubstitution substitute = Substitution();
  Size captionSize, imageSize;
  CachedPicture picture;
  // The caption is measured only here, since the layout uses captionSize only beside an image.
  if (hasImage) {
    const TextBlockSize caption =
        MeasureTextBlock(surface, button.Text, font, 0, false, substitute);
    captionSize = {caption.Width, caption.Height};
    picture = Pictures().GetPicture(name, PagePalette(), true);
    if (picture.Found && picture.Image && !picture.Image->IsEmpty()) {
      imageSize = {picture.Image->Width(), picture.Image->Height()};
    } else {
      // The placeholder takes the size the archive directory records for the picture.
      picture = CachedPicture{};
      int32_t w = 0, h = 0;
      const Archive& directory = context_.Directory ? *context_.Directory : TheArchive();
      if (directory.GetEntryPictureSize(name, w, h))
        imageSize = {std::clamp<int32_t>(w, 0, kMaxPageCoord),
                     std::clamp<int32_t>(h, 0, kMaxPageCoord)};
    }
  }
  const PushButtonLayout layout =
      LayOutPushButton(box, button.Align, button.OverlayText, !button.Text.empty(), bevel, hasImage,
                       imageSize, captionSize);
  // The image goes first so the caption is drawn over it.
  if (hasImage) DrawButtonImage(surface, object, button, layout.Image.Offset(x, y), picture);
  DrawCaption(surface, button, layout.Caption.Offset(x, y), font, substitute);
}

// Clipped to target, so an image larger than the laid-out rectangle is cropped at its right and
// bottom.
void PageRenderer::DrawButtonImage(Canvas& surface, const Object_Rec& object,
                                   const Button_Rec& button, const Rect& target,
                                   const CachedPicture& picture) {
  surface.SaveState();
  surface.IntersectClipRect(target);
  if (!picture.Found) {
    DrawPlaceholder(surface, target);
    surface.RestoreState();
    return;
  }
  const TPMultiImage& image = *picture.Image;
  const Rect natural = Rect::FromSize(target.left, target.top, image.Width(), image.Height());
  const bool bitmap = image.Kind() == PictureKind::Bitmap;
  const Rect visible = surface.ClipBox();  // the clip box within the target
  // Transparent bitmaps either compose over captured page pixels through the mask (fill pattern
  // set) or have their key colour replaced by the fill colour; a path that cannot draw falls back
  // to a plain draw.
  if (bitmap && button.TransImages) {
    if (!visible.IsEmpty()) {
      bool drawn = false;
      if (object.FillPattern != 0) {
        // Over the page pixels captured while the button was up, so that a pressed button
        // shows its image over that background and not over its own earlier image.
        ObjectRuntime& runtime = Runtimes().For(object);
        // Capture only when none exists or the button is up, so a pressed button reuses the pixels
        // saved before the press; only the visible part is copied, at its offset within the
        // target.
        if (runtime.Background.isNull() || button.State == 0) {
          if (runtime.Background.size() != image.Image().size())
            runtime.Background = QImage(image.Image().size(), QImage::Format_RGB32);
          if (!runtime.Background.isNull()) {
            Canvas background(runtime.Background);
            background.BitBlt(visible.left - target.left, visible.top - target.top, visible.Width(),
                              visible.Height(), &surface.Image(), visible.left, visible.top,
                              SRCCOPY);
          }
        }
        if (!runtime.Background.isNull() && picture.Mask && !picture.Mask->isNull()) {
          // Works on a copy so the saved background survives. XOR, AND, XOR gives background where
          // a mask bit is 1 ((B^I)^I = B) and image where it is 0 (0^I = I).
          QImage work = runtime.Background.copy();
          if (!work.isNull()) {
            Canvas combine(work);
            combine.SetTextColor(kBlack);
            combine.SetBkColor(kWhite);
            const int iw = target.Width(), ih = target.Height();
            combine.BitBlt(0, 0, iw, ih, &image.Image(), 0, 0, SRCINVERT);
            combine.BitBlt(0, 0, iw, ih, picture.Mask, 0, 0, SRCAND);
            combine.BitBlt(0, 0, iw, ih, &image.Image(), 0, 0, SRCINVERT);
            surface.BitBlt(target.left, target.top, iw, ih, &work, 0, 0, SRCCOPY);
            drawn = true;
          }
        }
      } else {
        const QImage replaced =
            ReplaceTransparentColour(image.Image(), target.Width(), target.Height(),
                                     ToArgb(surface.Resolve(object.FillColor)));
        if (!replaced.isNull()) {
          surface.BitBlt(target.left, target.top, replaced.width(), replaced.height(), &replaced, 0,
                         0, SRCCOPY);
          drawn = true;
        }
      }
      if (!drawn) DrawPictureImage(surface, image, natural);
    }
  } else if (bitmap && offScreen_ && ScreenColorCount() == 256) {
    DrawBitmapThroughPalette(surface, image.Image(), natural.left, natural.top, natural.Width(),
                             natural.Height(), SRCCOPY);
  } else {
    DrawPictureImage(surface, image, natural);
  }
  surface.RestoreState();
}

// Shadow on the left and top and face colour on the bottom and right give a sunken edge; X1=0,
// X2=100, s=1 gives text left 6 and width 92.
void PageRenderer::DrawEditField(Canvas& surface, int x, int y, const Button_Rec& button,
                                 const ObjectBox& box) {
  const int s = box.LineWidth;
  const int X1 = box.X1, Y1 = box.Y1, X2 = box.X2, Y2 = box.Y2;
  if (s > 0) {  // sunken
    Lines(surface, kButtonShadow,
          {{x + X1 + s, y + Y2 - s - 2}, {x + X1 + s, y + Y1 + s}, {x + X2 - s - 1, y + Y1 + s}});
    Lines(surface, kButtonFace,
          {{x + X1 + s + 1, y + Y2 - s - 1},
           {x + X2 - s - 1, y + Y2 - s - 1},
           {x + X2 - s - 1, y + Y1 + s}});
  }
  surface.SetBrush(Brush::Hollow());
  surface.SetFont(ServiceFont(button.Font, button.FontSize, button.FontStyle));
  surface.SetTextColor(button.TextColor);
  surface.SetBkMode(BackgroundMode::kTransparent);
  surface.SetTextAlign(TA_TOP);
  const int left = X1 + s + 5;
  const int width = X2 - X1 - 2 * s - 6;
  // The floor of 1 keeps the whole-lines division below from dividing by zero.
  const int letter = std::max(surface.GetTextExtent("M").cy, 1);
  // The value is shown as typed: no prefix, caret or variable processing.
  if (button.WordWrap) {
    // A 40-pixel box with s=1 leaves 36 pixels; with 14-pixel lines that is 2 lines, a 28-pixel
    // rectangle.
    const int height = letter * ((Y2 - Y1 - 2 * s - 2) / letter);  // whole lines only
    Rect r{x + left, y + Y1 + s + 1, x + left + width, y + Y1 + s + 1 + height};
    surface.DrawText(button.Value, r, DT_NOPREFIX | DT_WORDBREAK);
  } else {
    // Single line, centred on the box middle and clipped to the text width.
    const int top = Y1 + (Y2 - Y1) / 2 - letter / 2;
    surface.SaveState();
    surface.IntersectClipRect(Rect::FromSize(x + left, y + top, width, Y2 - Y1));
    surface.TextOut(x + left, y + top, button.Value);
    surface.RestoreState();
  }
}

void PageRenderer::DrawCheckBox(Canvas& surface, int x, int y, const Button_Rec& button,
                                const ObjectBox& box) {
  const FontSpec font = ServiceFont(button.Font, button.FontSize, button.FontStyle);
  const TextSubstitution substitute = Substitution();
  const TextBlockSize caption = MeasureTextBlock(surface, button.Text, font, 0, false, substitute);
  const CheckBoxLayout layout = LayOutCheckBox(box, button.Align, {caption.Width, caption.Height});
  // State 1 draws checked, 2 pushed; other values draw the plain frame.
  uint32_t state = button.Style == kCheckBox ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO;
  if (button.State == 1) state |= DFCS_CHECKED;
  if (button.State == 2) state |= DFCS_PUSHED;
  surface.DrawFrameControl(layout.Box.Offset(x, y), DFC_BUTTON, state);
  DrawCaption(surface, button, layout.Caption.Offset(x, y), font, substitute);
}

}  // namespace folvane
