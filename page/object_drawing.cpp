// DrawObject: the common part of every object, then the content of its type.
#include "page/object_shapes.h"
#include "page/page_renderer.h"
#include "page/text_block.h"

namespace folvane {

// Draws one object at the given origin. Types outside the drawable range, and objects whose
// visibility rectangle misses the clip box, are skipped. Every drawn object gets its frame and
// fill, and then its type's content on top. A text object draws its text as a block the size of
// the box, wrapped when WordWrap is set.
void PageRenderer::DrawObject(Canvas& surface, int originX, int originY, Object_Rec& object) {
  // Other type numbers stay in the model but draw nothing.
  if (object.Type < kTypeArticle || object.Type > kTypeText) return;
  const ObjectBox box = ClampedBox(object);
  if (Rect::Intersect(VisibilityRect(box, originX, originY), surface.ClipBox()).IsEmpty()) return;
  // r is the clamped box moved by the origin into surface coordinates.
  const Rect r{originX + box.X1, originY + box.Y1, originX + box.X2, originY + box.Y2};
  DrawObjectFrameAndFill(surface, object, box, r);
  switch (object.Type) {
    case kTypeArticle:
      DrawArticle(surface, originX, originY, object, true);
      break;
    case kTypeButton:
      DrawButton(surface, originX, originY, object);
      break;
    case kTypePicture:
      DrawPicture(surface, originX, originY, object, true);
      break;
    case kTypeText:
      // An empty text draws only the frame and fill.
      if (const Text_Rec* text = object.AsText(); text && !text->Text.empty()) {
        DrawTextBlock(
            surface,
            TextBlock{r.left, r.top, box.X2 - box.X1, box.Y2 - box.Y1, text->WordWrap,
                      text->TextColor, TextBlockFont(text->Font, text->FontSize, text->FontStyle),
                      text->Text, text->Align},
            Substitution());
      }
      break;
    default:
      break;
  }
}

}  // namespace folvane
