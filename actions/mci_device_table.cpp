// The table of open devices and what both the command messages and the command strings do to a
// device.
#include "actions/mci_device_table.h"

#include <vector>

#include "actions/interpreter.h"
#include "actions/page_control.h"
#include "platform/services.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// A clip whose frame rate the service does not know counts this many frames a second.
constexpr double kFallbackFrameRate = 15;

}  // namespace

MciDevice* MciTable::Find(uint16_t number) {
  auto it = devices.find(number);
  return it == devices.end() ? nullptr : &it->second;
}

MciDevice* MciTable::FindAlias(std::string_view alias) {
  auto it = byAlias.find(UpperAnsi(alias));
  return it == byAlias.end() ? nullptr : Find(it->second);
}

bool MciTable::AliasInUse(std::string_view alias) const {
  return byAlias.count(UpperAnsi(alias)) != 0;
}

uint16_t MciTable::Open(MciType type, const std::string& hostPath, const std::string& alias,
                        MciWindow window, int& error) {
  error = mci::kOk;
  if (devices.size() >= kMaxMciDevices) {
    error = mci::kOutOfMemory;
    return 0;
  }
  MciDevice device;
  device.type = type;
  device.alias = alias;
  device.element = hostPath;
  device.window = window;
  device.frames = type == MciType::AviVideo;
  if (!hostPath.empty()) {
    MediaService& media = *TheServices().Media;
    media.SetListener(&owner);
    OpenFailure failure = OpenFailure::None;
    device.clip = media.Open(hostPath, &failure);
    if (!device.clip) {
      error = failure == OpenFailure::NotFound ? mci::kFileNotFound : mci::kInvalidFile;
      return 0;
    }
    device.service = &media;
    if (!media.VideoSize(device.clip, device.sourceSize)) device.sourceSize = {};
  }
  // The next number not in use: numbers of open devices are never given twice.
  do {
    lastNumber = static_cast<uint16_t>(lastNumber + 1);
  } while (lastNumber == 0 || devices.count(lastNumber));
  device.number = lastNumber;
  byAlias[UpperAnsi(alias)] = device.number;
  if (device.clip) byClip[device.clip] = device.number;
  devices.emplace(device.number, std::move(device));
  return lastNumber;
}

int MciTable::Play(uint16_t number, int64_t fromMs, int64_t toMs, bool notify, bool wait,
                   bool repeat) {
  MciDevice* device = Find(number);
  if (!device) return mci::kInvalidDeviceId;
  MediaService* media = MediaOf(*device);
  if (!media) return device->clip ? mci::kHardware : mci::kUnsupportedFunction;
  // A notify still pending is superseded by this play and dropped: its caller hears of this one.
  device->notifyPending = false;
  device->ended = false;
  media->SetListener(&owner);
  if (!media->Play(device->clip, fromMs, toMs)) {
    device->playing = false;
    return mci::kHardware;
  }
  device->playing = true;
  device->repeat = repeat;
  device->playToMs = toMs;
  device->notifyPending = notify;
  if (!wait) return mci::kOk;

  // Events go on being handled, so the window paints and a nested script may stop or close the
  // device; the device is looked up afresh after each round.
  ++device->waits;
  for (;;) {
    device = Find(number);
    if (!device || !device->playing) break;
    if (MediaOf(*device) != media || media->State(device->clip) != ClipState::Playing) {
      device->playing = false;  // paused, or lost by the service
      break;
    }
    TheServices().Waiter->WaitForEvents(50);
  }
  if (!device) return mci::kOk;
  --device->waits;
  // The end that arrived meanwhile is told now, as the waiting call returns.
  if (device->ended && device->notifyPending) {
    device->notifyPending = false;
    device->ended = false;
    Notify(number, device->endedWell);
  }
  return mci::kOk;
}

int MciTable::Stop(uint16_t number, bool tell) {
  MciDevice* device = Find(number);
  if (!device) return mci::kInvalidDeviceId;
  if (MediaService* media = MediaOf(*device)) media->Stop(device->clip);
  device->playing = false;
  const bool pending = device->notifyPending;
  device->notifyPending = false;
  if (pending && tell) Notify(number, false);
  return mci::kOk;
}

int MciTable::Seek(uint16_t number, int64_t ms) {
  MciDevice* device = Find(number);
  if (!device) return mci::kInvalidDeviceId;
  if (!device->clip) return mci::kUnsupportedFunction;
  Stop(number, true);
  device = Find(number);  // the notify's receiver may have closed it
  if (MediaService* media = device ? MediaOf(*device) : nullptr) media->Seek(device->clip, ms);
  return mci::kOk;
}

int MciTable::Close(uint16_t number, bool tell) {
  MciDevice* device = Find(number);
  if (!device) return mci::kInvalidDeviceId;
  const bool pending = device->notifyPending;
  if (device->clip) {
    if (MediaService* media = MediaOf(*device)) media->Close(device->clip);
    // Another service installed since may have given a new device the same clip number.
    auto clip = byClip.find(device->clip);
    if (clip != byClip.end() && clip->second == number) byClip.erase(clip);
  }
  Unpaint(*device);
  byAlias.erase(UpperAnsi(device->alias));
  devices.erase(number);
  if (pending && tell) Notify(number, false);
  return mci::kOk;
}

void MciTable::CloseAll() {
  std::vector<uint16_t> aborted;
  while (!devices.empty()) {
    const uint16_t number = devices.begin()->first;
    if (devices.begin()->second.notifyPending) aborted.push_back(number);
    Close(number, false);
  }
  // Told once the table is empty, so that a receiver sees every device gone.
  for (uint16_t number : aborted) Notify(number, false);
}

MediaService* MciTable::MediaOf(const MciDevice& device) {
  return device.clip && device.service == TheServices().Media ? device.service : nullptr;
}

Rect MciTable::Destination(const MciDevice& device) {
  if (device.window == MciWindow::None) return {};
  if (device.hasDestination) return device.destination;
  const Size own = device.sourceSize;
  switch (device.window) {
    case MciWindow::None:
      return {};
    case MciWindow::Main:
      return Rect::FromSize(0, 0, own.cx, own.cy);
    case MciWindow::Own: {
      const Size area = InstalledPages().PageAreaSize();
      return Rect::FromSize((area.cx - own.cx) / 2, (area.cy - own.cy) / 2, own.cx, own.cy);
    }
  }
  return {};
}

void MciTable::Unpaint(MciDevice& device) {
  if (!device.drew) return;
  device.drew = false;
  const Rect drawn = device.drawn;
  device.drawn = {};
  InstalledPages().RepaintArea(drawn);
}

int64_t MciTable::ToMs(const MciDevice& device, int64_t value) {
  if (!device.frames) return value;
  MediaService* media = MediaOf(device);
  double fps = media ? media->FrameRate(device.clip) : 0;
  if (fps <= 0) fps = kFallbackFrameRate;
  return static_cast<int64_t>(static_cast<double>(value) * 1000.0 / fps);
}

void MciTable::Notify(uint16_t number, bool success) {
  // A copy: the receiver may replace the handler.
  if (auto receiver = owner.OnNotify) receiver(number, success);
}

}  // namespace folvane
