// Keyboard focus of the main window: the focus mark, Tab order and the edit control shown over
// the focused edit field.
#include <QApplication>

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "app/main_form.h"
#include "imaging/embedded_fonts.h"
#include "page/interaction.h"
#include "page/page_renderer.h"
#include "page/text_block.h"
#include "platform/canvas.h"
#include "platform/qt/folvane_edit.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// The resolution PrepareFont is given when the edit control's font is prepared.
constexpr int kScreenDpi = 96;

}  // namespace

// Matches by address in both the master page's list and the current page's list; a missing list,
// such as when no page is current, is skipped.
bool TMainForm::IsOnCurrentPage(const Object_Rec& object) const {
  const PageLists lists = ListsOf(&Pub.MasterPage, CurrentPage);
  for (const Page_Rec* list : {lists.Master, lists.Page}) {
    if (!list) continue;
    for (const std::unique_ptr<Object_Rec>& o : list->Objects)
      if (o.get() == &object) return true;
  }
  return false;
}

bool TMainForm::Overlapped(const Object_Rec& object) const {
  return Renderer && Renderer->IsOverlapped(object);
}

// Nothing is drawn without a renderer, while the window is closing, or for an object that is not
// on the pages shown.
void TMainForm::Redraw(Object_Rec& object, bool full) {
  if (!Renderer || Closing || !IsOnCurrentPage(object)) return;
  Renderer->RedrawObject(object, full);
}

// Only copies the back buffer's pixels over the object's clamped, visible box to the screen; it
// draws nothing itself.
void TMainForm::ShowObjectChange(const Object_Rec& object) {
  const Rect r = VisibilityRect(ClampedBox(object), 0, 0);
  UpdateScreen(QRect(r.left, r.top, r.Width(), r.Height()));
}

// The dotted rectangle is drawn with an XOR pen, so drawing it a second time restores the pixels;
// saving and restoring the state keeps these settings out of later drawing.
void TMainForm::DrawFocusMark(Canvas& surface, int originX, int originY, const Object_Rec& object) {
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
void TMainForm::ToggleFocusMark(const Object_Rec& object) {
  // The mark goes into the back buffer in page coordinates, then only its rectangle is copied to
  // the screen.
  if (BackBuffer.isNull() || !IsOnCurrentPage(object)) return;
  Canvas surface(BackBuffer);
  DrawFocusMark(surface, 0, 0, object);
  const MarkRect m = FocusMarkRect(object);
  UpdateScreen(QRect(QPoint(m.Left, m.Top), QPoint(m.Right, m.Bottom)));
}

// OnChange is cleared first so hiding cannot feed text back; focus returns to the main window only
// when the edit control held it.
void TMainForm::HideEditControl() {
  Edit->OnChange = nullptr;
  const bool hadFocus = Edit->isAncestorOf(QApplication::focusWidget());
  Edit->hide();
  Editing = false;
  if (hadFocus) setFocus(Qt::OtherFocusReason);
}

void TMainForm::ShowEditControl(Object_Rec& field) {
  // The field must be a button: AsButton's result is dereferenced unchecked.
  Button_Rec& button = *field.AsButton();
  QFont prepared;
  PrepareFont(prepared, button.Font, button.FontSize, false, kScreenDpi, button.FontStyle);
  // The family PrepareFont settled on is converted back to Windows-1252; when it comes out empty,
  // the button's own font name is used.
  const std::string family = Utf8ToCp1252(prepared.family().toStdString());
  const FontSpec font =
      TextBlockFont(family.empty() ? button.Font : family, button.FontSize, button.FontStyle);
  QImage probe(1, 1, QImage::Format_RGB32);
  Canvas measure(probe);
  measure.SetFont(font);
  // The line height is the height of "M", measured with the same font on a one-pixel image.
  const int lineHeight = measure.GetTextExtent("M").cy;

  // OnChange stays unset while the properties and text are filled in, so SetText does not run
  // OnEditChange.
  Edit->OnChange = nullptr;
  Edit->SetMultiLine(button.WordWrap);
  Edit->SetFont(font);
  Edit->SetTextColor(button.TextColor);
  Edit->SetColor(field.FillColor);
  // A negative MaxLen becomes 0.
  Edit->SetMaxLength(std::max<int32_t>(button.MaxLen, 0));
  Edit->SetText(button.Value);
  const EditPlacement p = folvane::PlaceEditControl(field, button.WordWrap, lineHeight);
  // Kept in page coordinates; PlaceEditControl adds the current page origin each time it runs.
  editPlacement_ = QRect(p.Left, p.Top, p.Width, p.Height);
  Edit->OnChange = [this](TFolvaneEdit&) { OnEditChange(); };
  // Set before PlaceEditControl, which does nothing while Editing is false.
  Editing = true;
  PlaceEditControl();
  Edit->show();
  Edit->raise();
  Edit->Editor()->setFocus(Qt::OtherFocusReason);
}

void TMainForm::PlaceEditControl() {
  if (Editing) Edit->setGeometry(editPlacement_.translated(PageOrigin()));
}

// The old focus is undone first: an open edit control is hidden and its field redrawn, otherwise
// its mark is toggled off. An edit field asked to edit gets the edit control instead of a mark; a
// null object only removes focus.
void TMainForm::SetFocusObject(Object_Rec* object, bool edit) {
  if (FocusedObject) {
    if (Editing) {
      HideEditControl();
      Redraw(*FocusedObject, false);  // the field shows its Value again
    } else {
      ToggleFocusMark(*FocusedObject);
    }
  }
  Editing = false;
  FocusedObject = nullptr;
  const Button_Rec* button = object ? object->AsButton() : nullptr;
  if (edit && button && button->Style == kEditField) ShowEditControl(*object);
  FocusedObject = object;
  if (object && !Editing) ToggleFocusMark(*object);
}

// The publication's Tab settings decide whether buttons and windows are stops; landing on an edit
// field opens its edit control.
void TMainForm::FocusNext(bool forward) {
  const FocusSettings settings{Pub.Settings.TabButtons, Pub.Settings.TabWindows};
  Object_Rec* next =
      FindNextFocus(ListsOf(&Pub.MasterPage, CurrentPage), FocusedObject, forward, settings);
  const Button_Rec* button = next ? next->AsButton() : nullptr;
  SetFocusObject(next, button && button->Style == kEditField);
}

void TMainForm::OnEditChange() {
  if (!Editing || !FocusedObject) return;
  Button_Rec* button = FocusedObject->AsButton();
  if (!button || button->Style != kEditField) return;
  if (editTextFromOwnAction_) return;  // Value and variable already hold the text
  // The depth counter stays raised while the value is stored and the action runs.
  ++editChangeDepth_;
  button->Value = Edit->Text();
  if (!button->VarName.empty()) SetVar(button->VarName, button->Value);
  // The action runs from a copy of its text.
  const std::string action = button->Action;
  if (!action.empty()) RunActionScript(action);
  --editChangeDepth_;
}

}  // namespace folvane
