// Facts about the machine as the window host knows them.
#pragma once

#include "platform/system_facts.h"

namespace folvane {

class QtSystem : public SystemService {
 public:
  // screenSize: the screen size the run decided on (the --screen option or the primary screen).
  explicit QtSystem(Size screenSize) : screenSize_(screenSize) {}

  std::string UserName() override;
  std::string TempDir() override;
  Size ScreenSize() override { return screenSize_; }
  // The primary screen's depth; 24 without a screen (or before the application exists).
  int ScreenBitsPerPixel() override;

 private:
  Size screenSize_;
};

}  // namespace folvane
