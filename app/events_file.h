// The events file of the automation: one input event a line, replayed once the start page shows.
#pragma once

#include <string>
#include <vector>

namespace folvane {

struct AutomationEvent {
  enum Kind {
    Wait,
    Click,
    Down,
    Up,
    Move,
    Key,
    Type,
    Answer,
    Menu,
    Password,
    Print,
    Screenshot,
    Vars,
    Quit,
    Window
  };
  Kind kind = Wait;
  int line = 0;  // line number in the file, for messages
  // Page coordinates, or client coordinates of the window chosen by the last Window event; Wait:
  // milliseconds; Answer, Menu: the number.
  int x = 0, y = 0;
  // Type: the characters (UTF-8); Key: the key name; file names; Window: the title ("" for the
  // main window).
  std::string text;
  bool shift = false, ctrl = false, alt = false;
  bool hasText = false;  // Password: a text was given (otherwise Cancel); Print: ok
};

// Parses the whole file. On failure returns false with a message naming the line.
bool ParseEventsFile(const std::string& path, std::vector<AutomationEvent>& events,
                     std::string& error);
bool ParseEventsText(const std::string& text, std::vector<AutomationEvent>& events,
                     std::string& error);

// Known key names: a letter, a digit, Enter Esc Tab Space Backspace PgUp PgDn Home End Left Right
// Up Down Pause F1..F12 (letter case ignored). Returns false for an unknown name.
bool IsKnownKeyName(const std::string& name);

}  // namespace folvane
