// Floating windows and Find: the commands hand their arguments to the window service.
#include "actions/command_call.h"
#include "actions/command_handlers.h"
#include "platform/services.h"

namespace folvane {

void CmdTextWindow(const CommandCall& call) {
  TextWindowRequest request;
  request.title = call.Arg(1);
  request.x = ScriptToInt(call.Arg(2));
  request.y = ScriptToInt(call.Arg(3));
  request.width = ScriptToInt(call.Arg(4));
  request.height = ScriptToInt(call.Arg(5));
  request.file = call.Arg(6);
  request.wrap = TrimUpper(call.Arg(7)) == "WORDWRAP";
  TheServices().Windows->OpenTextWindow(request);
}

void CmdImageWindow(const CommandCall& call) {
  TheServices().Windows->OpenImageWindow(call.Arg(1), ScriptToInt(call.Arg(2)),
                                         ScriptToInt(call.Arg(3)), call.Arg(4));
}

// "FIND" closes the Find dialog only, a name the windows of that file, nothing at all of them.
void CmdCloseWindow(const CommandCall& call) {
  WindowService& windows = *TheServices().Windows;
  const std::string name = TrimUpper(call.Arg(1));
  if (name == "FIND") {
    windows.CloseFind();
  } else if (call.Arg(1).empty()) {
    windows.CloseAllWindows();
    windows.CloseFind();
  } else {
    windows.CloseWindowsOf(call.Arg(1));
  }
}

void CmdFind(const CommandCall& call) {
  TheServices().Windows->ShowFind(call.Arg(1));
}

}  // namespace folvane
