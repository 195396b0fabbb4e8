// Any bytes as media-control command strings, one a line, sent in turn to a device table on the
// null media service: each must answer 0 or an error number, never crash or hang, and closing
// everything must leave no clip open.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "actions/interpreter.h"
#include "actions/mci_devices.h"
#include "actions/page_control.h"
#include "fuzz/fuzz_support.h"
#include "platform/services.h"
#include "store/host_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  NullMediaService media;
  media.templates[ResolveDiskPath("v.avi")] = {.video = true, .size = {32, 24}, .fps = 10};
  NullWaiter waiter;
  ScopedServices services({.Waiter = &waiter, .Media = &media});
  StillPages pages;
  InstallPageControl(&pages);
  MciDevices devices;
  // As the media commands do: an entry told of its end closes its device.
  devices.OnNotify = [&](uint16_t device, bool) { devices.Close(device); };
  // Waiting plays end after a few rounds; a repeating one is closed in the end.
  int rounds = 0;
  waiter.onWaitForEvents = [&](int) {
    for (auto& [clip, fake] : media.clips) {
      if (fake.state != ClipState::Playing) continue;
      media.SendFrame(clip, 0x808080);
      media.Finish(clip);
      break;
    }
    if (++rounds % 16 == 0) devices.CloseAll();
  };

  size_t start = 0;
  for (int line = 0; line < 64 && start <= text.size(); ++line) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const int result = devices.SendString(std::string(text.substr(start, end - start)));
    fuzzing::Require(result == mci::kOk || (result >= 257 && result <= 306));
    start = end + 1;
  }
  devices.CloseAll();
  fuzzing::Require(devices.OpenCount() == 0 && media.OpenClipCount() == 0);
  media.SetListener(nullptr);
  InstallPageControl(nullptr);
  return 0;
}
