// Hit testing, focus order, button states, bindings and radio groups over small page models.
#include <gtest/gtest.h>

#include "model/publication.h"
#include "page/interaction.h"

namespace folvane {
namespace {

// Adds an object with the given type and box, with an empty data record for buttons, pictures and
// articles and no Data for other types. The reference stays valid as more objects are added, since
// each object lives in its own unique_ptr.
Object_Rec& Add(Page_Rec& page, uint8_t type, int x1, int y1, int x2, int y2) {
  auto object = std::make_unique<Object_Rec>();
  object->Type = type;
  object->X1 = x1, object->Y1 = y1, object->X2 = x2, object->Y2 = y2;
  switch (type) {
    case kTypeButton:
      object->Data = std::make_unique<Button_Rec>();
      break;
    case kTypePicture:
      object->Data = std::make_unique<Picture_Rec>();
      break;
    case kTypeArticle:
      object->Data = std::make_unique<Article_Rec>();
      break;
    default:
      break;
  }
  page.Objects.push_back(std::move(object));
  return *page.Objects.back();
}

Object_Rec& AddButton(Page_Rec& page, uint8_t style, int x1, int y1, int x2, int y2) {
  Object_Rec& o = Add(page, kTypeButton, x1, y1, x2, y2);
  o.AsButton()->Style = style;
  return o;
}

// HitTest counts the box edges, returns the last object in list order with page objects after the
// master's, and ignores the master when ShowMaster is false.
TEST(HitTest, EdgesCountAndTheLastHitWinsWithThePageOverTheMaster) {
  Page_Rec master, page;
  page.ShowMaster = true;
  Object_Rec& back = Add(master, kTypeRectangle, 0, 0, 100, 100);
  Object_Rec& button = AddButton(master, kPushButton, 10, 10, 50, 30);
  Object_Rec& shape = Add(page, kTypeEllipse, 40, 20, 60, 40);
  const PageLists lists = ListsOf(&master, &page);
  EXPECT_EQ(HitTest(lists, 10, 10), &button);  // top-left corner
  EXPECT_EQ(HitTest(lists, 39, 30), &button);  // bottom edge
  EXPECT_EQ(HitTest(lists, 50, 30), &shape);   // a shape over the button hides it
  // Hits use the bounding box: this corner lies outside the ellipse's curve but still counts.
  EXPECT_EQ(HitTest(lists, 60, 40), &shape);   // bottom-right corner
  // One pixel past both the ellipse and the button, only the master's background rectangle is
  // left.
  EXPECT_EQ(HitTest(lists, 61, 41), &back);
  EXPECT_EQ(HitTest(lists, 101, 50), nullptr);
  page.ShowMaster = false;
  EXPECT_EQ(HitTest(ListsOf(&master, &page), 20, 20), nullptr);
}

// A master button, a page button, a check box hidden by a rectangle, an edit field and a picture
// with WindowFlags 0x10; the pointers refer to objects owned by master and page.
struct FocusPage {
  Page_Rec master, page;
  Object_Rec* masterButton;
  Object_Rec* first;
  Object_Rec* covered;
  Object_Rec* edit;
  Object_Rec* picture;
  FocusPage() {
    page.ShowMaster = true;
    masterButton = &AddButton(master, kPushButton, 0, 200, 50, 220);
    first = &AddButton(page, kPushButton, 10, 10, 50, 30);
    covered = &AddButton(page, kCheckBox, 10, 50, 50, 70);
    // Added after the check box with an equal box, it covers it, so focus never stops on the box.
    Add(page, kTypeRectangle, 10, 50, 50, 70);  // the same rectangle covers it
    edit = &AddButton(page, kEditField, 10, 90, 150, 110);
    picture = &Add(page, kTypePicture, 200, 10, 300, 100);
    picture->AsPicture()->WindowFlags = 0x10;
  }
  PageLists Lists() const { return ListsOf(&master, &page); }
};

TEST(FocusNext, WalksTheMasterThenThePageSkippingCoveredObjectsAndWraps) {
  FocusPage f;
  const FocusSettings all{true, true};
  const PageLists lists = f.Lists();
  EXPECT_EQ(FindNextFocus(lists, nullptr, true, all), f.masterButton);
  EXPECT_EQ(FindNextFocus(lists, f.masterButton, true, all), f.first);
  EXPECT_EQ(FindNextFocus(lists, f.first, true, all), f.edit);  // the covered box is skipped
  EXPECT_EQ(FindNextFocus(lists, f.edit, true, all), f.picture);
  EXPECT_EQ(FindNextFocus(lists, f.picture, true, all), f.masterButton);  // wrap-around
  // Backward: the master's objects last to first, then the page's last to first.
  EXPECT_EQ(FindNextFocus(lists, nullptr, false, all), f.masterButton);
  // From the master's only stop, backward moves on to the page's last stop, the picture.
  EXPECT_EQ(FindNextFocus(lists, f.masterButton, false, all), f.picture);
  EXPECT_EQ(FindNextFocus(lists, f.edit, false, all), f.first);
  EXPECT_EQ(FindNextFocus(lists, f.first, false, all), f.masterButton);
}

TEST(FocusNext, SettingsChooseTheKinds) {
  FocusPage f;
  const PageLists lists = f.Lists();
  // Without TabButtons only edit fields of the buttons are reached.
  EXPECT_EQ(FindNextFocus(lists, nullptr, true, {false, false}), f.edit);
  // With a single stop, the search comes back to the object it started from.
  EXPECT_EQ(FindNextFocus(lists, f.edit, true, {false, false}), f.edit);  // the only stop
  EXPECT_EQ(FindNextFocus(lists, f.edit, true, {false, true}), f.picture);
  f.picture->AsPicture()->WindowFlags = 0;  // a picture without bars is never a stop
  EXPECT_EQ(FindNextFocus(lists, f.edit, true, {false, true}), f.edit);
  f.page.Objects.erase(f.page.Objects.begin() + 3);  // the edit field
  // Before the erase the page held first, covered, rectangle, edit, picture; with no stop left the
  // search gives nullptr.
  EXPECT_EQ(FindNextFocus(lists, nullptr, true, {false, true}), nullptr);
}

TEST(FocusNext, AMasterObjectIsCoveredByThePage) {
  FocusPage f;
  Add(f.page, kTypeRectangle, 0, 190, 60, 230);
  // The page rectangle (0,190)-(60,230) encloses the master button (0,200)-(50,220), so the page
  // object hides it.
  EXPECT_TRUE(IsCovered(f.Lists(), *f.masterButton));
  EXPECT_FALSE(IsCovered(f.Lists(), *f.first));
}

// Pressing gives 1 for a push button and 2 for the other styles; release returns a push button to
// 0 and turns the saved state of a check box or radio button over, 0 to 1 and 1 to 0. A selected
// radio button and an edit field cannot be pressed.
TEST(ButtonStates, PressAndRelease) {
  struct Case {
    uint8_t style, state, saved;
    bool canPress;
    uint8_t pressed, released;
  };
  const Case cases[] = {
      {kPushButton, 0, 0, true, 1, 0},   {kCheckBox, 0, 0, true, 2, 1},
      {kCheckBox, 1, 1, true, 2, 0},     {kRadioButton, 0, 0, true, 2, 1},
      {kRadioButton, 1, 1, false, 2, 0}, {kEditField, 0, 0, false, 2, 0},
  };
  for (const Case& c : cases) {
    Button_Rec b;
    b.Style = c.style;
    b.State = c.state;
    SCOPED_TRACE(testing::Message() << "style " << int(c.style) << " state " << int(c.state));
    EXPECT_EQ(CanPress(b), c.canPress);
    EXPECT_EQ(PressedState(b), c.pressed);
    EXPECT_EQ(ReleasedState(b, c.saved), c.released);
  }
}

// A default object redraws fully on press only when the flag is true. FillPattern 1 alone makes a
// refresh redraw fully but a press only once LineWidth is 1 too; pattern 5 clears both, and
// FillMode true sets both again.
TEST(ButtonStates, FullRedrawRules) {
  Object_Rec o;
  EXPECT_FALSE(PressNeedsFullRedraw(o, false));
  EXPECT_TRUE(PressNeedsFullRedraw(o, true));
  o.FillPattern = 1;
  EXPECT_FALSE(PressNeedsFullRedraw(o, false));  // a press needs a frame as well
  EXPECT_TRUE(RefreshNeedsFullRedraw(o, false));
  o.LineWidth = 1;
  EXPECT_TRUE(PressNeedsFullRedraw(o, false));
  o.FillPattern = 5;
  EXPECT_FALSE(PressNeedsFullRedraw(o, false));
  EXPECT_FALSE(RefreshNeedsFullRedraw(o, false));
  o.FillMode = true;
  EXPECT_TRUE(PressNeedsFullRedraw(o, false));
  EXPECT_TRUE(RefreshNeedsFullRedraw(o, false));
}

// A check box gives "Checked" or "" by its state, a radio button its Text plus a request to
// uncheck the group; a push button or an empty VarName gives no name.
TEST(ButtonStates, ReleaseSetsTheBoundVariable) {
  Button_Rec b;
  b.VarName = "Opt";
  b.Text = "Blue";
  b.Style = kCheckBox;
  b.State = 1;
  EXPECT_EQ(ReleaseVariableUpdate(b).Value, "Checked");
  b.State = 0;
  EXPECT_EQ(ReleaseVariableUpdate(b).Value, "");
  EXPECT_EQ(ReleaseVariableUpdate(b).Name, "Opt");
  b.Style = kRadioButton;
  EXPECT_EQ(ReleaseVariableUpdate(b).Value, "Blue");
  EXPECT_TRUE(ReleaseVariableUpdate(b).UncheckGroup);
  b.Style = kPushButton;
  EXPECT_EQ(ReleaseVariableUpdate(b).Name, "");
  b.Style = kCheckBox;
  b.VarName.clear();
  EXPECT_EQ(ReleaseVariableUpdate(b).Name, "");
}

// Brackets around VarName are dropped and case ignored, but the whole name must match; an empty
// VarName binds nothing, not even "".
TEST(Bindings, NamesCompareWithoutBracketsAndCase) {
  Button_Rec b;
  b.VarName = "[Colour]";
  EXPECT_TRUE(BindsVariable(b, "COLOUR"));
  EXPECT_TRUE(BindsVariable(b, "colour"));
  EXPECT_FALSE(BindsVariable(b, "Colours"));
  b.VarName.clear();
  EXPECT_FALSE(BindsVariable(b, ""));
}

// A radio button is selected when the value equals its Text in any case and deselected by an empty
// value; another value leaves a selected one to its group. A check box turns on only for "checked"
// in any case, and "yes" or "" turn it off.
TEST(Bindings, ValuesChangeStates) {
  struct Case {
    uint8_t style, state;
    const char* text;
    const char* value;
    uint8_t newState;
    bool changed, uncheck;
  };
  const Case cases[] = {
      {kRadioButton, 0, "Red", "RED", 1, true, true},  // selected by its text, any case
      {kRadioButton, 0, "Red", "Blue", 0, false, false},
      {kRadioButton, 1, "Red", "", 0, true, false},       // an empty value deselects
      {kRadioButton, 1, "Red", "Blue", 1, false, false},  // another value: the group does it
      {kCheckBox, 0, "", "checked", 1, true, false},
      {kCheckBox, 0, "", "CHECKED", 1, true, false},
      {kCheckBox, 1, "", "yes", 0, true, false},
      {kCheckBox, 1, "", "", 0, true, false},
      {kPushButton, 0, "", "x", 0, false, false},
  };
  for (const Case& c : cases) {
    Button_Rec b;
    b.Style = c.style;
    b.State = c.state;
    b.Text = c.text;
    SCOPED_TRACE(testing::Message() << int(c.style) << " " << c.value);
    const BindingResult r = ApplyBinding(b, c.value);
    EXPECT_EQ(b.State, c.newState);
    EXPECT_EQ(r.Changed, c.changed);
    EXPECT_EQ(r.UncheckGroup, c.uncheck);
  }
  Button_Rec edit;
  edit.Style = kEditField;
  EXPECT_TRUE(ApplyBinding(edit, "Ann").Changed);
  EXPECT_EQ(edit.Value, "Ann");
}

TEST(Bindings, TextsNamingTheVariable) {
  // Only a bracketed name counts, in any case; [names] and a bare word do not.
  EXPECT_TRUE(NamesVariable("Hello [name]!", "NAME"));
  EXPECT_FALSE(NamesVariable("Hello [names]", "NAME"));
  EXPECT_FALSE(NamesVariable("Hello name", "NAME"));
}

// UncheckGroup visits the master page and every page, clears State on other radio buttons whose
// VarName is the same string, and returns them master first, then in page order; the chosen one
// stays set.
TEST(UncheckGroup, SpansEveryPageWithTheSameVariableName) {
  Publication pub;
  Object_Rec& onMaster = AddButton(pub.MasterPage, kRadioButton, 0, 0, 10, 10);
  pub.Pages.push_back(std::make_unique<Page_Rec>());
  pub.Pages.push_back(std::make_unique<Page_Rec>());
  Object_Rec& chosen = AddButton(*pub.Pages[0], kRadioButton, 0, 0, 10, 10);
  Object_Rec& other = AddButton(*pub.Pages[1], kRadioButton, 0, 0, 10, 10);
  Object_Rec& otherCase = AddButton(*pub.Pages[1], kRadioButton, 0, 20, 10, 30);
  for (Object_Rec* o : {&onMaster, &chosen, &other}) o->AsButton()->VarName = "Colour";
  otherCase.AsButton()->VarName = "COLOUR";  // a different name: the same string is needed
  for (Object_Rec* o : {&onMaster, &chosen, &other, &otherCase}) o->AsButton()->State = 1;

  const std::vector<Object_Rec*> changed = UncheckGroup(pub, &chosen, "Colour");
  EXPECT_EQ(changed, (std::vector<Object_Rec*>{&onMaster, &other}));
  EXPECT_EQ(onMaster.AsButton()->State, 0);
  EXPECT_EQ(chosen.AsButton()->State, 1);
  EXPECT_EQ(other.AsButton()->State, 0);
  EXPECT_EQ(otherCase.AsButton()->State, 1);
}

// A shortcut fires only for its key with exactly the modifiers paired with it here; an extra or
// missing modifier or another key fails, and a zero shortcut does not match key 0.
TEST(Shortcuts, ExactlyTheModifiersOfTheValue) {
  struct Case {
    uint16_t shortcut;
    int vk, modifiers;
    bool fires;
  };
  const Case cases[] = {
      {0x4041, 0x41, kModCtrl, true},
      {0x4041, 0x41, 0, false},
      {0x4041, 0x41, kModCtrl | kModShift, false},
      {0x4041, 0x42, kModCtrl, false},
      {0x0070, 0x70, 0, true},  // F1
      {0xA041, 0x41, kModAlt | kModShift, true},
      {0xA041, 0x41, kModAlt, false},
      {0x0000, 0x00, 0, false},  // no shortcut
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShortcutMatches(c.shortcut, c.vk, c.modifiers), c.fires)
        << std::hex << c.shortcut << " " << c.vk << " " << c.modifiers;
}

// With the master shown its button is found first, though both share the key; with it hidden the
// page's button is found, and without Ctrl neither is.
TEST(Shortcuts, TheFirstButtonWinsTheMasterFirst) {
  Page_Rec master, page;
  page.ShowMaster = true;
  Object_Rec& a = AddButton(page, kPushButton, 0, 0, 1, 1);
  Object_Rec& b = AddButton(master, kPushButton, 0, 0, 1, 1);
  a.AsButton()->Key = b.AsButton()->Key = 0x4041;
  EXPECT_EQ(FindShortcutButton(ListsOf(&master, &page), 0x41, kModCtrl), &b);
  page.ShowMaster = false;
  EXPECT_EQ(FindShortcutButton(ListsOf(&master, &page), 0x41, kModCtrl), &a);
  EXPECT_EQ(FindShortcutButton(ListsOf(&master, &page), 0x41, 0), nullptr);
}

// The control is inset by LineWidth + 1 on each side: left 10 + 3 = 13, width 100 - 6 = 94.
// Multi-line insets top and height too (23, 34); single-line takes the given height and centres it
// inside the frame, 20 + 2 + 36 / 2 - 15 / 2 = 33.
TEST(EditPlacement, InsideTheFrameCentredWhenSingleLine) {
  Object_Rec field;
  field.X1 = 10, field.Y1 = 20, field.X2 = 110, field.Y2 = 60;
  field.LineWidth = 2;
  const EditPlacement multi = PlaceEditControl(field, true, 16);
  EXPECT_EQ(multi.Left, 13);
  EXPECT_EQ(multi.Top, 23);
  EXPECT_EQ(multi.Width, 94);
  EXPECT_EQ(multi.Height, 34);
  const EditPlacement single = PlaceEditControl(field, false, 15);
  EXPECT_EQ(single.Left, 13);
  EXPECT_EQ(single.Width, 94);
  EXPECT_EQ(single.Top, 20 + 2 + 18 - 7);
  EXPECT_EQ(single.Height, 15);
  field.X2 = 5;  // a field narrower than its frame gets no width
  // X2 - X1 is -5, less the 6-pixel inset, and the width comes out as 0 rather than negative.
  EXPECT_EQ(PlaceEditControl(field, true, 15).Width, 0);
}

}  // namespace
}  // namespace folvane
