// The message dialog, popup menus, leaving the publication and the text font setting.
#include <algorithm>
#include <limits>

#include "actions/command_call.h"
#include "actions/command_handlers.h"
#include "actions/page_control.h"
#include "model/publication.h"
#include "platform/services.h"

namespace folvane {

namespace {

// The popup menu at page position (x, y), -1 meaning the centre of the page area: the number of
// the item chosen (from 1), or 0. Pending events are handled once afterwards, so that the choice
// is recorded before the script goes on.
int ChooseFromMenu(const CommandCall& call, const std::vector<std::string>& items) {
  const Size area = call.Pages().PageAreaSize();
  int x = ScriptToInt(call.Arg(1)), y = ScriptToInt(call.Arg(2));
  if (x == -1) x = area.cx / 2;
  if (y == -1) y = area.cy / 2;
  const Point screen = TheServices().Screen->PageToScreen({x, y});
  int choice = Ui().ShowPopupMenu(screen.x, screen.y, items);
  TheServices().Waiter->HandleEvents();
  if (choice < 0 || choice > static_cast<int64_t>(items.size())) choice = 0;
  return choice;
}

}  // namespace

void CmdAlertBox(const CommandCall& call) {
  Ui().ShowQueryDialog(call.Arg(1), call.Arg(2), call.Pages().Pub().Text(L_OK), "message");
}

void CmdMessageBox(const CommandCall& call) {
  const int button = Ui().ShowQueryDialog(call.Arg(1), call.Arg(2), call.Arg(3), "message");
  call.SetResult(call.Arg(4), std::to_string(button));
}

// The n lines after the Menu line are the items' actions; the chosen one runs, then the script
// goes on after all n.
void CmdMenu(const CommandCall& call) {
  const std::vector<std::string> items = SplitListItems(call.Arg(3));
  const int64_t n = static_cast<int64_t>(items.size());
  const int choice = ChooseFromMenu(call, items);
  TActionScriptRec& rec = call.Rec;
  constexpr int64_t kLastLine = std::numeric_limits<int32_t>::max() - 1;
  if (choice > 0) {
    rec.LineNo = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(rec.LineNo) + choice - 1, kLastLine));
    rec.SkipLines = static_cast<int32_t>(n - choice);
  } else {
    rec.LineNo =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(rec.LineNo) + n, kLastLine));
  }
}

void CmdMenuEx(const CommandCall& call) {
  const int choice = ChooseFromMenu(call, SplitListItems(call.Arg(3)));
  call.SetResult(call.Arg(4), std::to_string(choice));
}

// Without a title and a message the window closes at once; otherwise after Yes.
void CmdExit(const CommandCall& call) {
  if (call.Arg(1).empty() && call.Arg(2).empty()) {
    call.Pages().RequestClose();
    return;
  }
  const Publication& pub = call.Pages().Pub();
  if (Ui().ShowQueryDialog(call.Arg(1), call.Arg(2), pub.Text(L_YES) + "|" + pub.Text(L_NO),
                           "message") == 1)
    call.Pages().RequestClose();
}

void CmdSetFont(const CommandCall& call) {
  call.Interp.SetTextFont({call.Arg(1), ScriptToInt(call.Arg(2)), ParseFontStyle(call.Arg(3))});
}

}  // namespace folvane
