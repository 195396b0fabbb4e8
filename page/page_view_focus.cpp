// Keyboard focus: the focus mark, Tab order and the edit control shown over the focused edit
// field.
#include <QFont>

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "imaging/embedded_fonts.h"
#include "page/interaction.h"
#include "page/page_renderer.h"
#include "page/page_view.h"
#include "page/text_block.h"
#include "platform/canvas.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// This resolution is used to prepare the edit control's font.
constexpr int kScreenDpi = 96;

}  // namespace

// Checks by pointer identity whether the object is in the master list or the current page's list,
// as ListsOf returns them.
bool PageView::IsOnCurrentPage(const Object_Rec& object) const {
  const PageLists lists = ListsOf(&pub_.MasterPage, currentPage_);
  for (const Page_Rec* list : {lists.Master, lists.Page}) {
    if (!list) continue;
    for (const std::unique_ptr<Object_Rec>& o : list->Objects)
      if (o.get() == &object) return true;
  }
  return false;
}

// Returns false until the renderer exists, so Redraw then draws only the object itself.
bool PageView::Overlapped(const Object_Rec& object) const {
  return renderer_ && renderer_->IsOverlapped(object);
}

// Nothing is drawn before the first renderer exists, while the view is closing, or for an object
// that is not on the current page.
void PageView::Redraw(Object_Rec& object, bool full) {
  if (!renderer_ || closing_ || !IsOnCurrentPage(object)) return;
  Renderer().RedrawObject(object, full);
}

void PageView::ShowObjectChange(const Object_Rec& object) {
  Present(VisibilityRect(ClampedBox(object), 0, 0));
}

// The XOR pen inverts the pixels under the dots, so drawing the same mark a second time restores
// them. ToggleFocusMark relies on this. The saved state leaves the caller's pen, brush and raster
// mode unchanged.
void PageView::DrawFocusMark(Canvas& surface, int originX, int originY, const Object_Rec& object) {
  const MarkRect m = FocusMarkRect(object);
  surface.SaveState();
  surface.SetPen(Pen{PenStyle::kDot, 1, kWhite});
  surface.SetBrush(Brush::Hollow());
  surface.SetRop2(R2_XORPEN);
  surface.SetBkMode(BackgroundMode::kTransparent);  // the gaps of the dots stay as they are
  surface.Rectangle(originX + m.Left, originY + m.Top, originX + m.Right, originY + m.Bottom);
  surface.RestoreState();
}

// Drawing the mark again removes it.
void PageView::ToggleFocusMark(const Object_Rec& object) {
  if (surface_.isNull() || !IsOnCurrentPage(object)) return;
  Canvas surface(surface_);
  DrawFocusMark(surface, 0, 0, object);
  const MarkRect m = FocusMarkRect(object);
  // The mark's right and bottom edges are drawn: the rectangle shown includes them.
  Present({m.Left, m.Top, m.Right + 1, m.Bottom + 1});
}

void PageView::CloseEditControl() {
  // The callback is cleared before Close, so closing the control cannot run OnEditChange.
  edit_.OnChange = nullptr;
  edit_.Close();
  editing_ = false;
}

// The font family is resolved the same way ServiceFont does it. The line height is the height of
// "M" measured in the field's font on a 1×1 scratch image. A negative MaxLen becomes 0.
void PageView::OpenEditControl(Object_Rec& field) {
  Button_Rec& button = *field.AsButton();
  QFont prepared;
  PrepareFont(prepared, button.Font, button.FontSize, false, kScreenDpi, button.FontStyle);
  const std::string family = Utf8ToCp1252(prepared.family().toStdString());
  EditBoxLook look;
  look.Font =
      TextBlockFont(family.empty() ? button.Font : family, button.FontSize, button.FontStyle);
  look.TextColor = button.TextColor;
  look.Background = field.FillColor;
  look.MaxLength = std::max<int32_t>(button.MaxLen, 0);
  look.MultiLine = button.WordWrap;
  QImage probe(1, 1, QImage::Format_RGB32);
  Canvas measure(probe);
  measure.SetFont(look.Font);
  const int lineHeight = measure.GetTextExtent("M").cy;
  const EditPlacement p = PlaceEditControl(field, button.WordWrap, lineHeight);

  // The callback is detached while Open loads Value, so filling in the starting text does not
  // write the variable or run the field's action. It is attached again afterwards.
  edit_.OnChange = nullptr;
  edit_.Open(look, Rect::FromSize(p.Left, p.Top, p.Width, p.Height), button.Value);
  edit_.OnChange = [this] { OnEditChange(); };
  editing_ = true;
}

// The old focus's marker is removed first: the edit control is closed and the field redrawn, or
// its XOR mark is toggled off. Then the new focus is set. OpenEditControl sets editing_ only for
// an edit field when edit is true; otherwise the focus mark is drawn. A null object clears the
// focus.
void PageView::SetFocusObject(Object_Rec* object, bool edit) {
  if (focusedObject_) {
    if (editing_) {
      CloseEditControl();
      Redraw(*focusedObject_, false);  // the field shows its Value again
    } else {
      ToggleFocusMark(*focusedObject_);
    }
  }
  editing_ = false;
  focusedObject_ = nullptr;
  const Button_Rec* button = object ? object->AsButton() : nullptr;
  if (edit && button && button->Style == kEditField) OpenEditControl(*object);
  focusedObject_ = object;
  if (object && !editing_) ToggleFocusMark(*object);
}

// FindNextFocus may return nullptr, which clears the focus. An edit field reached by Tab opens its
// edit control straight away.
void PageView::FocusNext(bool forward) {
  const FocusSettings settings{pub_.Settings.TabButtons, pub_.Settings.TabWindows};
  Object_Rec* next =
      FindNextFocus(ListsOf(&pub_.MasterPage, currentPage_), focusedObject_, forward, settings);
  const Button_Rec* button = next ? next->AsButton() : nullptr;
  SetFocusObject(next, button && button->Style == kEditField);
}

// The action is copied before it runs, so the script runs from its own text even if it changes the
// button. editChangeDepth_ counts the calls that are still running while an action executes.
void PageView::OnEditChange() {
  if (!editing_ || !focusedObject_) return;
  Button_Rec* button = focusedObject_->AsButton();
  if (!button || button->Style != kEditField) return;
  if (editTextFromOwnAction_) return;  // Value and variable already hold the text
  ++editChangeDepth_;
  button->Value = edit_.Text();
  if (!button->VarName.empty()) SetVar(button->VarName, button->Value);
  const std::string action = button->Action;
  if (!action.empty()) RunActionScript(action);
  --editChangeDepth_;
}

}  // namespace folvane
