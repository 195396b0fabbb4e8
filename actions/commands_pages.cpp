// Page changes: the target is chosen here, the change itself is the page view's.
#include "actions/command_call.h"
#include "actions/command_handlers.h"
#include "actions/page_control.h"
#include "model/publication.h"

namespace folvane {

void CmdGotoPage(const CommandCall& call) {
  Page_Rec* target = call.Pages().Pub().FindPage(call.Arg(1));
  // An unknown page name is a script error that quotes the name as written, and the page stays as
  // it is.
  if (!target) {
    call.Error("\"" + call.Arg(1) + "\"\r\rUnable to locate this page!");
    return;
  }
  call.Interp.PageChange(call.Rec, target);
}

// Unlike GotoPage, these hand the publication's lookup result straight to PageChange, without a
// check here.
void CmdGotoFirstPage(const CommandCall& call) {
  call.Interp.PageChange(call.Rec, call.Pages().Pub().FirstPage());
}

void CmdGotoLastPage(const CommandCall& call) {
  call.Interp.PageChange(call.Rec, call.Pages().Pub().LastPage());
}

void CmdGotoPrevPage(const CommandCall& call) {
  call.Interp.PageChange(call.Rec, call.Pages().Pub().PageBefore(call.Pages().CurrentPage()));
}

void CmdGotoNextPage(const CommandCall& call) {
  call.Interp.PageChange(call.Rec, call.Pages().Pub().PageAfter(call.Pages().CurrentPage()));
}

void CmdReturnToPage(const CommandCall& call) {
  Page_Rec* current = call.Pages().CurrentPage();
  // With no current page there is no return page either, and nullptr is passed on.
  call.Interp.PageChange(call.Rec, current ? current->ReturnPage : nullptr);
}

}  // namespace folvane
