/*
 * Resets the run-time state of every button, first on the master page and then on each page in
 * list order. It reports the variables that bound buttons start with through setVar, so the caller
 * can seed its own variables.
 */
#include "model/publication.h"

namespace folvane {

namespace {

void InitPageStates(Page_Rec& page,
                    const std::function<void(const std::string&, const std::string&)>& setVar) {
  for (const std::unique_ptr<Object_Rec>& object : page.Objects) {
    Button_Rec* b = object->AsButton();
    if (!b) continue;
    // A button without a variable name is bound to nothing.
    bool bound = !b->VarName.empty() && setVar;
    switch (b->Style) {
      case kEditField:
        // An edit field starts with its Text as its Value, and a bound variable gets the same
        // text.
        b->Value = b->Text;
        // An empty setVar also leaves buttons unbound, while their own Value and State are still
        // set.
        if (bound) setVar(b->VarName, b->Text);
        break;
      case kCheckBox:
        b->State = b->InitState;
        // Only InitState 1 writes the variable; any other state sets State and leaves the variable
        // alone.
        if (b->InitState == 1 && bound) setVar(b->VarName, "Checked");
        break;
      case kRadioButton:
        b->State = b->InitState;
        // A selected radio button gives its variable the button's Text instead of "Checked".
        if (b->InitState == 1 && bound) setVar(b->VarName, b->Text);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void InitObjectStates(Publication& publication,
                      const std::function<void(const std::string&, const std::string&)>& setVar) {
  InitPageStates(publication.MasterPage, setVar);
  for (const std::unique_ptr<Page_Rec>& page : publication.Pages) InitPageStates(*page, setVar);
}

}  // namespace folvane
