/*
 * Parses the events text line by line into AutomationEvent records. Each line is trimmed on the
 * right; blank lines and lines whose first non-blank character is '#' are skipped. The rest is
 * split into whitespace-separated words, and the first word, with case ignored, selects the kind.
 * The remaining words are then checked by that kind's rules. The first bad line stops parsing with
 * a message giving its number and text; events parsed before it stay in the vector.
 * ParseEventsFile reads the whole file and prefixes the path to any message.
 */
#include "app/events_file.h"

#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>

namespace folvane {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Accepts an optional leading '-' followed by digits only, with no '+' and no blanks. "007" gives
// 7. "-" alone is rejected. Magnitudes above INT_MAX fail, so "-2147483648" is rejected as well.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    v = v * 10 + (s[i] - '0');
    if (v > INT_MAX) return false;
  }
  out = static_cast<int>(s[0] == '-' ? -v : v);
  return true;
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The rest of the line after the command word, with one separating space removed.
std::string RestAfterCommand(const std::string& line) {
  // On a blank line, start is npos, end is npos too, and the result is "". Only one separator is
  // removed, so "type  hi" keeps " hi", while "type hello world" gives "hello world".
  size_t start = line.find_first_not_of(" \t");
  size_t end = line.find_first_of(" \t", start);
  if (end == std::string::npos) return "";
  return line.substr(end + 1);
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

}  // namespace

bool IsKnownKeyName(const std::string& name) {
  std::string n = Lower(name);
  // Accepts one letter or digit, a name from the list, or f1..f12. Because ParseInt accepts
  // leading zeros, "f01" passes as F1, while "f0", "f13" and "f-1" fail.
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) return true;
  static const char* const kNames[] = {"enter", "esc",  "tab",  "space", "backspace",
                                       "pgup",  "pgdn", "home", "end",   "left",
                                       "right", "up",   "down", "pause"};
  for (const char* k : kNames)
    if (n == k) return true;
  if (n.size() >= 2 && n[0] == 'f') {
    int f = 0;
    if (ParseInt(n.substr(1), f) && f >= 1 && f <= 12) return true;
  }
  return false;
}

bool ParseEventsText(const std::string& text, std::vector<AutomationEvent>& events,
                     std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = TrimRight(raw);
    std::string stripped = line;
    size_t first = stripped.find_first_not_of(" \t");
    // A '#' only starts a comment as the first non-blank character; one later in the line is part
    // of the event.
    if (first == std::string::npos || stripped[first] == '#') continue;
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;  // white space other than blanks and tabs only (a form feed, ...)
    std::string cmd = Lower(w[0]);
    AutomationEvent ev;
    ev.line = lineNo;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why + ": " + line;
      return false;
    };
    // Requires exactly n words after the command. When n is 1, *b is left untouched. "click 10 20"
    // sets x=10 and y=20, while "click 10" and "click 10 20 30" both fail.
    auto needInts = [&](size_t n, int* a, int* b) {
      if (w.size() != n + 1) return false;
      if (!ParseInt(w[1], *a)) return false;
      return n < 2 || ParseInt(w[2], *b);
    };
    if (cmd == "wait") {
      ev.kind = AutomationEvent::Wait;
      if (!needInts(1, &ev.x, &ev.y) || ev.x < 0) return fail("expected 'wait MS'");
    } else if (cmd == "click" || cmd == "down" || cmd == "up" || cmd == "move") {
      ev.kind = cmd == "click"  ? AutomationEvent::Click
                : cmd == "down" ? AutomationEvent::Down
                : cmd == "up"   ? AutomationEvent::Up
                                : AutomationEvent::Move;
      if (!needInts(2, &ev.x, &ev.y)) return fail("expected '" + cmd + " X Y'");
    } else if (cmd == "key") {
      ev.kind = AutomationEvent::Key;
      // Modifiers may follow in any order, and repeating one is allowed.
      if (w.size() < 2 || !IsKnownKeyName(w[1])) return fail("unknown key");
      ev.text = w[1];
      for (size_t i = 2; i < w.size(); ++i) {
        std::string m = Lower(w[i]);
        if (m == "shift")
          ev.shift = true;
        else if (m == "ctrl")
          ev.ctrl = true;
        else if (m == "alt")
          ev.alt = true;
        else
          return fail("unknown modifier '" + w[i] + "'");
      }
    } else if (cmd == "type") {
      ev.kind = AutomationEvent::Type;
      ev.text = RestAfterCommand(line);
      if (ev.text.empty()) return fail("expected 'type TEXT'");
    } else if (cmd == "answer" || cmd == "menu") {
      ev.kind = cmd == "answer" ? AutomationEvent::Answer : AutomationEvent::Menu;
      if (!needInts(1, &ev.x, &ev.y) || ev.x < 0) return fail("expected '" + cmd + " N'");
    } else if (cmd == "password") {
      ev.kind = AutomationEvent::Password;
      ev.text = RestAfterCommand(line);
      // "password" with nothing after it is a Cancel (hasText false), not an empty password.
      ev.hasText = !ev.text.empty();
    } else if (cmd == "print") {
      ev.kind = AutomationEvent::Print;
      // Exactly one argument is required, so a missing or extra word fails like an unknown one.
      std::string arg = w.size() == 2 ? Lower(w[1]) : "";
      if (arg != "ok" && arg != "cancel") return fail("expected 'print ok' or 'print cancel'");
      ev.hasText = arg == "ok";
    } else if (cmd == "screenshot" || cmd == "vars") {
      ev.kind = cmd == "screenshot" ? AutomationEvent::Screenshot : AutomationEvent::Vars;
      ev.text = RestAfterCommand(line);
      if (ev.text.empty()) return fail("expected '" + cmd + " FILE'");
    } else if (cmd == "window") {
      ev.kind = AutomationEvent::Window;
      // An empty title is allowed and selects the main window again.
      ev.text = RestAfterCommand(line);
    } else if (cmd == "quit") {
      ev.kind = AutomationEvent::Quit;
      if (w.size() != 1) return fail("'quit' takes nothing");
    } else {
      return fail("unknown event '" + w[0] + "'");
    }
    events.push_back(ev);
  }
  return true;
}

bool ParseEventsFile(const std::string& path, std::vector<AutomationEvent>& events,
                     std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the events file " + path;
    return false;
  }
  // The whole file is read into memory first, so a line error reports the same number a text
  // editor shows.
  std::ostringstream all;
  all << in.rdbuf();
  if (!ParseEventsText(all.str(), events, error)) {
    error = path + ", " + error;
    return false;
  }
  return true;
}

}  // namespace folvane
