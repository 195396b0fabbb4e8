// Replays the events file through the event loop, as real input would arrive, and ends the run
// after the last event once no script is running.
#pragma once

#include <QObject>
#include <QPoint>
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
  void PostMouse(int type, QPoint pagePoint);
  void PostKey(int key, const QString& text, Qt::KeyboardModifiers modifiers);
  void FinishWhenIdle();

  TMainForm* form_;
  std::vector<AutomationEvent> events_;
  size_t next_ = 0;
  bool started_ = false;
};

// Saves the back buffer as PNG; false (with a message on stderr) when it cannot be written.
bool SaveScreenshot(const TMainForm& form, const std::string& path);
// Writes every variable as NAME=VALUE a line, sorted by name.
bool WriteVariables(const std::string& path);

}  // namespace folvane
