// The device table and the command messages of the media commands.
#include "actions/mci_devices.h"

#include <algorithm>

#include "actions/interpreter.h"
#include "actions/mci_device_table.h"
#include "actions/page_control.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

MediaService& Media() {
  return *TheServices().Media;
}

Rect Union(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// A clip whose frame rate the service does not know counts this many frames a second.
constexpr double kFallbackFrameRate = 15;

}  // namespace

// ---- The table ---------------------------------------------------------------------------------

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
    MediaService& media = Media();
    media.SetListener(&owner);
    OpenFailure failure = OpenFailure::None;
    device.clip = media.Open(hostPath, &failure);
    if (!device.clip) {
      error = failure == OpenFailure::NotFound ? mci::kFileNotFound : mci::kInvalidFile;
      return 0;
    }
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
  if (!device->clip) return mci::kUnsupportedFunction;
  // A notify still pending is superseded by this play and dropped: its caller hears of this one.
  device->notifyPending = false;
  device->ended = false;
  MediaService& media = Media();
  media.SetListener(&owner);
  if (!media.Play(device->clip, fromMs, toMs)) {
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
    if (media.State(device->clip) != ClipState::Playing) {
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
  if (device->clip) Media().Stop(device->clip);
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
  if (device) Media().Seek(device->clip, ms);
  return mci::kOk;
}

int MciTable::Close(uint16_t number, bool tell) {
  MciDevice* device = Find(number);
  if (!device) return mci::kInvalidDeviceId;
  const bool pending = device->notifyPending;
  if (device->clip) {
    Media().Close(device->clip);
    byClip.erase(device->clip);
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
  double fps = device.clip ? Media().FrameRate(device.clip) : 0;
  if (fps <= 0) fps = kFallbackFrameRate;
  return static_cast<int64_t>(static_cast<double>(value) * 1000.0 / fps);
}

void MciTable::Notify(uint16_t number, bool success) {
  // A copy: the receiver may replace the handler.
  if (auto receiver = owner.OnNotify) receiver(number, success);
}

struct MciDevices::Impl : MciTable {
  using MciTable::MciTable;
};

// ---- The command messages -----------------------------------------------------------------------

MciDevices::MciDevices() : impl_(new Impl(*this)) {}

MciDevices::~MciDevices() {
  delete impl_;
}

uint16_t MciDevices::OpenElement(const std::string& path, const std::string& alias, int& error) {
  const std::optional<MciType> type = MciTypeFromExtension(path);
  if (!type) {
    error = mci::kExtensionNotFound;
    return 0;
  }
  const std::string& name = alias.empty() ? path : alias;
  if (impl_->AliasInUse(name)) {
    error = alias.empty() ? mci::kDeviceOpen : mci::kDuplicateAlias;
    return 0;
  }
  return impl_->Open(*type, path, name, MciWindow::None, error);
}

bool MciDevices::HasVideo(uint16_t device) {
  const MciDevice* d = impl_->Find(device);
  return d && d->clip && Media().HasVideo(d->clip);
}

bool MciDevices::SourceSize(uint16_t device, Size& size) {
  const MciDevice* d = impl_->Find(device);
  return d && d->clip && Media().VideoSize(d->clip, size);
}

int MciDevices::SetWindow(uint16_t device, bool mainWindow) {
  MciDevice* d = impl_->Find(device);
  if (!d) return mci::kInvalidDeviceId;
  if (!IsMciVideoType(d->type)) return mci::kUnsupportedFunction;
  d->window = mainWindow ? MciWindow::Main : MciWindow::None;
  return mci::kOk;
}

int MciDevices::PutDestination(uint16_t device, const Rect& rect) {
  MciDevice* d = impl_->Find(device);
  if (!d) return mci::kInvalidDeviceId;
  if (!IsMciVideoType(d->type)) return mci::kUnsupportedFunction;
  d->hasDestination = true;
  d->destination = rect;
  return mci::kOk;
}

int MciDevices::Play(uint16_t device, int64_t fromMs, bool notify, bool wait) {
  return impl_->Play(device, fromMs, -1, notify, wait, false);
}

MciMode MciDevices::Mode(uint16_t device) {
  const MciDevice* d = impl_->Find(device);
  if (!d) return MciMode::NotReady;
  if (!d->clip) return MciMode::Stopped;
  switch (Media().State(d->clip)) {
    case ClipState::NotReady:
      return MciMode::NotReady;
    case ClipState::Stopped:
      return MciMode::Stopped;
    case ClipState::Playing:
      return MciMode::Playing;
    case ClipState::Paused:
      return MciMode::Paused;
  }
  return MciMode::NotReady;
}

int MciDevices::Stop(uint16_t device) {
  return impl_->Stop(device, false);
}

int MciDevices::Close(uint16_t device) {
  return impl_->Close(device, false);
}

void MciDevices::CloseAll() {
  impl_->CloseAll();
}

int MciDevices::SendString(const std::string& command) {
  const int result = RunMciString(*impl_, command);
  TraceEvent("mci", {{"command", command}, {"result", result}});
  return result;
}

int MciDevices::OpenCount() const {
  return static_cast<int>(impl_->devices.size());
}

// ---- What the media service reports ------------------------------------------------------------

void MciDevices::ClipEnded(ClipId clip, bool success) {
  auto it = impl_->byClip.find(clip);
  if (it == impl_->byClip.end()) return;
  const uint16_t number = it->second;
  MciDevice* d = impl_->Find(number);
  if (!d || !d->playing) return;
  if (success && d->repeat && Media().Play(clip, 0, d->playToMs)) return;
  d->playing = false;
  if (!d->notifyPending) return;
  if (d->waits > 0) {  // told when the waiting Play returns
    d->ended = true;
    d->endedWell = success;
    return;
  }
  d->notifyPending = false;
  impl_->Notify(number, success);
}

void MciDevices::ClipFrame(ClipId clip, const QImage& frame) {
  auto it = impl_->byClip.find(clip);
  if (it == impl_->byClip.end()) return;
  MciDevice* d = impl_->Find(it->second);
  if (!d || d->hidden || !IsMciVideoType(d->type)) return;
  const Rect where = impl_->Destination(*d);
  if (where.IsEmpty()) return;
  InstalledPages().DrawOverPage(where, frame);
  d->drew = true;
  d->drawn = Union(d->drawn, where);
}

MciDevices& TheMciDevices() {
  static MciDevices devices;
  return devices;
}

}  // namespace folvane
