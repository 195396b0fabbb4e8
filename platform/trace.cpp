/*
 * Builds the trace's JSON Lines by hand. JsonQuote escapes a text, and each TraceField holds one
 * finished "key":value fragment. TraceEvent puts the fields behind "ev" and "t" and writes the
 * line to the one file handle that OpenTrace, CloseTrace and TraceEnabled share.
 */
#include "platform/trace.h"

#include <cstdio>

#include "platform/clock.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {
// Null while no trace is open, which makes TraceEvent return at once.
std::FILE* g_trace = nullptr;
}

std::string JsonQuote(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

TraceField::TraceField(const char* key, int64_t value)
    : json_(JsonQuote(key) + ":" + std::to_string(value)) {}

TraceField::TraceField(const char* key, bool value)
    : json_(JsonQuote(key) + ":" + (value ? "true" : "false")) {}

TraceField::TraceField(const char* key, std::string_view text)
    : json_(JsonQuote(key) + ":" + JsonQuote(Cp1252ToUtf8(text))) {}

TraceField::TraceField(const char* key, const std::vector<std::string>& texts) {
  json_ = JsonQuote(key) + ":[";
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i) json_ += ',';
    json_ += JsonQuote(Cp1252ToUtf8(texts[i]));
  }
  json_ += ']';
}

bool OpenTrace(const std::string& path) {
  // Closing first means a second open never leaves the earlier file open; if the new open fails,
  // tracing stays off.
  CloseTrace();
  g_trace = std::fopen(path.c_str(), "w");
  return g_trace != nullptr;
}

void CloseTrace() {
  if (g_trace) std::fclose(g_trace);
  g_trace = nullptr;
}

bool TraceEnabled() {
  return g_trace != nullptr;
}

void TraceEvent(const char* ev, std::initializer_list<TraceField> fields) {
  if (!g_trace) return;
  std::string line = "{\"ev\":" + JsonQuote(ev) + ",\"t\":" + std::to_string(ElapsedMs());
  for (const TraceField& f : fields) {
    line += ',';
    line += f.json();
  }
  line += "}\n";
  std::fwrite(line.data(), 1, line.size(), g_trace);
  std::fflush(g_trace);
}

}  // namespace folvane
