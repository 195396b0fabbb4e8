// Answers queued by the events file for the next dialog of each kind. A dialog takes the first
// answer of its kind; in a headless run a dialog that finds none is closed without a choice.
#pragma once

#include <deque>
#include <optional>
#include <string>

namespace folvane {

struct AutomationQueues {
  bool Headless = false;
  std::deque<int> Answers;                           // message dialogs: button number, 0 closed
  std::deque<int> Menus;                             // popup menus: item number, 0 dismissed
  std::deque<std::optional<std::string>> Passwords;  // password dialogs: text and OK, or Cancel
  std::deque<bool> Prints;                           // printer set-up: OK or Cancel

  template <typename T>
  static std::optional<T> Take(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
  }
};

AutomationQueues& Automation();

}  // namespace folvane
