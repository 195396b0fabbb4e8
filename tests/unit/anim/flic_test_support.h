// FLIC files for the decoder's tests: made by tests/support/make_test_flic.py from Python
// expressions (one interpreter for a whole table), read whole, and decoded to the end.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "anim/flic_decoder.h"

namespace folvane::testing {

inline std::string Python() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

inline std::string SupportDir() {
  return std::string(FOLVANE_SOURCE_DIR) + "/tests/support";
}

inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Evaluates each expression with make_test_flic imported as m (and struct at hand) and returns
// the bytes each gives, by name. Fails the test when Python does.
inline std::map<std::string, std::vector<uint8_t>> MakeFlics(
    const std::map<std::string, std::string>& expressions) {
  std::map<std::string, std::vector<uint8_t>> made;
  QTemporaryDir dir;
  if (!dir.isValid()) {
    ADD_FAILURE() << "no temporary folder";
    return made;
  }
  const std::string folder = dir.path().toStdString();
  std::string script = "import sys, struct\nsys.path.insert(0, '" + SupportDir() +
                       "')\nimport make_test_flic as m\n";
  for (const auto& [name, expression] : expressions)
    script += "open('" + folder + "/" + name + "', 'wb').write(" + expression + ")\n";
  const std::string scriptPath = folder + "/make.py";
  std::ofstream(scriptPath) << script;
  const std::string command = Python() + " '" + scriptPath + "'";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "writing the test files failed:\n" << script;
    return made;
  }
  for (const auto& entry : expressions)
    made[entry.first] = ReadFileBytes(folder + "/" + entry.first);
  return made;
}

// Decodes every frame left; the frames' reports in order. A decoder that never ends fails.
inline std::vector<FlicFrame> DecodeAll(FlicDecoder& decoder, const FlicFrameHooks& hooks = {}) {
  std::vector<FlicFrame> frames;
  for (;;) {
    FlicFrame frame = decoder.DecodeNextFrame(hooks);
    if (frame.status == FlicFrame::kEnd) break;
    frames.push_back(frame);
    if (frames.size() > 70000) {
      ADD_FAILURE() << "more frames than a header can declare";
      break;
    }
  }
  return frames;
}

}  // namespace folvane::testing
