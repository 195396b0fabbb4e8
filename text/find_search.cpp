/*
 * Walks the pages of a scope one press at a time, searching text windows' files, the texts that
 * buttons' TextWindow commands open and text objects' own text. Where the search stands is kept in
 * currentPage_, objectIndex_ (the number of the object that held the last match) and position_
 * (the line in its file), so each press goes on after the last match. A button's text is laid out
 * into a file in directory_, which is reused while the layout inputs stay the same and deleted on
 * Reset and destruction.
 */
#include "text/find_search.h"

#include <algorithm>

#include "actions/command_table.h"
#include "actions/script_text.h"
#include "actions/substitution.h"
#include "actions/variables.h"
#include "platform/services.h"
#include "store/ansi_text.h"
#include "store/file_utils.h"

namespace folvane {

namespace {

// The width a text is wrapped to, 0 when it is not: with the font, what decides its lines.
int WrapWidthOf(const FloatingTextSource& source) {
  return source.wrap ? TextWindowWrapWidth(source.width) : 0;
}

// Variables are filled in with the current clock time and, when one is given, the page.
std::string Substituted(std::string_view text, const Page_Rec* page) {
  return SubstituteVarsForDisplay(Variables(), text, TheServices().Clock->Now(), page);
}

}  // namespace

bool ReadTextWindowCommand(std::string_view line, TextWindowCommand& command) {
  // Fails for any other command or fewer than seven arguments; arg takes its index from 1,
  // substitutes variables with no page, and wrap is true only for WORDWRAP after trimming and
  // upper-casing.
  if (FindCommand(line) != cmdTextWindow) return false;
  const QuotedArgs args = ReadQuotedArgs(line);
  if (args.count < 7) return false;
  auto arg = [&](int i) { return Substituted(args.arg[i - 1], nullptr); };
  command.title = arg(1);
  command.x = ScriptToInt(arg(2));
  command.y = ScriptToInt(arg(3));
  command.width = ScriptToInt(arg(4));
  command.height = ScriptToInt(arg(5));
  command.file = arg(6);
  command.wrap = TrimUpper(arg(7)) == "WORDWRAP";
  command.line = std::string(line);
  return true;
}

int32_t TextWindowKey(const TextWindowCommand& command) {
  // Built from width and wrap alone, the same inputs by which the controller finds the open
  // floating window.
  return TextWindowKey(command.width, command.wrap);
}

FindSearch::FindSearch(Publication& pub, Archive* archive, std::string directory)
    : pub_(pub), archive_(archive), directory_(std::move(directory)) {}

FindSearch::~FindSearch() {
  DropSearchFile();
}

void FindSearch::Reset() {
  // Clearing currentPage_ makes Underway false, so the next Search reads the scope again.
  currentPage_ = nullptr;
  objectIndex_ = 0;
  position_ = {};
  pageList_.clear();
  nextListItem_ = 0;
  DropSearchFile();
}

void FindSearch::DropSearchFile() {
  // The name is cleared in every case, so LayOutButtonText has to lay the text out again.
  if (!searchFile_.empty()) DeleteFileRetry(searchFile_, false);
  searchFile_.clear();
}

FindOutcome FindSearch::Search(std::string_view text, Page_Rec* shownPage, FindMatch& match) {
  // The text is taken on every press, so text changed during a search is searched for from the
  // same place.
  searchText_ = UpperAnsi(text);
  if (!Underway()) {
    Reset();
    const std::string scope = TrimUpper(scope_);
    // An empty scope or "CURRENT" lists just the shown page's name, or no name when none is shown;
    // any other scope but "ALL" is split into a list of page names.
    if (scope.empty() || scope == "CURRENT") {
      scopeMode_ = 0;
      if (shownPage) pageList_.push_back(shownPage->Name);
    } else if (scope == "ALL") {
      scopeMode_ = 1;
    } else {
      scopeMode_ = 2;
      pageList_ = SplitListItems(scope_);
    }
  }
  for (;;) {
    // objectIndex_ 0 means the page is finished or the search is new, so the next page is fetched;
    // after a match it stays above 0 and the same page goes on.
    if (!currentPage_ || objectIndex_ == 0) {
      FindOutcome end = FindOutcome::kNotFound;
      if (!NextPage(end)) {
        // kNoSuchPage stops the whole search at the first listed name that is not a page, even
        // when more names follow.
        Reset();
        return end;
      }
    }
    if (SearchPage(match)) return FindOutcome::kFound;
    objectIndex_ = 0;
    position_.lineIndex = 0;
  }
}

bool FindSearch::NextPage(FindOutcome& end) {
  if (scopeMode_ == 1) {
    // All pages: the first page, then each following page until none is left.
    currentPage_ = currentPage_ ? pub_.PageAfter(currentPage_) : pub_.FirstPage();
    return currentPage_ != nullptr;
  }
  if (nextListItem_ >= pageList_.size()) return false;
  // The list item is used up before the lookup, so a failed name is not tried again.
  currentPage_ = pub_.FindPage(pageList_[nextListItem_++]);
  if (!currentPage_) end = FindOutcome::kNoSuchPage;
  return currentPage_ != nullptr;
}

bool FindSearch::SearchPage(FindMatch& match) {
  int32_t counter = 0;
  std::vector<Page_Rec*> lists;
  if (currentPage_->ShowMaster) lists.push_back(&pub_.MasterPage);
  lists.push_back(currentPage_);
  for (Page_Rec* list : lists) {
    for (const std::unique_ptr<Object_Rec>& owned : list->Objects) {
      // Empty slots are skipped without taking a number.
      if (!owned) continue;
      Object_Rec& object = *owned;
      ++counter;
      if (const Article_Rec* article = object.AsArticle()) {
        if (counter < objectIndex_) continue;
        if (counter > objectIndex_) position_.lineIndex = 0;
        if (SearchFile(article->FileName, false)) {
          objectIndex_ = counter;
          match = FindMatch{FindMatch::Kind::kTextWindow,
                            currentPage_,
                            &object,
                            counter,
                            position_.lineIndex - 1,
                            position_.matchLineHeight,
                            {}};
          return true;
        }
      } else if (object.AsButton()) {
        if (SearchButton(object, counter, match)) return true;
      } else if (object.Type == kTypeText && counter > objectIndex_ && SearchTextObject(object)) {
        objectIndex_ = counter;
        match = FindMatch{FindMatch::Kind::kTextObject, currentPage_, &object, counter, 0, 0, {}};
        return true;
      }
    }
  }
  return false;
}

bool FindSearch::SearchButton(Object_Rec& button, int32_t& counter, FindMatch& match) {
  // The first TextWindow command takes the button's number and each further one takes the next,
  // which shifts the later objects: a button numbered 3 with two commands takes 3 and 4, and the
  // next object gets 5.
  const ScriptLines lines(button.AsButton()->Action);
  bool first = true;
  for (size_t n = 1; n <= lines.Count(); ++n) {
    TextWindowCommand command;
    if (FindCommand(lines.Line(static_cast<int64_t>(n))) != cmdTextWindow) continue;
    if (!first) ++counter;  // every further text window counts as an object of its own
    first = false;
    // The counter is raised before this skip, so the numbers stay the same from press to press.
    if (counter < objectIndex_) continue;
    if (counter > objectIndex_) position_.lineIndex = 0;
    // A command that cannot be read or laid out is passed over without a match.
    if (!ReadTextWindowCommand(lines.Line(static_cast<int64_t>(n)), command) ||
        !LayOutButtonText(command))
      continue;
    if (SearchFile(searchFile_, true)) {
      objectIndex_ = counter;
      match = FindMatch{FindMatch::Kind::kButtonText,
                        currentPage_,
                        &button,
                        counter,
                        position_.lineIndex - 1,
                        position_.matchLineHeight,
                        std::move(command)};
      return true;
    }
  }
  return false;
}

bool FindSearch::SearchTextObject(const Object_Rec& object) const {
  const Text_Rec* record = object.AsText();
  if (!record) return false;
  std::string text;
  // '^' is dropped and '|' becomes a space; variables are substituted only when a '[' remains.
  for (char c : record->Text)
    if (c != '^') text += c == '|' ? ' ' : c;
  if (text.find('[') != std::string::npos) text = Substituted(text, currentPage_);
  // Empty search text never matches.
  return !searchText_.empty() && UpperAnsi(text).find(searchText_) != std::string::npos;
}

bool FindSearch::SearchFile(std::string_view name, bool ownFile) {
  if (name.empty()) return false;
  Reader_Rec reader;
  // Files the search laid out itself are opened from the host file system, the others through the
  // archive.
  const bool opened = ownFile ? OpenHostFileReader(reader, std::string(name))
                              : OpenReader(reader, name, false, archive_);
  if (!opened) {
    // A file that cannot be opened resets the line, so the next object starts at its top.
    position_.lineIndex = 0;
    return false;
  }
  return SearchLaidOutText(reader, searchText_, position_);
}

bool FindSearch::LayOutButtonText(const TextWindowCommand& command) {
  // The font comes from TextFont when it is set, otherwise a default FontSpec is used.
  FloatingTextSource source{
      command.file, command.width,
      command.wrap, TextFont ? TextFont(command.file, TextWindowKey(command)) : FontSpec{},
      directory_,   archive_};
  // Laid out again only when the window would lay it out differently.
  if (!searchFile_.empty() && EqualsIgnoreCase(source.file, searchSource_.file) &&
      source.font == searchSource_.font && WrapWidthOf(source) == WrapWidthOf(searchSource_))
    return true;
  // The old file is deleted first; if the layout fails, searchFile_ stays empty and that command
  // is skipped.
  DropSearchFile();
  const LayoutResult result = LayOutFloatingText(source);
  if (!result.success || result.outputFileName.empty()) return false;
  searchFile_ = result.outputFileName;
  searchSource_ = std::move(source);
  return true;
}

}  // namespace folvane
