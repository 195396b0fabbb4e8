// A device table of its own on the null media service, with pages without a window that record
// what is drawn over them and repainted.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "actions/interpreter.h"
#include "actions/mci_devices.h"
#include "actions/page_control.h"
#include "platform/services.h"
#include "store/host_path.h"

namespace folvane {

class MciTest : public ::testing::Test {
 protected:
  MciTest() : services_({.Waiter = &waiter, .Media = &media}) {
    // The clips lie beside a program file of their own; missing.wav does not.
    previousProgram_ = ProgramPath();
    SetProgramPath(folder_.path().toStdString() + "/pub.exe");
    QDir(folder_.path()).mkdir("dir");
    QDir(folder_.path()).mkdir("my clips");
    for (const char* name :
         {"a.wav", "b.wav", "broken.wav", "clip.avi", "x.wav", "y.wav", "z.wav", "x.mpg", "x.rmi",
          "x.xyz", "x", "y", "dir/x.mid", "dir/x.wav", "my clip.wav", "my clips/x.wav"})
      std::ofstream(folder_.path().toStdString() + "/" + name) << "x";
    InstallPageControl(&pages);
    // clip.avi: 160 x 120 pictures, 10 a second, two seconds long.
    media.templates[Host("clip.avi")] = {
        .video = true, .size = {160, 120}, .fps = 10, .lengthMs = 2000};
    media.missing.insert(Host("missing.wav"));
    media.unplayable.insert(Host("broken.wav"));
    devices.OnNotify = [this](uint16_t device, bool success) {
      notified.emplace_back(device, success);
    };
  }
  ~MciTest() override {
    media.SetListener(nullptr);
    InstallPageControl(nullptr);
    SetProgramPath(previousProgram_);
  }

  // The host path a publication's name for a clip becomes (no archive is open).
  static std::string Host(const std::string& name) { return ResolveDiskPath(name); }
  int Send(const std::string& command) { return devices.SendString(command); }
  // The media service's clip of the clip most recently opened.
  ClipId LastClip() const { return media.clips.empty() ? 0 : media.clips.rbegin()->first; }

  NullWaiter waiter;
  NullMediaService media;
  StillPages pages;
  MciDevices devices;
  std::vector<std::pair<uint16_t, bool>> notified;

 private:
  QTemporaryDir folder_;
  std::string previousProgram_;
  ScopedServices services_;
};

}  // namespace folvane
