// The search behind the Find dialog: through the pages of a scope, the texts of text windows, the
// texts that buttons open in floating windows and text objects, one match a press, each press
// going on after the last match.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/publication.h"
#include "platform/canvas_types.h"
#include "text/floating_text_view.h"
#include "text/floating_window_metrics.h"
#include "text/text_search.h"

namespace folvane {

class Archive;

// What a button's TextWindow command asks for, its arguments substituted.
struct TextWindowCommand {
  std::string title;
  int32_t x = -1, y = -1, width = -1, height = -1;
  std::string file;
  bool wrap = false;
  std::string line;  // the command line as the button's script holds it
};
// Reads a TextWindow command line (seven quoted arguments; variables substituted).
bool ReadTextWindowCommand(std::string_view line, TextWindowCommand& command);
// The key a floating window of that command is found by (TextWindowKey of its width and wrap).
int32_t TextWindowKey(const TextWindowCommand& command);

struct FindMatch {
  enum class Kind { kTextWindow, kButtonText, kTextObject };
  Kind kind = Kind::kTextWindow;
  Page_Rec* page = nullptr;
  Object_Rec* object = nullptr;
  int32_t objectNumber = 0;  // the object's number in the search of its page
  int32_t line = 0;          // the match line (from 0) in the text
  int matchLineHeight = 0;
  TextWindowCommand command;  // kButtonText: the command that opens the window
};

enum class FindOutcome { kFound, kNotFound, kNoSuchPage };

class FindSearch {
 public:
  // pub and archive (none: the process's archive) must outlive the search. Laid-out files for
  // buttons' texts are made in directory.
  FindSearch(Publication& pub, Archive* archive, std::string directory);
  ~FindSearch();
  FindSearch(const FindSearch&) = delete;
  FindSearch& operator=(const FindSearch&) = delete;

  // The font a button's text is laid out in: that of its floating window when one is open for
  // the file and key, otherwise the current text font.
  std::function<FontSpec(const std::string& file, int32_t key)> TextFont;

  void SetScope(std::string scope) { scope_ = std::move(scope); }
  const std::string& Scope() const { return scope_; }
  // A search is under way: Find Next goes on from the last match.
  bool Underway() const { return currentPage_ != nullptr; }
  // Forgets where the search stands (Find First, the end of a search).
  void Reset();

  // One press: searches for text from where the search stands; shownPage is the page on screen
  // (the scope "CURRENT"). At the end, or at a listed name that is no page, the search is reset.
  FindOutcome Search(std::string_view text, Page_Rec* shownPage, FindMatch& match);

 private:
  bool NextPage(FindOutcome& end);
  bool SearchPage(FindMatch& match);
  bool SearchButton(Object_Rec& button, int32_t& counter, FindMatch& match);
  bool SearchTextObject(const Object_Rec& object) const;
  // An archive entry, or a laid-out file the search made (ownFile).
  bool SearchFile(std::string_view name, bool ownFile);
  bool LayOutButtonText(const TextWindowCommand& command);
  void DropSearchFile();

  Publication& pub_;
  Archive* archive_;
  std::string directory_;
  std::string scope_;
  std::string searchText_;  // upper case
  int scopeMode_ = 0;       // 0 the shown page, 1 all pages, 2 the listed pages
  std::vector<std::string> pageList_;
  size_t nextListItem_ = 0;
  Page_Rec* currentPage_ = nullptr;
  int32_t objectIndex_ = 0;
  TextSearchPosition position_;
  std::string searchFile_;           // a button's text laid out for searching
  FloatingTextSource searchSource_;  // what it was made from
};

}  // namespace folvane
