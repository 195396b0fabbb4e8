// Playing animations in tests: test files packed into a publication archive that TheArchive()
// reads, and a page surface of the tests' own that records what the players showed. Players draw
// through the default interface-thread service, which runs the work on the player's own thread,
// so what they record is guarded.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "flic_test_support.h"
#include "platform/animation.h"
#include "platform/main_thread.h"
#include "store/archive.h"

namespace folvane::testing {

// Packs the files into an archive and opens it as the process's archive for the fixture's
// lifetime.
class ArchiveOfFiles {
 public:
  explicit ArchiveOfFiles(const std::map<std::string, std::vector<uint8_t>>& files) {
    ArchiveWriter writer;
    for (const auto& [name, bytes] : files) writer.Add(name, kKindPicture, bytes);
    const std::string program = dir_.path().toStdString() + "/pub.exe";
    EXPECT_EQ(writer.WriteTo(program), 0);
    EXPECT_EQ(TheArchive().Open(program), 0);
  }
  ~ArchiveOfFiles() { TheArchive().Close(); }
  ArchiveOfFiles(const ArchiveOfFiles&) = delete;
  ArchiveOfFiles& operator=(const ArchiveOfFiles&) = delete;

 private:
  QTemporaryDir dir_;
};

// A 320 x 240 page in one grey, with the rectangles shown on it.
class TestPage {
 public:
  static constexpr QRgb kGrey = 0xFF808080;

  TestPage() : image_(320, 240, QImage::Format_RGB32) { image_.fill(kGrey); }

  AnimationSurface Surface() {
    return {[this] { return &image_; },
            [this](const Rect& changed) {
              std::lock_guard<std::mutex> lock(mutex_);
              shown_.push_back(changed);
            }};
  }
  // Read once the players have ended.
  QRgb Pixel(int x, int y) const { return image_.pixel(x, y); }
  const QImage& Image() const { return image_; }
  std::vector<Rect> Shown() {
    std::lock_guard<std::mutex> lock(mutex_);
    return shown_;
  }

 private:
  QImage image_;
  std::mutex mutex_;
  std::vector<Rect> shown_;
};

// Runs work on the calling thread, as DirectMainThread does, but one piece at a time: players
// drawing on one page take turns as they do on the one interface thread.
class SerialMainThread : public MainThreadService {
 public:
  void RunAndWait(const std::function<void()>& work) override {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (work) work();
  }

 private:
  std::recursive_mutex mutex_;
};

// A palette expression for make_test_flic: 1 red, 2 green, 3 blue, the rest black.
inline const char* kTestPalette =
    "[(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255)] + [(0, 0, 0)] * 252";

}  // namespace folvane::testing
