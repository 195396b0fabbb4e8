/*
 * Applies the window-free interaction rules to the current page's object lists. Hit testing,
 * shortcut lookup and the cover test walk the master list and then the page list in drawing order.
 * Focus search builds its own walk order and skips any object that a later one fully covers. The
 * button helpers work out press and release states, variable updates and binding results, which
 * the caller then applies. Only UncheckGroup and ApplyBinding change the model; the other
 * functions only read it.
 */
#include "page/interaction.h"

#include <algorithm>

#include "model/publication.h"
#include "page/render_context.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// Both edges are inclusive: an object from X1 10 to X2 20 holds both x 10 and x 20.
bool Contains(const Object_Rec& o, int x, int y) {
  return o.X1 <= x && x <= o.X2 && o.Y1 <= y && y <= o.Y2;
}

// Visits the objects of the lists in drawing order.
template <class F>
void ForEachInDrawingOrder(const PageLists& lists, F&& visit) {
  // The master list is visited first, so the page's objects come later and draw over it. A null
  // list and null object entries are skipped.
  for (const Page_Rec* list : {lists.Master, lists.Page}) {
    if (!list) continue;
    for (const std::unique_ptr<Object_Rec>& object : list->Objects)
      if (object) visit(*object);
  }
}

// first marks where the current list's objects begin, so only that part is reversed. For example,
// master [A,B] and page [C,D] give B,A,D,C when walking backward.
std::vector<Object_Rec*> WalkOrder(const PageLists& lists, bool forward) {
  // Backward: the master's objects last to first, then the page's last to first.
  std::vector<Object_Rec*> order;
  for (const Page_Rec* list : {lists.Master, lists.Page}) {
    if (!list) continue;
    const size_t first = order.size();
    for (const std::unique_ptr<Object_Rec>& object : list->Objects)
      if (object) order.push_back(object.get());
    if (!forward) std::reverse(order.begin() + static_cast<std::ptrdiff_t>(first), order.end());
  }
  return order;
}

// Every bracket is dropped wherever it stands, not only at the ends: "[a]b]" becomes "ab".
std::string WithoutBrackets(std::string_view name) {
  std::string bare;
  for (char c : name)
    if (c != '[' && c != ']') bare += c;
  return bare;
}

}  // namespace

// Skipping the master when it is the page itself keeps its objects from being visited twice. A
// null page gives two null lists.
PageLists ListsOf(const Page_Rec* master, const Page_Rec* page) {
  PageLists lists;
  lists.Page = page;
  if (page && page->ShowMaster && master != page) lists.Master = master;
  return lists;
}

// Every match overwrites the previous one, so the object drawn last, the topmost, wins.
Object_Rec* HitTest(const PageLists& lists, int x, int y) {
  Object_Rec* hit = nullptr;
  ForEachInDrawingOrder(lists, [&](Object_Rec& o) {
    if (Contains(o, x, y)) hit = &o;
  });
  return hit;
}

// An edit field is always eligible; other buttons need TabButtons. Pictures and articles need
// TabWindows and some window flag. Every other type is never eligible.
bool IsFocusKind(const Object_Rec& object, FocusSettings settings) {
  if (const Button_Rec* b = object.AsButton()) return settings.TabButtons || b->Style == kEditField;
  if (const Picture_Rec* p = object.AsPicture()) return settings.TabWindows && p->WindowFlags != 0;
  if (const Article_Rec* a = object.AsArticle()) return settings.TabWindows && a->WindowFlags != 0;
  return false;
}

// after turns true only once the object itself is passed, and only after its own test. The object
// therefore never covers itself, and only later objects count. An equal rectangle also covers. An
// object missing from the lists is never covered.
bool IsCovered(const PageLists& lists, const Object_Rec& object) {
  bool after = false, covered = false;
  ForEachInDrawingOrder(lists, [&](const Object_Rec& other) {
    if (after && object.X1 >= other.X1 && object.X2 <= other.X2 && object.Y1 >= other.Y1 &&
        object.Y2 <= other.Y2)
      covered = true;
    if (&other == &object) after = true;
  });
  return covered;
}

