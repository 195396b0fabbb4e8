// The rules of object interaction that need no window: hit testing, keyboard focus order, button
// state changes on press and release, variable bindings and radio groups. The main window applies
// them to the mouse, the keyboard and the variables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

namespace folvane {

class Publication;

// The object lists of the current page in drawing order: the master page's objects when the page
// shows them, then the page's own objects.
struct PageLists {
  const Page_Rec* Master = nullptr;  // null when the page does not show the master
  const Page_Rec* Page = nullptr;
};
PageLists ListsOf(const Page_Rec* master, const Page_Rec* page);

// The last object whose rectangle holds the page point (both edges included); a hit in the
// page's list replaces one in the master list. Null when nothing is hit.
Object_Rec* HitTest(const PageLists& lists, int x, int y);

struct FocusSettings {
  bool TabButtons = false;
  bool TabWindows = false;
};

// Whether Tab may stop at the object (its kind and settings); covering is checked apart.
bool IsFocusKind(const Object_Rec& object, FocusSettings settings);
// Whether an object later in drawing order contains the object's rectangle completely.
bool IsCovered(const PageLists& lists, const Object_Rec& object);
// The object Tab (forward) or Shift+Tab moves the focus to from start (null: from before the
// first), wrapping around once; null when no object is eligible.
Object_Rec* FindNextFocus(const PageLists& lists, const Object_Rec* start, bool forward,
                          FocusSettings settings);

// The focus mark's rectangle around an object (page coordinates).
struct MarkRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
MarkRect FocusMarkRect(const Object_Rec& object);

// Buttons pressed with the mouse or the keyboard.
// Whether a button in its current state reacts to a press (an edit field is handled apart).
bool CanPress(const Button_Rec& button);
// The State a button shows while pressed: 1 for a push button, 2 for the others.
uint8_t PressedState(const Button_Rec& button);
// The State after the release (or the keyboard's press): a push button returns up, a check box
// toggles, a radio button becomes selected.
uint8_t ReleasedState(const Button_Rec& button, uint8_t savedState);
// Whether a press must repaint every layer of the button's rectangle: a framed button with a
// solid or filled pattern fill, or one something else overlaps.
bool PressNeedsFullRedraw(const Object_Rec& object, bool overlapped);
// Whether a variable-driven redraw of the object must repaint every layer.
bool RefreshNeedsFullRedraw(const Object_Rec& object, bool overlapped);

// The variable setting a released check box or radio button makes; empty name: none.
struct VariableUpdate {
  std::string Name;
  std::string Value;
  bool UncheckGroup = false;  // a radio button: deselect the rest of its group
};
VariableUpdate ReleaseVariableUpdate(const Button_Rec& button);

// Every button of the publication but except with exactly this VarName and State 1 gets State 0;
// returns the buttons changed.
std::vector<Object_Rec*> UncheckGroup(Publication& publication, const Object_Rec* except,
                                      const std::string& varName);

// Whether a button's VarName, brackets removed, names the variable (letter case ignored).
bool BindsVariable(const Button_Rec& button, std::string_view name);
// Applies a variable's new value to a button bound to it. changed: the button must be redrawn;
// uncheckGroup: a radio button became selected and the rest of its group must be deselected.
struct BindingResult {
  bool Changed = false;
  bool UncheckGroup = false;
};
BindingResult ApplyBinding(Button_Rec& button, std::string_view value);
// Whether a text holds the reference "[name]" (letter case ignored).
bool NamesVariable(std::string_view text, std::string_view name);

// Keys. Modifier sets as shortcuts compare them: Shift 1, Alt 2, Ctrl 4.
constexpr int kModShift = 1, kModAlt = 2, kModCtrl = 4;
// Shortcut values: the low byte is the virtual key; these bits name the modifiers to hold.
constexpr uint16_t kShortcutShift = 0x2000, kShortcutCtrl = 0x4000, kShortcutAlt = 0x8000;
bool ShortcutMatches(uint16_t shortcut, int virtualKey, int modifiers);
// The first button with this shortcut, the master page's objects first; null when none.
Object_Rec* FindShortcutButton(const PageLists& lists, int virtualKey, int modifiers);

// Where the edit control lies over an edit field, relative to the page's top-left corner.
struct EditPlacement {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};
// lineHeight: the height of "M" in the field's font.
EditPlacement PlaceEditControl(const Object_Rec& field, bool multiLine, int lineHeight);

}  // namespace folvane
