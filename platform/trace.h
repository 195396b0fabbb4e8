// The run's trace: JSON Lines, one object a line, written and flushed as things happen.
// Every object has "ev" and "t" (milliseconds since start). Texts given as Windows-1252 are
// converted to UTF-8.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace folvane {

// One field of a trace object.
class TraceField {
 public:
  TraceField(const char* key, int64_t value);
  TraceField(const char* key, int value) : TraceField(key, static_cast<int64_t>(value)) {}
  TraceField(const char* key, bool value);
  // A publication text (Windows-1252).
  TraceField(const char* key, std::string_view text);
  TraceField(const char* key, const std::string& text) : TraceField(key, std::string_view(text)) {}
  TraceField(const char* key, const char* text) : TraceField(key, std::string_view(text)) {}
  // An array of publication texts.
  TraceField(const char* key, const std::vector<std::string>& texts);

  const std::string& json() const { return json_; }

 private:
  std::string json_;  // "key":value
};

// Opens the trace file (truncating it). Returns false when it cannot be created.
bool OpenTrace(const std::string& path);
void CloseTrace();
bool TraceEnabled();
// Writes {"ev":ev,"t":ms, fields...}.
void TraceEvent(const char* ev, std::initializer_list<TraceField> fields = {});

// JSON string literal of a UTF-8 text (quotes included).
std::string JsonQuote(std::string_view utf8);

}  // namespace folvane
