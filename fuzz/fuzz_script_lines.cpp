// Any bytes as an action script: splitting it into lines, reading arguments and commands, and
// running it on the page view without a window (with a line budget, since scripts may loop) must
// end with a result, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "actions/command_table.h"
#include "actions/interpreter.h"
#include "actions/script_text.h"
#include "actions/variables.h"
#include "model/publication.h"
#include "page/page_view.h"
#include "platform/services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  const std::string script(reinterpret_cast<const char*>(data), size);

  ScriptLines lines(script);
  for (size_t n = 1; n <= lines.Count() && n <= 256; ++n) {
    const std::string_view line = lines.Line(static_cast<int64_t>(n));
    const int k = FindCommand(line);
    if (k) (void)CommandAt(k);
    const QuotedArgs args = ReadQuotedArgs(line);
    std::string arg;
    for (int i = 1; i <= args.count; ++i) {
      GetQuotedArg(line, i, arg);
      (void)ScriptToInt(arg);
    }
  }
  std::string item;
  GetListItem(script, static_cast<int64_t>(size % 7), item);
  (void)GetScriptLine(script, static_cast<int64_t>(size % 5));

  // The page view without a surface: page changes, page and exit scripts run, nothing is drawn.
  Publication pub;
  Page_Rec* first = pub.CreatePage("P1");
  pub.CreatePage("P2")->ExitAction = script;
  NullScreen screen;
  NullEditBox edit;
  NullUiService ui;
  NullWaiter waiter;
  ScopedServices services({.Ui = &ui, .Screen = &screen, .Waiter = &waiter});
  PageView view(pub, screen, edit);
  InstallPageControl(&view);
  ClearVars();
  ClearScriptState();
  view.ShowPage(first);
  first->PageAction = script;
  int budget = 2000;
  waiter.onHandleEvents = [&] {
    if (--budget <= 0) StopScripts();
  };
  ui.menuAnswers = {1, 2, 0, 3};
  ui.answers = {1, 0, 2};
  RunActionScript(script);
  InstallPageControl(nullptr);
  return 0;
}
