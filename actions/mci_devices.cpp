// Placeholder until the device table lands: nothing opens.
#include "actions/mci_devices.h"

namespace folvane {

struct MciDevices::Impl {};

MciDevices::MciDevices() : impl_(new Impl) {}
MciDevices::~MciDevices() {
  delete impl_;
}
uint16_t MciDevices::OpenElement(const std::string&, const std::string&, int& error) {
  error = mci::kCannotLoadDriver;
  return 0;
}
bool MciDevices::HasVideo(uint16_t) {
  return false;
}
bool MciDevices::SourceSize(uint16_t, Size&) {
  return false;
}
int MciDevices::SetWindow(uint16_t, bool) {
  return mci::kInvalidDeviceId;
}
int MciDevices::PutDestination(uint16_t, const Rect&) {
  return mci::kInvalidDeviceId;
}
int MciDevices::Play(uint16_t, int64_t, bool, bool) {
  return mci::kInvalidDeviceId;
}
MciMode MciDevices::Mode(uint16_t) {
  return MciMode::NotReady;
}
int MciDevices::Stop(uint16_t) {
  return mci::kInvalidDeviceId;
}
int MciDevices::Close(uint16_t) {
  return mci::kInvalidDeviceId;
}
void MciDevices::CloseAll() {}
int MciDevices::SendString(const std::string&) {
  return mci::kUnrecognizedCommand;
}
int MciDevices::OpenCount() const {
  return 0;
}
void MciDevices::ClipEnded(ClipId, bool) {}
void MciDevices::ClipFrame(ClipId, const QImage&) {}

MciDevices& TheMciDevices() {
  static MciDevices devices;
  return devices;
}

}  // namespace folvane
