// The mouse on the page: hit testing, pressing buttons, the pointer shape, scroll-bar clicks and
// drags.
#include <optional>

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "page/interaction.h"
#include "page/object_runtime.h"
#include "page/page_renderer.h"
#include "page/page_view.h"
#include "page/scroll_bar.h"
#include "platform/canvas.h"

namespace folvane {

namespace {

// The first arrow's repeat waits a little longer than the following ones.
constexpr int kFirstRepeatMs = 350;
// Each repeat after the first waits this long; RepeatScrollBar switches the timer to it on its
// first tick.
constexpr int kRepeatMs = 50;

// An article's or picture's window flags. Every other kind gives 0, which MouseDown reads as no
// window behaviour.
uint8_t WindowFlagsOf(const Object_Rec& object) {
  if (const Article_Rec* a = object.AsArticle()) return a->WindowFlags;
  if (const Picture_Rec* p = object.AsPicture()) return p->WindowFlags;
  return 0;
}

}  // namespace

// Searches the master page's and the current page's object lists at the page point; null when
// nothing is hit.
Object_Rec* PageView::HitTest(Point page) const {
  return folvane::HitTest(ListsOf(&pub_.MasterPage, currentPage_), page.x, page.y);
}

// Drops every press and bar-tracking state and stops the repeat timer. Unlike MouseUp, it tells no
// bar and restores no button State.
void PageView::ResetPress() {
  pressedObject_ = nullptr;
  pressMode_ = PressMode::None;
  barRepeat_->Stop();
  trackedBar_ = nullptr;
  trackedBarOwner_ = nullptr;
}

// The press always starts from a clean state: timer_ is stopped and the old press cleared, even
// for a right click or while closing. MouseUp restarts timer_.
void PageView::MouseDown(MouseButton mouseButton, Point page) {
  timer_->Stop();
  pressedObject_ = nullptr;
  pressMode_ = PressMode::None;
  if (mouseButton != MouseButton::Left || closing_) return;
  Object_Rec* hit = HitTest(page);
  if (!hit) return;
  pressedObject_ = hit;
  const PublicationSettings& s = pub_.Settings;

  if (Button_Rec* button = hit->AsButton()) {
    if (button->Style == kEditField) {
      pressMode_ = PressMode::EditFieldClick;
      SetFocusObject(hit, true);
    } else if (CanPress(*button)) {
      pressMode_ = PressMode::ButtonPress;
      // MouseMove restores savedState_ when the pointer leaves the button, and MouseUp compares
      // against it.
      savedState_ = button->State;
      // Chosen once per press, so every redraw by MouseMove and MouseUp uses the same full or
      // partial choice.
      pressFullRedraw_ = PressNeedsFullRedraw(*hit, Overlapped(*hit));
      button->State = PressedState(*button);
      Redraw(*hit, pressFullRedraw_);
      if (s.TabButtons) SetFocusObject(hit, false);
    }
    // Buttons, pressable or not, never reach the bar or link handling below.
    return;
  }
  const uint8_t flags = WindowFlagsOf(*hit);
  if (flags != 0 && (hit->AsArticle() || hit->AsPicture())) {
    if (s.TabWindows && focusedObject_ != hit) SetFocusObject(hit, false);
    // A click a bar takes ends here, so a link under a bar is not followed.
    if (OfferClickToScrollBars(*hit, page)) return;
  }
  // A text window's hyperlinks take a click off its bars, whether it has bars or not.
  if (hit->AsArticle()) ClickTextWindowLink(*hit, page);
}

// Tries the vertical bar first, then the horizontal one; the first bar that accepts ends the loop.
// Bars hold page coordinates, hence the zero offsets.
bool PageView::OfferClickToScrollBars(Object_Rec& object, Point page) {
  ObjectRuntime* runtime = TheObjectRuntimes().Find(object);
  // Objects without runtime state, which have no bars, and a missing back buffer both decline the
  // click.
  if (!runtime || surface_.isNull()) return false;
  for (TFolvaneScrollBar* bar : {runtime->VScrollBar.get(), runtime->HScrollBar.get()}) {
    if (!bar) continue;
    Canvas surface(surface_);
    if (bar->MouseDown(surface, 0, 0, page.x, page.y)) {
      ShowObjectChange(object);
      if (bar->IsTracking()) {
        trackedBar_ = bar;
        trackedBarOwner_ = &object;
        // Only a tracking bar is repeated. A held arrow steps at the press, again after 350 ms,
        // then every 50 ms.
        barRepeat_->Start(kFirstRepeatMs);
      }
      return true;
    }
  }
  return false;
}

// A repeat timer tick. It stops itself once tracking has ended or the back buffer is gone.
void PageView::RepeatScrollBar() {
  if (!trackedBar_ || surface_.isNull()) {
    barRepeat_->Stop();
    return;
  }
  barRepeat_->SetInterval(kRepeatMs);
  Canvas surface(surface_);
  trackedBar_->Repeat(surface);
  if (trackedBarOwner_) ShowObjectChange(*trackedBarOwner_);
}

// Tests the bars' whole rectangles. It is used only to choose the pointer and changes no bar
// state.
bool PageView::OnScrollBar(const Object_Rec& object, Point page) const {
  const ObjectRuntime* runtime = TheObjectRuntimes().Find(object);
  if (!runtime) return false;
  for (const TFolvaneScrollBar* bar : {runtime->VScrollBar.get(), runtime->HScrollBar.get()})
    if (bar && bar->HitTest(page.x, page.y)) return true;
  return false;
}

// The tracked bar sees each move first, so a thumb drag steps here. Then either a pressed button
// follows the pointer, or the pointer shape is chosen.
void PageView::MouseMove(Point page) {
  Object_Rec* hit = HitTest(page);
  if (trackedBar_ && !surface_.isNull()) {
    Canvas surface(surface_);
    trackedBar_->MouseMove(surface, page.x, page.y);
    if (trackedBarOwner_) ShowObjectChange(*trackedBarOwner_);
  }

  if (pressMode_ == PressMode::ButtonPress) {
    Button_Rec* button = pressedObject_ ? pressedObject_->AsButton() : nullptr;
    if (button) {
      // Compared with the hit object, so an object drawn over the button counts as off it.
      const bool over = hit == pressedObject_;
      // The State checks make each crossing redraw once, not on every move.
      if (!over && button->State != savedState_) {
        button->State = savedState_;
        Redraw(*pressedObject_, pressFullRedraw_);
      } else if (over && button->State == savedState_) {
        button->State = PressedState(*button);
        Redraw(*pressedObject_, pressFullRedraw_);
      }
    }
  } else {
    std::optional<PointerShape> chosen;
    if (hit) {
      if (const Button_Rec* button = hit->AsButton())
        chosen = button->Style == kEditField ? PointerShape::IBeam : PointerShape::Hotspot;
      else if ((hit->AsArticle() || hit->AsPicture()) && OnScrollBar(*hit, page))
        chosen = PointerShape::Hotspot;
      else if (hit->AsArticle() && HyperLinkAt(*hit, page))
        chosen = PointerShape::Hotspot;
    }
    // With nothing chosen the application pointer is set. During an edit-field click a chosen
    // shape is not applied.
    if (!chosen)
      screen_.SetPointer(PointerShape::Application);
    else if (!(pressMode_ == PressMode::EditFieldClick && pressedObject_))
      screen_.SetPointer(*chosen);
  }
  NoteInput();
}

// Local copies are taken and the members cleared before the bar's own MouseUp runs.
// RepeatScrollBar or MouseMove reached meanwhile then see no tracked bar.
void PageView::MouseUp(MouseButton mouseButton, Point) {
  if (mouseButton == MouseButton::Left && trackedBar_) {
    barRepeat_->Stop();
    TFolvaneScrollBar* bar = trackedBar_;
    Object_Rec* owner = trackedBarOwner_;
    trackedBar_ = nullptr;
    trackedBarOwner_ = nullptr;
    if (!surface_.isNull()) {
      Canvas surface(surface_);
      bar->MouseUp(surface);
      if (owner) ShowObjectChange(*owner);
    }
  }
  if (mouseButton == MouseButton::Left && pressMode_ == PressMode::ButtonPress) {
    pressMode_ = PressMode::None;
    Object_Rec* object = pressedObject_;
    Button_Rec* button = object ? object->AsButton() : nullptr;
    // A check box or radio button released off itself has its old State back: nothing happens.
    if (button && (button->State != savedState_ || button->Style == kPushButton)) {
      button->State = ReleasedState(*button, savedState_);
      Redraw(*object, pressFullRedraw_);
      FinishButtonRelease(*object);
    }
  } else {
    // Any other release also ends an edit-field click.
    pressMode_ = PressMode::None;
  }
  if (!closing_) timer_->Start(1000);
}

// Sets the button's variable first, and unchecks its group only when asked. Then it runs the
// action. Nothing happens while closing.
void PageView::FinishButtonRelease(Object_Rec& object) {
  Button_Rec* button = object.AsButton();
  if (!button || closing_) return;
  const VariableUpdate update = ReleaseVariableUpdate(*button);
  if (!update.Name.empty()) {
    SetVar(update.Name, update.Value);
    if (update.UncheckGroup) UncheckGroup(object, button->VarName);
  }
  // The action is copied, so the script text does not depend on the record while it runs.
  const std::string action = button->Action;
  if (!action.empty()) RunActionScript(action);
}

}  // namespace folvane
