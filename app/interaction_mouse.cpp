// The mouse on the work area: hit testing, pressing buttons, the cursor, scroll-bar clicks.
#include <QBitmap>
#include <QCursor>
#include <QPixmap>
#include <optional>

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "app/main_form.h"
#include "page/interaction.h"
#include "page/object_runtime.h"
#include "page/page_renderer.h"
#include "platform/canvas.h"

namespace folvane {

namespace {

// The first arrow's repeat waits a little longer than the following ones.
constexpr int kFirstRepeatMs = 350;
// After the first tick, RepeatScrollBar switches to this interval, so a held arrow repeats after
// 350 ms and then every 50 ms.
constexpr int kRepeatMs = 50;

// Bitmap cursors match only when pixmap, mask and hot spot all match, the images compared by cache
// key, so equal-looking images from different pixmaps count as different.
bool SameCursor(const QCursor& a, const QCursor& b) {
  if (a.shape() != b.shape()) return false;
  if (a.shape() != Qt::BitmapCursor) return true;
  return a.pixmap().cacheKey() == b.pixmap().cacheKey() && a.hotSpot() == b.hotSpot() &&
         a.bitmap().cacheKey() == b.bitmap().cacheKey();
}

// 0 for any object that is neither an article nor a picture.
uint8_t WindowFlagsOf(const Object_Rec& object) {
  if (const Article_Rec* a = object.AsArticle()) return a->WindowFlags;
  if (const Picture_Rec* p = object.AsPicture()) return p->WindowFlags;
  return 0;
}

}  // namespace

// Work-area coordinates become page coordinates by subtracting the page origin.
Object_Rec* TMainForm::HitTest(int x, int y) const {
  const QPoint page = QPoint(x, y) - PageOrigin();
  return folvane::HitTest(ListsOf(&Pub.MasterPage, CurrentPage), page.x(), page.y());
}

void TMainForm::ResetPress() {
  pressedObject_ = nullptr;
  pressMode_ = PressMode::None;
  barRepeat_.stop();
  trackedBar_ = nullptr;
  trackedBarOwner_ = nullptr;
}

// Timer stops on every press and OnMouseUp restarts it; only the left button counts. A pressable
// button shows as pressed at once and keeps its state from before the press in savedState_, for
// dragging off and for the release.
void TMainForm::OnMouseDown(Qt::MouseButton mouseButton, QPoint workPoint) {
  Timer.stop();
  pressedObject_ = nullptr;
  pressMode_ = PressMode::None;
  if (mouseButton != Qt::LeftButton || Closing) return;
  Object_Rec* hit = HitTest(workPoint.x(), workPoint.y());
  if (!hit) return;
  pressedObject_ = hit;
  const PublicationSettings& s = Pub.Settings;

  if (Button_Rec* button = hit->AsButton()) {
    if (button->Style == kEditField) {
      pressMode_ = PressMode::EditFieldClick;
      SetFocusObject(hit, true);
    } else if (CanPress(*button)) {
      pressMode_ = PressMode::ButtonPress;
      savedState_ = button->State;
      // Decided once here; every redraw during this press uses it.
      pressFullRedraw_ = PressNeedsFullRedraw(*hit, Overlapped(*hit));
      button->State = PressedState(*button);
      Redraw(*hit, pressFullRedraw_);
      if (s.TabButtons) SetFocusObject(hit, false);
    }
    return;
  }
  const uint8_t flags = WindowFlagsOf(*hit);
  // A window with no window flags, or an object of another kind, ignores the click.
  if (flags == 0 || !(hit->AsArticle() || hit->AsPicture())) return;
  if (s.TabWindows && FocusedObject != hit) SetFocusObject(hit, false);
  // A click off the bars of a text window would go to its hyperlinks: the windows' formatted
  // text, which holds them, is not drawn yet, so there are none to hit.
  OfferClickToScrollBars(*hit, workPoint - PageOrigin());
}

// The vertical bar is offered the click before the horizontal one, and the first that takes it
// ends the search; a bar left tracking starts the repeat timer.
bool TMainForm::OfferClickToScrollBars(Object_Rec& object, QPoint pagePoint) {
  ObjectRuntime* runtime = TheObjectRuntimes().Find(object);
  if (!runtime || BackBuffer.isNull()) return false;
  for (TFolvaneScrollBar* bar : {runtime->VScrollBar.get(), runtime->HScrollBar.get()}) {
    if (!bar) continue;
    Canvas surface(BackBuffer);
    if (bar->MouseDown(surface, 0, 0, pagePoint.x(), pagePoint.y())) {
      ShowObjectChange(object);
      if (bar->IsTracking()) {
        trackedBar_ = bar;
        trackedBarOwner_ = &object;
        barRepeat_.start(kFirstRepeatMs);
      }
      return true;
    }
  }
  return false;
}

// Stops its own timer once no bar is tracked or the back buffer is gone.
void TMainForm::RepeatScrollBar() {
  if (!trackedBar_ || BackBuffer.isNull()) {
    barRepeat_.stop();
    return;
  }
  barRepeat_.setInterval(kRepeatMs);
  Canvas surface(BackBuffer);
  trackedBar_->Repeat(surface);
  if (trackedBarOwner_) ShowObjectChange(*trackedBarOwner_);
}

bool TMainForm::OnScrollBar(const Object_Rec& object, QPoint pagePoint) const {
  const ObjectRuntime* runtime = TheObjectRuntimes().Find(object);
  if (!runtime) return false;
  for (const TFolvaneScrollBar* bar : {runtime->VScrollBar.get(), runtime->HScrollBar.get()})
    if (bar && bar->HitTest(pagePoint.x(), pagePoint.y())) return true;
  return false;
}

void TMainForm::SetWorkCursor(CursorKind kind) {
  const QCursor wanted = kind == CursorKind::Hotspot ? HotspotCursor
                         : kind == CursorKind::IBeam ? QCursor(Qt::IBeamCursor)
                                                     : ApplicationCursor;
  // Scripts set the application cursor too: compare with what the area shows.
  if (!SameCursor(Work->viewport()->cursor(), wanted)) Work->viewport()->setCursor(wanted);
}

// A tracked bar follows the pointer wherever it is. During a button press, the button is redrawn
// only when the pointer crosses its edge: leaving restores savedState_, and coming back presses it
// again.
void TMainForm::OnMouseMove(QPoint workPoint) {
  Object_Rec* hit = HitTest(workPoint.x(), workPoint.y());
  const QPoint pagePoint = workPoint - PageOrigin();
  if (trackedBar_ && !BackBuffer.isNull()) {
    Canvas surface(BackBuffer);
    trackedBar_->MouseMove(surface, pagePoint.x(), pagePoint.y());
    if (trackedBarOwner_) ShowObjectChange(*trackedBarOwner_);
  }

  if (pressMode_ == PressMode::ButtonPress) {
    Button_Rec* button = pressedObject_ ? pressedObject_->AsButton() : nullptr;
    if (button) {
      const bool over = hit == pressedObject_;
      if (!over && button->State != savedState_) {
        button->State = savedState_;
        Redraw(*pressedObject_, pressFullRedraw_);
      } else if (over && button->State == savedState_) {
        button->State = PressedState(*button);
        Redraw(*pressedObject_, pressFullRedraw_);
      }
    }
  } else {
    std::optional<CursorKind> chosen;
    if (hit) {
      if (const Button_Rec* button = hit->AsButton())
        chosen = button->Style == kEditField ? CursorKind::IBeam : CursorKind::Hotspot;
      else if ((hit->AsArticle() || hit->AsPicture()) && OnScrollBar(*hit, pagePoint))
        chosen = CursorKind::Hotspot;
    }
    // With nothing under the pointer that wants a cursor, the application cursor returns;
    // otherwise the chosen one is set, except while an edit-field click is in progress.
    if (!chosen)
      SetWorkCursor(CursorKind::Application);
    else if (!(pressMode_ == PressMode::EditFieldClick && pressedObject_))
      SetWorkCursor(*chosen);
  }
  // Called on every move, whatever the pointer is over.
  NoteInput();
}

// A tracked bar gets its release even when the pointer is off it; the tracking fields are cleared
// before the bar is told.
void TMainForm::OnMouseUp(Qt::MouseButton mouseButton, QPoint) {
  if (mouseButton == Qt::LeftButton && trackedBar_) {
    barRepeat_.stop();
    TFolvaneScrollBar* bar = trackedBar_;
    Object_Rec* owner = trackedBarOwner_;
    trackedBar_ = nullptr;
    trackedBarOwner_ = nullptr;
    if (!BackBuffer.isNull()) {
      Canvas surface(BackBuffer);
      bar->MouseUp(surface);
      if (owner) ShowObjectChange(*owner);
    }
  }
  if (mouseButton == Qt::LeftButton && pressMode_ == PressMode::ButtonPress) {
    pressMode_ = PressMode::None;
    Object_Rec* object = pressedObject_;
    Button_Rec* button = object ? object->AsButton() : nullptr;
    // A check box or radio button released off itself has its old State back: nothing happens.
    if (button && (button->State != savedState_ || button->Style == kPushButton)) {
      // ReleasedState is given the state from before the press.
      button->State = ReleasedState(*button, savedState_);
      Redraw(*object, pressFullRedraw_);
      FinishButtonRelease(*object);
    }
  } else {
    // Any other button-up simply ends the press.
    pressMode_ = PressMode::None;
  }
  // Timer, stopped by OnMouseDown, runs again unless the window is closing.
  if (!Closing) Timer.start();
}

// ReleaseVariableUpdate decides the variable write, and an empty name means none; the group under
// the button's VarName is unchecked when the update asks for it.
void TMainForm::FinishButtonRelease(Object_Rec& object) {
  Button_Rec* button = object.AsButton();
  if (!button || Closing) return;
  const VariableUpdate update = ReleaseVariableUpdate(*button);
  if (!update.Name.empty()) {
    SetVar(update.Name, update.Value);
    if (update.UncheckGroup) UncheckGroup(object, button->VarName);
  }
  // The action runs from a copy of its text.
  const std::string action = button->Action;
  if (!action.empty()) RunActionScript(action);
}

}  // namespace folvane
