// A publication of three pages, a host without a window and an interpreter bound to both.
#pragma once

#include <string>
#include <vector>

#include "actions/interpreter.h"
#include "actions/null_script_host.h"
#include "actions/variables.h"
#include "model/publication.h"

namespace folvane {

// Records every dialog as "title" and the nesting depth it was shown at.
class RecordingHost : public NullScriptHost {
 public:
  explicit RecordingHost(Publication& pub) : NullScriptHost(pub) {}
  int ShowQueryDialog(const std::string& title, const std::string& message,
                      const std::string& buttons, const char* kind) override {
    shown.push_back(title + "@" + std::to_string(interpreter->ScriptDepth()));
    return NullScriptHost::ShowQueryDialog(title, message, buttons, kind);
  }
  std::vector<std::string> shown;
};

class InterpreterTest : public ::testing::Test {
 protected:
  InterpreterTest() : host(pub), interp(host, vars) {
    host.interpreter = &interp;
    pub.Settings.Language[L_OK] = "OK";
    pub.Settings.Language[L_YES] = "Yes";
    pub.Settings.Language[L_NO] = "No";
    pub.Settings.Language[L_ERRORTITLE] = "Error";
    p1 = pub.CreatePage("P1");
    p2 = pub.CreatePage("P2");
    p3 = pub.CreatePage("P3");
    host.current = p1;
  }

  void Run(const std::string& script) { interp.RunActionScript(script); }

  // The titles of the dialogs shown, joined by ','.
  std::string Titles() const {
    std::string out;
    for (const auto& d : host.dialogs) out += (out.empty() ? "" : ",") + d.title;
    return out;
  }
  // The message of the last error dialog, or "".
  std::string LastError() const {
    for (auto it = host.dialogs.rbegin(); it != host.dialogs.rend(); ++it)
      if (it->kind == "error") return it->message;
    return "";
  }

  Publication pub;
  RecordingHost host;
  VariableStore vars;
  Interpreter interp;
  Page_Rec *p1, *p2, *p3;
};

}  // namespace folvane
