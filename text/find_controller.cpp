/*
 * Connects the Find dialog to a FindSearch and shows each match in the page view. Show makes the
 * dialog through the factory on first use, sets the search scope and refills the last text. Each
 * button press runs one step of the search. searching_ blocks a second search from starting while
 * one runs, and closePending_ makes Close wait until that search ends before the dialog is
 * destroyed. Close forgets both the search position and the text.
 */
#include "text/find_controller.h"

#include <algorithm>
#include <climits>

#include "actions/interpreter.h"
#include "page/page_view.h"
#include "page/render_context.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "store/ansi_text.h"
#include "text/laid_out_lines.h"

namespace folvane {

FindController::FindController(Publication& pub, PageView& view, Archive* archive,
                               std::string directory, FindDialogFactory makeDialog)
    : pub_(pub),
      view_(view),
      archive_(archive),
      makeDialog_(std::move(makeDialog)),
      search_(pub, archive, std::move(directory)) {
  // The font of an open floating window for that file and key wins, so the laid-out lines match
  // what that window shows; otherwise the current text font setting is used, converted from
  // points.
  search_.TextFont = [](const std::string& file, int32_t key) {
    if (std::optional<FontSpec> open = TheServices().Windows->TextWindowFont(file, key))
      return *open;
    const TextFontSetting& font = TextFont();
    return FontSpec::FromPointSize(font.Name, font.Size, font.Style);
  };
}

FindController::~FindController() = default;

void FindController::Show(const std::string& scope) {
  // The dialog is built once; if the factory returns none, Show does nothing.
  if (!dialog_) {
    dialog_ = makeDialog_(FindDialogTexts{pub_.Text(L_FINDTITLE), pub_.Text(L_FINDPROMPT),
                                          pub_.Text(L_FINDFIRST), pub_.Text(L_FINDNEXT),
                                          pub_.Text(L_CLOSE)});
    if (!dialog_) return;
    dialog_->OnFindFirst = [this] { FindFirst(); };
    dialog_->OnFindNext = [this] { FindNext(); };
    dialog_->OnTextEdited = [this] { UpdateButtons(); };
    // Closing from the dialog only hides it, so the search position and text remain for the next
    // Show.
    dialog_->OnClose = [this] { dialog_->Hide(); };
    TraceEvent(
        "window",
        {{"action", "open"}, {"kind", "find"}, {"file", ""}, {"title", pub_.Text(L_FINDTITLE)}});
  }
  // FindSearch reads the scope only when it starts a new search, so a change made during a search
  // waits until the next Find First.
  search_.SetScope(scope);
  dialog_->SetText(lastText_);
  UpdateButtons();
  dialog_->ShowWithFocus();
}

void FindController::Close() {
  // The search and the text are forgotten even when no dialog was ever made.
  search_.Reset();
  lastText_.clear();
  if (!dialog_) return;
  TraceEvent(
      "window",
      {{"action", "close"}, {"kind", "find"}, {"file", ""}, {"title", pub_.Text(L_FINDTITLE)}});
  dialog_->Hide();
  if (searching_)
    closePending_ = true;  // the search under way still holds the dialog
  else
    dialog_.reset();
}

void FindController::FindFirst() {
  // Resetting makes the search start again from the first page of the scope.
  if (searching_) return;
  search_.Reset();
  Search();
}

void FindController::FindNext() {
  if (searching_) return;
  Search();
}

void FindController::Search() {
  if (!dialog_ || searching_) return;
  const std::string text = dialog_->Text();
  // Empty text does nothing and leaves the search position where it was.
  if (text.empty()) return;
  searching_ = true;
  // Stored upper-cased, so Show refills the dialog with the text in upper case.
  lastText_ = UpperAnsi(text);
  FindMatch match;
  const FindOutcome outcome = search_.Search(text, view_.CurrentPage(), match);
  if (outcome == FindOutcome::kFound) {
    // The traced line is counted from 1 for text windows and is 0 for text objects.
    TraceEvent("find", {{"text", text},
                        {"page", match.page->Name},
                        {"object", match.objectNumber},
                        {"line", match.kind == FindMatch::Kind::kTextObject ? 0 : match.line + 1}});
    ShowMatch(match);
  } else {
    // Both not found and no such page give the same message; FindSearch has already reset itself,
    // so the next press starts over.
    Ui().ShowQueryDialog(pub_.Text(L_FINDTITLE), pub_.Text(L_FINDERROR), pub_.Text(L_OK),
                         "message");
    if (dialog_ && !closePending_) dialog_->SelectText();
  }
  searching_ = false;
  // The dialog is destroyed only here, after searching_ is cleared, when Close came during the
  // search.
  if (closePending_) {
    closePending_ = false;
    dialog_.reset();
    return;
  }
  UpdateButtons();
}

void FindController::ShowMatch(const FindMatch& match) {
  if (match.page != view_.CurrentPage()) view_.GoToPage(match.page);
  // GoToPage may refuse, so the page is compared again before the match is shown.
  if (view_.CurrentPage() != match.page || !match.object) return;  // the page change was refused
  Object_Rec& object = *match.object;
  const PublicationSettings& settings = pub_.Settings;
  const Article_Rec* article = object.AsArticle();
  // Keyboard focus moves to the object only when the settings allow tabbing to it; a text window
  // must also have either bit of 0x30 set in WindowFlags.
  if ((article && settings.TabWindows && (article->WindowFlags & 0x30)) ||
      (object.AsButton() && settings.TabButtons))
    view_.SetFocusObject(&object, false);
  switch (match.kind) {
    case FindMatch::Kind::kTextWindow:
      ShowTextWindowLine(object, match.line, match.matchLineHeight);
      break;
    case FindMatch::Kind::kButtonText:
      // The button's own TextWindow line is run first so that its floating window opens; that
      // window is then found by file and key and scrolled to the line.
      RunActionScript(match.command.line);
      TheServices().Windows->ShowTextWindowLine(match.command.file, TextWindowKey(match.command),
                                                match.line, match.matchLineHeight);
      break;
    case FindMatch::Kind::kTextObject: {
      // The box's corners may come in either order, so they are sorted before flashing.
      const ObjectBox box = ClampedBox(object);
      view_.Flash({std::min(box.X1, box.X2), std::min(box.Y1, box.Y2), std::max(box.X1, box.X2),
                   std::max(box.Y1, box.Y2)});
      break;
    }
  }
}

// The match line scrolled into the window (to its top when it lies above or would end below the
// text area), then flashed across the text area.
void FindController::ShowTextWindowLine(Object_Rec& window, int32_t line, int lineHeight) {
  // A window with no text area shows nothing.
  const Rect area = view_.TextWindowArea(window);
  if (area.IsEmpty()) return;
  const int32_t top = view_.TextWindowTopLine(window);
  int64_t offset = 0;
  // A line above the top is scrolled to the top, so its offset stays 0.
  if (line < top) {
    view_.ScrollTextWindowTo(window, line);
  } else {
    Reader_Rec reader;
    if (OpenReader(reader, window.AsArticle()->FileName, false, archive_))
      offset =
          HeightOfLines(reader, top, line - top, window.AsArticle()->MaxLineHeight, area.Height());
    if (offset + lineHeight > area.Height() && view_.ScrollTextWindowTo(window, line)) offset = 0;
  }
  // The offset is capped at the area height, and the flash is clipped to the area so that a line
  // cut off at the bottom is flashed only inside it.
  const int y = area.top + static_cast<int>(std::min<int64_t>(offset, area.Height()));
  view_.Flash(Rect::Intersect({area.left, y, area.right, y + lineHeight}, area));
}

void FindController::UpdateButtons() {
  if (!dialog_) return;
  const bool hasText = !dialog_->Text().empty();
  // Find Next is enabled only when there is text and a search already under way.
  dialog_->EnableButtons(hasText, hasText && search_.Underway());
}

}  // namespace folvane
