// The keyboard: the main window's key rules (closing, page keys, Tab, activation, scroll keys,
// shortcuts, stopping scripts) and the keyboard's press of a button.
#include "actions/interpreter.h"
#include "actions/script_host.h"
#include "app/main_form.h"
#include "page/interaction.h"
#include "page/object_runtime.h"
#include "page/virtual_keys.h"
#include "platform/canvas.h"
#include "platform/qt/qt_keys.h"
#include "platform/services.h"

namespace folvane {

namespace {

// How long, in milliseconds, a button activated from the keyboard shows as pressed.
constexpr int kActivatePressMs = 150;

// The keypad flag is left out; HandleKey passes it to the key mapping instead.
int ModifierSet(Qt::KeyboardModifiers modifiers) {
  int set = 0;
  if (modifiers & Qt::ShiftModifier) set |= kModShift;
  if (modifiers & Qt::AltModifier) set |= kModAlt;
  if (modifiers & Qt::ControlModifier) set |= kModCtrl;
  return set;
}

// Relies on these keys' codes forming one run from kVkPrior to kVkDownKey.
bool IsScrollKey(int vk) {
  return vk >= kVkPrior && vk <= kVkDownKey;  // Page Up, Page Down, End, Home and the arrows
}

}  // namespace

bool TMainForm::HandleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const int vk = VirtualKeyFromQtKey(qtKey, modifiers & Qt::KeypadModifier);
  return ApplyKeyRules(vk, ModifierSet(modifiers));
}

// The rules are tried in order, and the first that applies consumes the key, so Escape closes the
// window only when allowed and otherwise falls through to stopping scripts.
bool TMainForm::ApplyKeyRules(int vk, int modifiers) {
  const PublicationSettings& s = Pub.Settings;
  // A key with no virtual key (0) is not consumed.
  if (vk == 0) return false;
  if (vk == kVkEscape && (s.AllowESC || RunMode != 0)) {
    close();
    return true;
  }
  if (CurrentPage && !Pub.Pages.empty() && s.AllowPageUpDn) {
    // A linear search for the current page's index: with five pages and the third current it stops
    // at 2, so Page Up asks for 1 and Page Down for 3.
    int64_t current = 0;
    while (current < static_cast<int64_t>(Pub.Pages.size()) &&
           Pub.Pages[static_cast<size_t>(current)].get() != CurrentPage)
      ++current;
    // Consumed even when there is no page to go to.
    if (vk == kVkPrior || vk == kVkNext) {
      GoToPageIndex(vk == kVkPrior ? current - 1 : current + 1);
      return true;
    }
    // While an edit control is open, Home and End stay with it; Page Up and Page Down do not.
    if ((vk == kVkHomeKey || vk == kVkEndKey) && !Editing) {
      GoToPageIndex(vk == kVkHomeKey ? 0 : static_cast<int64_t>(Pub.Pages.size()) - 1);
      return true;
    }
  }
  if (vk == kVkTab) {
    FocusNext((modifiers & kModShift) == 0);
    return true;
  }
  if ((vk == kVkReturn || vk == kVkSpace) && FocusedObject && FocusedObject->AsButton() &&
      !Editing) {
    ActivateButton(*FocusedObject);
    return true;
  }
  // Page Up and Page Down reach this only when the page rule above did not apply.
  if (IsScrollKey(vk) && FocusedObject &&
      (FocusedObject->AsArticle() || FocusedObject->AsPicture()))
    return ScrollFocusedWindow(vk);
  if (Object_Rec* button =
          FindShortcutButton(ListsOf(&Pub.MasterPage, CurrentPage), vk, modifiers)) {
    ActivateButton(*button);
    return true;
  }
  // Not consumed: the key reaches the focused control, unless it stops the running scripts.
  if (vk == kVkPause || vk == kVkEscape) return StopScripts();
  return false;
}

// An index past either end is ignored, so Page Up on the first page does nothing yet is still
// consumed.
void TMainForm::GoToPageIndex(int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(Pub.Pages.size())) return;
  InstalledScriptHost().GoToPage(Pub.Pages[static_cast<size_t>(index)].get());
}

bool TMainForm::ScrollFocusedWindow(int vk) {
  ObjectRuntime* runtime = TheObjectRuntimes().Find(*FocusedObject);
  // Left and right use the horizontal bar; every other scroll key uses the vertical one.
  const bool horizontal = vk == kVkLeftKey || vk == kVkRightKey;
  TFolvaneScrollBar* bar = nullptr;
  if (runtime) bar = horizontal ? runtime->HScrollBar.get() : runtime->VScrollBar.get();
  if (bar && !BackBuffer.isNull() && IsOnCurrentPage(*FocusedObject)) {
    Canvas surface(BackBuffer);
    if (bar->Key(surface, 0, 0, vk)) ShowObjectChange(*FocusedObject);
  }
  return true;  // without the bar the key does nothing
}

// Edit fields take focus with the edit control. Other buttons show as pressed for kActivatePressMs
// while events are handled, then are released and finished through the same FinishButtonRelease as
// a mouse release.
void TMainForm::ActivateButton(Object_Rec& object) {
  Button_Rec* button = object.AsButton();
  if (!button || Closing) return;
  if (button->Style == kEditField) {
    SetFocusObject(&object, true);
    return;
  }
  if (!CanPress(*button)) return;
  const bool full = Overlapped(object);
  // The state before the press, which ReleasedState needs.
  const uint8_t remembered = button->State;
  button->State = PressedState(*button);
  Redraw(object, full);
  if (Pub.Settings.TabButtons) SetFocusObject(&object, false);
  TheServices().Waiter->WaitHandlingEvents(kActivatePressMs);
  // Events handled during the wait may close the window; the release is then skipped.
  if (Closing) return;
  button->State = ReleasedState(*button, remembered);
  Redraw(object, full);
  FinishButtonRelease(object);
}

}  // namespace folvane
