// Any bytes as an events file (--events): parsing must end with the events or a message naming
// the line at fault, never crash; every event parsed holds what its line gave.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/events_file.h"
#include "fuzz/fuzz_support.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using folvane::AutomationEvent;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<AutomationEvent> events;
  std::string error;
  const bool parsed = folvane::ParseEventsText(text, events, error);
  Require(parsed == error.empty());
  if (!parsed) Require(error.rfind("line ", 0) == 0);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  int previous = 0;
  for (const AutomationEvent& event : events) {
    Require(event.line > previous && event.line <= lines);
    previous = event.line;
    switch (event.kind) {
      case AutomationEvent::Key:
        Require(folvane::IsKnownKeyName(event.text));
        break;
      case AutomationEvent::Wait:
      case AutomationEvent::Answer:
      case AutomationEvent::Menu:
        Require(event.x >= 0);
        break;
      case AutomationEvent::Type:
      case AutomationEvent::Screenshot:
      case AutomationEvent::Vars:
        Require(!event.text.empty());
        break;
      default:
        break;
    }
  }
  return 0;
}
