// The keyboard: the key rules of a page (closing, page keys, Tab, activation, scroll keys,
// shortcuts, stopping scripts) and the keyboard's press of a button.
#include "actions/interpreter.h"
#include "page/interaction.h"
#include "page/object_runtime.h"
#include "page/page_view.h"
#include "page/scroll_bar.h"
#include "page/virtual_keys.h"
#include "platform/canvas.h"
#include "platform/services.h"

namespace folvane {

namespace {

constexpr int kActivatePressMs = 150;

bool IsScrollKey(int vk) {
  return vk >= kVkPrior && vk <= kVkDownKey;  // Page Up, Page Down, End, Home and the arrows
}

}  // namespace

bool PageView::KeyDown(int vk, int modifiers) {
  const PublicationSettings& s = pub_.Settings;
  if (vk == 0) return false;
  if (vk == kVkEscape && (s.AllowESC || escapeAlwaysCloses_)) {
    RequestClose();
    return true;
  }
  if (currentPage_ && !pub_.Pages.empty() && s.AllowPageUpDn) {
    // Consumed even when there is no page to go to.
    if (vk == kVkPrior || vk == kVkNext) {
      GoToPage(vk == kVkPrior ? pub_.PageBefore(currentPage_) : pub_.PageAfter(currentPage_));
      return true;
    }
    if ((vk == kVkHomeKey || vk == kVkEndKey) && !editing_) {
      GoToPage(vk == kVkHomeKey ? pub_.FirstPage() : pub_.LastPage());
      return true;
    }
  }
  if (vk == kVkTab) {
    FocusNext((modifiers & kModShift) == 0);
    return true;
  }
  if ((vk == kVkReturn || vk == kVkSpace) && focusedObject_ && focusedObject_->AsButton() &&
      !editing_) {
    ActivateButton(*focusedObject_);
    return true;
  }
  if (IsScrollKey(vk) && focusedObject_ &&
      (focusedObject_->AsArticle() || focusedObject_->AsPicture()))
    return ScrollFocusedWindow(vk);
  if (Object_Rec* button =
          FindShortcutButton(ListsOf(&pub_.MasterPage, currentPage_), vk, modifiers)) {
    ActivateButton(*button);
    return true;
  }
  // Not consumed: the key reaches the focused control, unless it stops the running scripts.
  if (vk == kVkPause || vk == kVkEscape) return StopScripts();
  return false;
}

bool PageView::ScrollFocusedWindow(int vk) {
  ObjectRuntime* runtime = TheObjectRuntimes().Find(*focusedObject_);
  const bool horizontal = vk == kVkLeftKey || vk == kVkRightKey;
  TFolvaneScrollBar* bar = nullptr;
  if (runtime) bar = horizontal ? runtime->HScrollBar.get() : runtime->VScrollBar.get();
  if (bar && !surface_.isNull() && IsOnCurrentPage(*focusedObject_)) {
    Canvas surface(surface_);
    if (bar->Key(surface, 0, 0, vk)) ShowObjectChange(*focusedObject_);
  }
  return true;  // without the bar the key does nothing
}

void PageView::ActivateButton(Object_Rec& object) {
  Button_Rec* button = object.AsButton();
  if (!button || closing_) return;
  if (button->Style == kEditField) {
    SetFocusObject(&object, true);
    return;
  }
  if (!CanPress(*button)) return;
  const bool full = Overlapped(object);
  const uint8_t remembered = button->State;
  button->State = PressedState(*button);
  Redraw(object, full);
  if (pub_.Settings.TabButtons) SetFocusObject(&object, false);
  TheServices().Waiter->WaitHandlingEvents(kActivatePressMs);
  if (closing_) return;
  button->State = ReleasedState(*button, remembered);
  Redraw(object, full);
  FinishButtonRelease(object);
}

}  // namespace folvane
