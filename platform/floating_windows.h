// The windows that float beside the main window: text windows showing a formatted text laid out
// for them, picture windows, and the Find dialog. Scripts open and close them; Find scrolls and
// flashes the text windows it shows matches in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas_types.h"

namespace folvane {

struct TextWindowRequest {
  std::string title;
  int32_t x = -1, y = -1;           // page coordinates; -1 centres on the screen
  int32_t width = -1, height = -1;  // outer size; -1 fits the text
  std::string file;                 // the text's name; its source is the entry file + ".V"
  bool wrap = false;                // wrapped to the width (else one line a paragraph)
};

class WindowService {
 public:
  virtual ~WindowService() = default;
  // Opens a text window, or raises the one open for the same file and key (the width when the
  // text wraps to a width, else 0). Nothing is shown when the text cannot be laid out.
  virtual void OpenTextWindow(const TextWindowRequest& request) = 0;
  // Opens a picture window of the picture's size, or raises the one open for the file. Nothing
  // is shown when the archive has no such picture.
  virtual void OpenImageWindow(const std::string& title, int32_t x, int32_t y,
                               const std::string& file) = 0;
  // Closes every floating window whose file-name part is that of name (any key).
  virtual void CloseWindowsOf(const std::string& name) = 0;
  // Closes every floating window (not the Find dialog).
  virtual void CloseAllWindows() = 0;

  // The Find dialog: shown with its scope (created on first use), and closed with its search.
  virtual void ShowFind(const std::string& scope) = 0;
  virtual void CloseFind() = 0;

  // For Find: the font of the text window open for file and key, if there is one.
  virtual std::optional<FontSpec> TextWindowFont(const std::string& file, int32_t key) = 0;
  // For Find: scrolls the text window open for file and key so that line (from 0, lineHeight
  // pixels high) shows, and flashes it. False when no such window is open.
  virtual bool ShowTextWindowLine(const std::string& file, int32_t key, int32_t line,
                                  int lineHeight) = 0;
};

// Records what was asked; opens nothing.
class NullWindowService : public WindowService {
 public:
  void OpenTextWindow(const TextWindowRequest& request) override { texts.push_back(request); }
  void OpenImageWindow(const std::string&, int32_t, int32_t, const std::string& file) override {
    images.push_back(file);
  }
  void CloseWindowsOf(const std::string& name) override { closed.push_back(name); }
  void CloseAllWindows() override { closed.push_back("*"); }
  void ShowFind(const std::string& scope) override { findScopes.push_back(scope); }
  void CloseFind() override { closed.push_back("FIND"); }
  std::optional<FontSpec> TextWindowFont(const std::string&, int32_t) override { return {}; }
  bool ShowTextWindowLine(const std::string&, int32_t, int32_t, int) override { return false; }

  std::vector<TextWindowRequest> texts;
  std::vector<std::string> images, closed, findScopes;
};

}  // namespace folvane
