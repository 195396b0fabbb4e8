// Find: the dialog's buttons driving the search, and each match shown where the reader sees it
// (the page changed to, the text window scrolled to the line, the floating text opened by the
// button and scrolled, the line or the text object flashed).
#pragma once

#include <memory>
#include <string>

#include "platform/find_dialog.h"
#include "text/find_search.h"

namespace folvane {

class PageView;

class FindController {
 public:
  // pub, view and archive (none: the process's archive) outlive the controller; the dialog is
  // made by makeDialog on first use. Texts laid out for the search go to directory.
  FindController(Publication& pub, PageView& view, Archive* archive, std::string directory,
                 FindDialogFactory makeDialog);
  ~FindController();

  // The Find command: the dialog with the last search text, its buttons enabled as they apply,
  // the keyboard in the text.
  void Show(const std::string& scope);
  // Closes the dialog and forgets the search, its text included.
  void Close();
  bool IsOpen() const { return dialog_ != nullptr; }
  FindDialog* Dialog() { return dialog_.get(); }

  // The dialog's buttons.
  void FindFirst();
  void FindNext();

 private:
  void Search();
  void ShowMatch(const FindMatch& match);
  void ShowTextWindowLine(Object_Rec& window, int32_t line, int lineHeight);
  void UpdateButtons();

  Publication& pub_;
  PageView& view_;
  Archive* archive_;
  FindDialogFactory makeDialog_;
  FindSearch search_;
  std::string lastText_;  // upper case
  std::unique_ptr<FindDialog> dialog_;
  bool searching_ = false;
  bool closePending_ = false;  // closed while a search was under way
};

}  // namespace folvane
