// Replays the events file through the event loop, as real input would arrive, and ends the run
// after the last event once no script is running.
#pragma once

#include <QObject>
#include <QPoint>
#include <string>
#include <vector>

#include "app/events_file.h"

namespace folvane {

class TMainForm;

class AutomationDriver : public QObject {
  Q_OBJECT
 public:
  // Replayed input does not start a script nested deeper than this.
  static constexpr int kMaxNestedInputScripts = 8;

  AutomationDriver(TMainForm* form, std::vector<AutomationEvent> events);
  // Starts with the first event; called once the start page is on screen.
  void Start();

 private:
  void Next();
  void Run(const AutomationEvent& ev);
  void PostMouse(int type, QPoint point);
  void PostKey(int key, const QString& text, Qt::KeyboardModifiers modifiers);
  void FinishWhenIdle();
  // The top-level window the input goes to: nullptr for the main window. False (with a message)
  // when a window was chosen by a title that no shown window has now.
  bool ChosenWindow(const AutomationEvent& ev, QWidget*& window) const;

  TMainForm* form_;
  std::string windowTitle_;  // UTF-8; "" for the main window
  std::vector<AutomationEvent> events_;
  size_t next_ = 0;
  bool started_ = false;
};

// Saves the back buffer as PNG; false (with a message on stderr) when it cannot be written.
bool SaveScreenshot(const TMainForm& form, const std::string& path);
// Saves the client area of a top-level window as PNG, as SaveScreenshot does.
bool SaveWindowScreenshot(QWidget& window, const std::string& path);
// The shown top-level window with that title (UTF-8); the active one when several have it.
QWidget* TopLevelWindowTitled(const std::string& title);
// Writes every variable as NAME=VALUE a line, sorted by name.
bool WriteVariables(const std::string& path);

}  // namespace folvane
