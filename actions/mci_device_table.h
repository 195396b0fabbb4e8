// Inside the media-control devices: the table of open devices and what the command messages and
// the command strings both do to a device. Only the mci_*.cpp files include this.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "actions/mci_device_types.h"
#include "actions/mci_devices.h"

namespace folvane {

// Where a device's pictures go. A device opened by a command string has a window of its own
// until told otherwise; on this player that window is the middle of the page area.
enum class MciWindow { None, Own, Main };

struct MciDevice {
  uint16_t number = 0;
  std::string alias;  // as given; found upper-cased
  MciType type = MciType::WaveAudio;
  std::string element;              // host path; "" for a device opened without a file
  ClipId clip = 0;                  // 0 without a file
  MediaService* service = nullptr;  // the service that opened the clip
  MciWindow window = MciWindow::None;
  bool hidden = false;  // "window ... state hide"
  bool hasDestination = false;
  Rect destination;     // page coordinates, set by "put ... destination at" or PutDestination
  Size sourceSize;      // the clip's own picture size (0 x 0 without video)
  bool frames = false;  // time format: frames, else milliseconds
  bool playing = false;
  bool repeat = false;
  int64_t playToMs = -1;
  bool notifyPending = false;             // OnNotify hears of this play's end
  int waits = 0;                          // Play calls waiting for this device's end
  bool ended = false, endedWell = false;  // an end that arrived while waiting
  bool drew = false;
  Rect drawn;  // the bounds of everything drawn since the last repaint
};

// The table behind MciDevices (its Impl).
struct MciTable {
  explicit MciTable(MciDevices& owner) : owner(owner) {}

  MciDevice* Find(uint16_t number);
  MciDevice* FindAlias(std::string_view alias);
  bool AliasInUse(std::string_view alias) const;

  // Opens a device (a clip when hostPath is not empty): its number, or 0 with the error.
  uint16_t Open(MciType type, const std::string& hostPath, const std::string& alias,
                MciWindow window, int& error);
  // Plays from fromMs (-1: where it stands) to toMs (-1: the end); notify: OnNotify hears of the
  // end; wait: returns when the device no longer plays.
  int Play(uint16_t number, int64_t fromMs, int64_t toMs, bool notify, bool wait, bool repeat);
  // Stops; a pending notify is dropped, or told as aborted when tell.
  int Stop(uint16_t number, bool tell);
  int Seek(uint16_t number, int64_t ms);
  int Close(uint16_t number, bool tell);
  void CloseAll();

  // The service of the device's clip while it is the one installed; nullptr without a clip or
  // when another service has been installed since (its clip numbers mean other clips).
  MediaService* MediaOf(const MciDevice& device);
  // Where the device's pictures go now; empty when they go nowhere.
  Rect Destination(const MciDevice& device);
  // Repaints what the device drew (its pictures are gone or go elsewhere now).
  void Unpaint(MciDevice& device);
  int64_t ToMs(const MciDevice& device, int64_t value);
  void Notify(uint16_t number, bool success);

  MciDevices& owner;
  std::map<uint16_t, MciDevice> devices;
  std::unordered_map<std::string, uint16_t> byAlias;  // upper-cased alias
  std::unordered_map<ClipId, uint16_t> byClip;
  uint16_t lastNumber = 0;
};

// Carries out one command string on the table; the error number.
int RunMciString(MciTable& table, std::string_view command);
// "open ...": the words after the command word.
class MciWords;
int RunMciOpen(MciTable& table, MciWords& words);

// More open devices than this is taken for a runaway script.
constexpr size_t kMaxMciDevices = 1024;

}  // namespace folvane
