// The window service of a run: the floating text and picture windows that scripts open, listed
// newest first, found by file name and key, closed by the commands, by the reader or with the
// main window. The Find dialog is reached through two hooks its owner sets.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>

#include "platform/floating_windows.h"

class QWidget;

namespace folvane {

class Archive;
class TFloatingWindowForm;

// One open floating window.
struct WinRec {
  std::string TempFile;  // the laid-out text made for the window ("" for a picture window)
  std::string FileName;  // the file as the command named it, upper case
  TFloatingWindowForm* Window = nullptr;
  int32_t Key = 0;  // the width when the text wraps to a width, otherwise 0
  // For the trace: the file as the command named it, and the window's title (Windows-1252).
  std::string File, Title;
};

class FloatingWindows : public WindowService {
 public:
  FloatingWindows();
  // Closes the windows still open.
  ~FloatingWindows() override;
  FloatingWindows(const FloatingWindows&) = delete;
  FloatingWindows& operator=(const FloatingWindows&) = delete;

  void OpenTextWindow(const TextWindowRequest& request) override;
  void OpenImageWindow(const std::string& title, int32_t x, int32_t y,
                       const std::string& file) override;
  void CloseWindowsOf(const std::string& name) override;
  void CloseAllWindows() override;
  void ShowFind(const std::string& scope) override;
  void CloseFind() override;
  std::optional<FontSpec> TextWindowFont(const std::string& file, int32_t key) override;
  bool ShowTextWindowLine(const std::string& file, int32_t key, int32_t line,
                          int lineHeight) override;

  // The first window whose file-name part is that of file (any letter case) and, unless key is
  // -1, whose key is key; none when there is none.
  WinRec* FindWindow(const std::string& file, int32_t key);
  // Newest first.
  const std::list<WinRec>& Windows() const { return windows_; }

  // The Find dialog, built by its owner.
  std::function<void(const std::string& scope)> OnShowFind;
  std::function<void()> OnCloseFind;
  // The window that owns the floating windows (the main window); none: they stand alone.
  std::function<QWidget*()> Owner;
  // Where laid-out texts are made (default: the archive's run folder) and the archive their
  // sources are read from (none: the process's archive).
  std::function<std::string()> Directory;
  Archive* Source = nullptr;

 private:
  // Sizes, places, lists and shows a new window; client: its client size before the limits.
  void Show(TFloatingWindowForm* form, WinRec record, int32_t x, int32_t y, Size client);
  void Close(std::list<WinRec>::iterator record);
  void Forget(TFloatingWindowForm& form);

  std::list<WinRec> windows_;
};

}  // namespace folvane
