// The Find dialog as its controller sees it: a search text, three buttons and their enabling;
// the dialog reports presses and edits through the callbacks. The Qt dialog is TFindForm; tests
// use the recording one below.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace folvane {

struct FindDialogTexts {  // Windows-1252
  std::string title, prompt, findFirst, findNext, close;
};

// The most characters the search text takes.
constexpr int kMaxFindText = 45;

class FindDialog {
 public:
  virtual ~FindDialog() = default;

  std::function<void()> OnFindFirst;  // also Enter
  std::function<void()> OnFindNext;
  std::function<void()> OnTextEdited;
  std::function<void()> OnClose;  // the Close button, Escape or the window's close box

  virtual std::string Text() const = 0;  // Windows-1252
  virtual void SetText(const std::string& text) = 0;
  virtual void EnableButtons(bool findFirst, bool findNext) = 0;
  // Shows the dialog (or brings it forward) with the keyboard in the search text.
  virtual void ShowWithFocus() = 0;
  // The search text selected, the keyboard in it (after a search found nothing).
  virtual void SelectText() = 0;
  virtual void Hide() = 0;
};

// Makes the dialog (laid out with its texts, not shown).
using FindDialogFactory = std::function<std::unique_ptr<FindDialog>(const FindDialogTexts&)>;

class RecordingFindDialog : public FindDialog {
 public:
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  void EnableButtons(bool first, bool next) override {
    findFirstEnabled = first;
    findNextEnabled = next;
  }
  void ShowWithFocus() override { shown = true; }
  void SelectText() override { ++selections; }
  void Hide() override { shown = false; }

  std::string text;
  bool findFirstEnabled = false, findNextEnabled = false, shown = false;
  int selections = 0;
};

}  // namespace folvane
