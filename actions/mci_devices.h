// The media control devices a publication opens: clips opened by the media commands and by
// MCICommand's command strings share one table of devices, with their aliases, so that
// "close all" closes both and a command string reaches a clip by its alias.
//
// A device plays through the media service (platform/media.h). A device with video and a window
// draws its frames into the page area (PageControl::DrawOverPage) in its destination rectangle.
// Everything runs on the user-interface thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas_types.h"
#include "platform/media.h"

namespace folvane {

// The platform's error numbers for media control (0: success).
namespace mci {
constexpr int kOk = 0;
constexpr int kInvalidDeviceId = 257;
constexpr int kUnrecognizedKeyword = 259;
constexpr int kUnrecognizedCommand = 261;
constexpr int kHardware = 262;
constexpr int kInvalidDeviceName = 263;
constexpr int kOutOfMemory = 264;
constexpr int kDeviceOpen = 265;
constexpr int kCannotLoadDriver = 266;
constexpr int kMissingCommandString = 267;
constexpr int kParamOverflow = 268;
constexpr int kMissingStringArgument = 269;
constexpr int kBadInteger = 270;
constexpr int kParserInternal = 271;
constexpr int kDriverInternal = 272;
constexpr int kMissingParameter = 273;
constexpr int kUnsupportedFunction = 274;
constexpr int kFileNotFound = 275;
constexpr int kDeviceNotReady = 276;
constexpr int kInternal = 277;
constexpr int kDriver = 278;
constexpr int kCannotUseAll = 279;
constexpr int kMultiple = 280;
constexpr int kExtensionNotFound = 281;
constexpr int kOutOfRange = 282;
constexpr int kFlagsNotCompatible = 284;
constexpr int kFileNotSaved = 286;
constexpr int kDeviceTypeRequired = 287;
constexpr int kDeviceLocked = 288;
constexpr int kDuplicateAlias = 289;
constexpr int kBadConstant = 290;
constexpr int kMustUseShareable = 291;
constexpr int kMissingDeviceName = 292;
constexpr int kBadTimeFormat = 293;
constexpr int kNoClosingQuote = 294;
constexpr int kDuplicateFlags = 295;
constexpr int kInvalidFile = 296;
constexpr int kNullParameterBlock = 297;
constexpr int kUnnamedResource = 298;
constexpr int kNewRequiresAlias = 299;
constexpr int kNotifyOnAutoOpen = 300;
constexpr int kNoElementAllowed = 301;
constexpr int kNonapplicableFunction = 302;
constexpr int kIllegalForAutoOpen = 303;
constexpr int kFilenameRequired = 304;
constexpr int kExtraCharacters = 305;
constexpr int kDeviceNotInstalled = 306;
}  // namespace mci

// What a device is doing (the answer to "status ... mode").
enum class MciMode { NotReady, Stopped, Playing, Paused, Seeking, Open };

class MciDevices : public MediaListener {
 public:
  MciDevices();
  ~MciDevices() override;
  MciDevices(const MciDevices&) = delete;
  MciDevices& operator=(const MciDevices&) = delete;

  // ---- The command messages the media commands send ------------------------------------------
  // Opens a file (a host path) as a device with an alias; the device type follows from the file.
  // The device number (> 0), or 0 with the error number in error.
  uint16_t OpenElement(const std::string& path, const std::string& alias, int& error);
  bool HasVideo(uint16_t device);
  // The clip's own picture size; false without video or for an unknown device.
  bool SourceSize(uint16_t device, Size& size);
  // The main window becomes (true) or stops being (false) the device's window.
  int SetWindow(uint16_t device, bool mainWindow);
  // Where the device's pictures go, in page coordinates.
  int PutDestination(uint16_t device, const Rect& rect);
  // Plays from a position (-1: where it stands) to the end. notify: OnNotify hears of the end.
  // wait: returns only when the clip has ended or was stopped or closed, handling events
  // meanwhile so that the window keeps painting.
  int Play(uint16_t device, int64_t fromMs, bool notify, bool wait);
  MciMode Mode(uint16_t device);
  int Stop(uint16_t device);
  // Closes the device; a device that drew into the page has its rectangle repainted.
  int Close(uint16_t device);
  void CloseAll();

  // ---- Command strings (MCICommand) ----------------------------------------------------------
  // Carries out a command string and returns its error number; traces {"ev":"mci"}.
  int SendString(const std::string& command);

  // A device that was played with notify ended: success on a successful end; not success when it
  // was aborted (stopped or closed by a command string or by CloseAll), superseded or failed. An
  // end arrives from the event loop; an abort may come from inside SendString or CloseAll.
  std::function<void(uint16_t device, bool success)> OnNotify;

  int OpenCount() const;

  // MediaListener: the media service's ends and frames.
  void ClipEnded(ClipId clip, bool success) override;
  void ClipFrame(ClipId clip, const QImage& frame) override;

 private:
  struct Impl;
  Impl* impl_;
};

// The process's devices, listening to the installed media service.
MciDevices& TheMciDevices();

}  // namespace folvane
