// Test media written by tests/support/make_test_media.py into a temporary folder, a listener
// that records what the service reports, and waiting for it while the event loop runs.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/media.h"

namespace folvane::testing {

inline std::string Python() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Writes one file: `kind` and `options` are the script's command line after its name.
inline std::string MakeMedia(const QTemporaryDir& dir, const std::string& name,
                             const std::string& kindAndOptions) {
  const std::string out = dir.filePath(QString::fromStdString(name)).toStdString();
  const std::string script = std::string(FOLVANE_SOURCE_DIR) + "/tests/support/make_test_media.py";
  const std::string kind = kindAndOptions.substr(0, kindAndOptions.find(' '));
  const std::string options =
      kind.size() < kindAndOptions.size() ? kindAndOptions.substr(kind.size()) : "";
  const std::string command = Python() + " '" + script + "' " + kind + " '" + out + "'" + options;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return out;
}

struct RecordingListener : MediaListener {
  struct End {
    ClipId clip;
    bool success;
  };
  void ClipEnded(ClipId clip, bool success) override { ends.push_back({clip, success}); }
  void ClipFrame(ClipId clip, const QImage& frame) override {
    frameClips.push_back(clip);
    lastFrame = frame.copy();
  }
  std::vector<End> ends;
  std::vector<ClipId> frameClips;
  QImage lastFrame;
};

// Runs the event loop until done() or the time is up; true when done.
inline bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Runs the event loop for a while (to see that nothing arrives).
inline void RunEventsFor(int ms) {
  RunEventsUntil([] { return false; }, ms);
}

}  // namespace folvane::testing