Object_Rec* FindNextFocus(const PageLists& lists, const Object_Rec* start, bool forward,
                          FocusSettings settings) {
  const std::vector<Object_Rec*> order = WalkOrder(lists, forward);
  // Candidates count only after from has been seen. With from null, the first eligible object in
  // the order is taken.
  auto walk = [&](const Object_Rec* from) -> Object_Rec* {
    bool passed = from == nullptr;
    for (Object_Rec* o : order) {
      if (passed && IsFocusKind(*o, settings) && !IsCovered(lists, *o)) return o;
      if (!passed && o == from) passed = true;
    }
    return nullptr;
  };
  Object_Rec* found = walk(start);
  // The second walk starts from the beginning, so it can return start itself when start is the
  // only eligible object. It also covers a start that is not in the lists.
  if (!found && start) found = walk(nullptr);  // wrap around
  return found;
}

MarkRect FocusMarkRect(const Object_Rec& object) {
  const ObjectBox box = ClampedBox(object);
  // The mark lies two pixels outside the clamped box on each side: a box from 10 to 50 gives 8 to
  // 52.
  return {box.X1 - 2, box.Y1 - 2, box.X2 + 2, box.Y2 + 2};
}

bool CanPress(const Button_Rec& button) {
  switch (button.Style) {
    case kPushButton:
    case kCheckBox:
      return true;
    case kRadioButton:
      return button.State == 0;  // a selected radio button ignores presses
    // Edit fields and unknown styles never react here.
    default:
      return false;
  }
}

uint8_t PressedState(const Button_Rec& button) {
  // Every style other than a push button gets 2, even those that CanPress rejects.
  return button.Style == kPushButton ? 1 : 2;
}

// savedState is the State before the press. A check box or radio button goes from 0 to 1 and from
// any other value to 0; a push button always goes to 0.
uint8_t ReleasedState(const Button_Rec& button, uint8_t savedState) {
  const bool toggles = button.Style == kCheckBox || button.Style == kRadioButton;
  return toggles && savedState == 0 ? 1 : 0;
}

bool PressNeedsFullRedraw(const Object_Rec& o, bool overlapped) {
  // FillPattern 1 keeps the solid fill brush. FillMode is passed to PrepareFillPattern as its
  // transparent flag, so the pattern case here is a transparent pattern.
  return (o.LineWidth > 0 && (o.FillPattern == 1 || (o.FillPattern >= 2 && o.FillMode))) ||
         overlapped;
}

bool RefreshNeedsFullRedraw(const Object_Rec& o, bool overlapped) {
  // This is the same fill test as for a press, but without requiring a frame.
  return overlapped || o.FillPattern == 1 || (o.FillPattern >= 2 && o.FillMode);
}

// Push buttons, edit fields and buttons without a VarName give an empty update. The check box
// value follows the State after release: 1 gives "Checked", anything else gives an empty string.
VariableUpdate ReleaseVariableUpdate(const Button_Rec& button) {
  VariableUpdate update;
  if (button.VarName.empty()) return update;
  if (button.Style == kCheckBox) {
    update.Name = button.VarName;
    update.Value = button.State == 1 ? "Checked" : "";
  } else if (button.Style == kRadioButton) {
    update.Name = button.VarName;
    update.Value = button.Text;
    update.UncheckGroup = true;
  }
  return update;
}

// Every page is scanned, shown or not, with the master first. The VarName comparison is exact and
// case-sensitive, unlike BindsVariable. Buttons in State 2 are left alone.
std::vector<Object_Rec*> UncheckGroup(Publication& publication, const Object_Rec* except,
                                      const std::string& varName) {
  std::vector<Object_Rec*> changed;
  auto scan = [&](Page_Rec& page) {
    for (const std::unique_ptr<Object_Rec>& object : page.Objects) {
      Button_Rec* b = object ? object->AsButton() : nullptr;
      if (!b || object.get() == except || b->VarName != varName || b->State != 1) continue;
      b->State = 0;
      changed.push_back(object.get());
    }
  };
  scan(publication.MasterPage);
  for (const std::unique_ptr<Page_Rec>& page : publication.Pages)
    if (page) scan(*page);
  return changed;
}

