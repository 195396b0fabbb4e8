// One command being carried out: what its handler gets from the interpreter.
#pragma once

#include <string>

#include "actions/interpreter.h"
#include "actions/script_text.h"

namespace folvane {

class PageControl;

struct CommandCall {
  Interpreter& Interp;
  TActionScriptRec& Rec;
  const QuotedArgs& Args;  // substituted, as many as the command takes
  int Command;             // the table index

  // Argument n, from 1.
  const std::string& Arg(int n) const { return Args.arg[n - 1]; }
  PageControl& Pages() const { return Interp.Pages(); }
  void SetResult(const std::string& name, const std::string& value) const {
    Interp.SetResult(name, value);
  }
  void Error(const std::string& message) const { Interp.ScriptError(message); }
};

}  // namespace folvane
