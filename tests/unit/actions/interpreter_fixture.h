// A publication of three pages, pages without a window, recording services and an interpreter
// bound to them.
#pragma once

#include <string>
#include <vector>

#include "actions/interpreter.h"
#include "actions/page_control.h"
#include "actions/variables.h"
#include "model/publication.h"
#include "platform/services.h"

namespace folvane {

// Records every dialog as "title" and the nesting depth it was shown at.
class RecordingUi : public NullUiService {
 public:
  int ShowQueryDialog(const std::string& title, const std::string& message,
                      const std::string& buttons, const char* kind) override {
    shown.push_back(title + "@" + std::to_string(interpreter->ScriptDepth()));
    return NullUiService::ShowQueryDialog(title, message, buttons, kind);
  }
  Interpreter* interpreter = nullptr;
  std::vector<std::string> shown;
};

class InterpreterTest : public ::testing::Test {
 protected:
  InterpreterTest()
      : services({.Ui = &ui, .Screen = &screen, .Waiter = &waiter, .System = &system}),
        pages(pub),
        interp(pages, vars) {
    ui.interpreter = &interp;
    pages.onClose = [this] { interp.ClearScriptState(); };  // closing ends the scripts
    pub.Settings.Language[L_OK] = "OK";
    pub.Settings.Language[L_YES] = "Yes";
    pub.Settings.Language[L_NO] = "No";
    pub.Settings.Language[L_ERRORTITLE] = "Error";
    p1 = pub.CreatePage("P1");
    p2 = pub.CreatePage("P2");
    p3 = pub.CreatePage("P3");
    pages.current = p1;
  }

  void Run(const std::string& script) { interp.RunActionScript(script); }

  // The titles of the dialogs shown, joined by ','.
  std::string Titles() const {
    std::string out;
    for (const auto& d : ui.dialogs) out += (out.empty() ? "" : ",") + d.title;
    return out;
  }
  // The message of the last error dialog, or "".
  std::string LastError() const {
    for (auto it = ui.dialogs.rbegin(); it != ui.dialogs.rend(); ++it)
      if (it->kind == "error") return it->message;
    return "";
  }

  RecordingUi ui;
  NullScreen screen;
  NullWaiter waiter;
  NullSystem system;
  ScopedServices services;
  Publication pub;
  StillPages pages;
  VariableStore vars;
  Interpreter interp;
  Page_Rec *p1, *p2, *p3;
};

}  // namespace folvane
