// The media-control devices: the command messages of the media commands and what the media
// service reports.
#include "actions/mci_devices.h"

#include "actions/interpreter.h"
#include "actions/mci_device_table.h"
#include "actions/page_control.h"
#include "platform/services.h"
#include "platform/trace.h"

namespace folvane {

namespace {

// The device's media service; nullptr for an unknown device number as well as in
// MciTable::MediaOf's own cases.
MediaService* MediaOf(MciTable& table, uint16_t device) {
  const MciDevice* d = table.Find(device);
  return d ? table.MediaOf(*d) : nullptr;
}

}  // namespace

// Impl takes over MciTable's constructor, so the table is built with this MciDevices as its owner
// while the header shows only a pointer.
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
  // Without an alias the path itself becomes the alias, so a file already open without one reports
  // kDeviceOpen; a taken explicit alias reports kDuplicateAlias, which MediaList::PlayClip answers
  // by retrying with a numbered alias.
  const std::string& name = alias.empty() ? path : alias;
  if (impl_->AliasInUse(name)) {
    error = alias.empty() ? mci::kDeviceOpen : mci::kDuplicateAlias;
    return 0;
  }
  return impl_->Open(*type, path, name, MciWindow::None, error);
}

bool MciDevices::HasVideo(uint16_t device) {
  MediaService* media = MediaOf(*impl_, device);
  // Find succeeds here: MediaOf returned a service only for a device it found.
  return media && media->HasVideo(impl_->Find(device)->clip);
}

bool MciDevices::SourceSize(uint16_t device, Size& size) {
  MediaService* media = MediaOf(*impl_, device);
  return media && media->VideoSize(impl_->Find(device)->clip, size);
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
  MediaService* media = impl_->MediaOf(*d);
  // Without the installed service, a device with a clip cannot be asked and counts as NotReady; a
  // device opened without a file counts as Stopped.
  if (!media) return d->clip ? MciMode::NotReady : MciMode::Stopped;
  switch (media->State(d->clip)) {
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
  MediaService* media = d ? impl_->MediaOf(*d) : nullptr;
  // Ends from a replaced service, or for a device that no longer plays, are ignored.
  if (!media || !d->playing) return;
  // A repeating device that ended well starts again from 0 to the same end point; only when that
  // restart fails does the end go on below.
  if (success && d->repeat && media->Play(clip, 0, d->playToMs)) return;
  d->playing = false;
  if (!d->notifyPending) return;
  if (d->waits > 0) {  // told when the waiting Play returns
    d->ended = true;
    d->endedWell = success;
    return;
  }
  // Cleared before Notify, so a later end of this same play returns at the check above and is not
  // told again.
  d->notifyPending = false;
  impl_->Notify(number, success);
}

void MciDevices::ClipFrame(ClipId clip, const QImage& frame) {
  auto it = impl_->byClip.find(clip);
  if (it == impl_->byClip.end()) return;
  MciDevice* d = impl_->Find(it->second);
  // Frames are dropped for hidden devices, devices of a non-video type and devices whose service
  // is no longer installed.
  if (!d || !impl_->MediaOf(*d) || d->hidden || !IsMciVideoType(d->type)) return;
  const Rect where = impl_->Destination(*d);
  if (where.IsEmpty()) return;
  InstalledPages().DrawOverPage(where, frame);
  d->drew = true;
  // The union grows with every frame drawn, so the whole area the device covered can be repainted
  // later, even after its destination moved.
  d->drawn = Rect::Union(d->drawn, where);
}

MciDevices& TheMciDevices() {
  // Built on the first call and kept for the rest of the process.
  static MciDevices devices;
  return devices;
}

}  // namespace folvane