bool BindsVariable(const Button_Rec& button, std::string_view name) {
  // Brackets are removed only from the button's VarName, never from name.
  return !button.VarName.empty() && EqualsIgnoreCase(WithoutBrackets(button.VarName), name);
}

// A radio button becomes selected only when its Text matches the value, and is deselected only by
// an empty value; any other value leaves it as it is. A check box reports Changed even when its
// State stays the same. Any value other than "CHECKED" unchecks it.
BindingResult ApplyBinding(Button_Rec& button, std::string_view value) {
  BindingResult result;
  switch (button.Style) {
    case kRadioButton:
      if (button.State == 0 && EqualsIgnoreCase(button.Text, value)) {
        button.State = 1;
        result = {true, true};
      } else if (button.State == 1 && value.empty()) {
        button.State = 0;
        result.Changed = true;
      }
      break;
    case kCheckBox:
      button.State = EqualsIgnoreCase(value, "CHECKED") ? 1 : 0;
      result.Changed = true;
      break;
    case kEditField:
      button.Value = std::string(value);
      result.Changed = true;
      break;
    default:
      break;
  }
  return result;
}

bool NamesVariable(std::string_view text, std::string_view name) {
  // A text without '[' is rejected before both strings are uppercased. "Total: [price]" with name
  // "Price" finds "[PRICE]".
  if (text.find('[') == std::string_view::npos) return false;
  return UpperAnsi(text).find("[" + UpperAnsi(name) + "]") != std::string::npos;
}

// A shortcut of 0 means none. The modifiers must match exactly: 0x4041 matches key 0x41 with
// modifiers 4, but not with 5.
bool ShortcutMatches(uint16_t shortcut, int virtualKey, int modifiers) {
  if (shortcut == 0 || (shortcut & 0xFF) != virtualKey) return false;
  int required = 0;
  if (shortcut & kShortcutShift) required |= kModShift;
  if (shortcut & kShortcutAlt) required |= kModAlt;
  if (shortcut & kShortcutCtrl) required |= kModCtrl;
  return required == modifiers;
}

Object_Rec* FindShortcutButton(const PageLists& lists, int virtualKey, int modifiers) {
  Object_Rec* found = nullptr;
  ForEachInDrawingOrder(lists, [&](Object_Rec& o) {
    const Button_Rec* b = o.AsButton();
    // !found keeps the first match; later objects are still visited but ignored.
    if (!found && b && ShortcutMatches(b->Key, virtualKey, modifiers)) found = &o;
  });
  return found;
}

// s is the line width, with a negative width taken as 0. The control is inset by the frame plus
// one pixel on each side. With X1 10, X2 110 and s 2, Left is 13 and Width is 94.
EditPlacement PlaceEditControl(const Object_Rec& field, bool multiLine, int lineHeight) {
  // 64-bit sums: coordinates come from the publication file unchecked.
  const int64_t s = std::max<int32_t>(field.LineWidth, 0);
  const int64_t x1 = field.X1, y1 = field.Y1, x2 = field.X2, y2 = field.Y2;
  auto clamp = [](int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, -(int64_t{1} << 24), int64_t{1} << 24));
  };
  EditPlacement p;
  p.Left = clamp(x1 + s + 1);
  p.Width = clamp(std::max<int64_t>(x2 - x1 - 2 * s - 2, 0));
  if (multiLine) {
    p.Top = clamp(y1 + s + 1);
    p.Height = clamp(std::max<int64_t>(y2 - y1 - 2 * s - 2, 0));
  } else {
    // Integer division truncating towards zero, as the classic div.
    p.Top = clamp(y1 + s + (y2 - y1 - 2 * s) / 2 - lineHeight / 2);
    // The height is lineHeight as given, not clamped.
    p.Height = lineHeight;
  }
  return p;
}

}  // namespace folvane
