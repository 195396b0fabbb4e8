// The settings and the questions of command strings: set, status, info, capability, sysinfo. A
// command string has no buffer for an answer, so the questions only check what is asked.
#include "actions/mci_commands.h"
#include "platform/services.h"

namespace folvane {

namespace {

constexpr const char* kStatusItems[] = {
    "mode",        "length",        "position",       "ready",         "number of tracks",
    "time format", "media present", "start position", "current track", "audio",
    "speed"};
// Only RunMciStatus on a digital video device accepts these; other device types never consult this
// list.
constexpr const char* kVideoStatusItems[] = {
    "window handle",      "window visible", "window minimized", "window maximized", "frame rate",
    "nominal frame rate", "video",          "forward",          "palette handle",   "stretch"};
constexpr const char* kInfoItems[] = {"product", "file", "version", "window text", "identity"};
constexpr const char* kCapabilities[] = {
    "can eject",           "can play",           "can record",     "can save",
    "compound device",     "device type",        "has audio",      "has video",
    "uses files",          "can freeze",         "can lock",       "can reverse",
    "can stretch input",   "can stretch output", "can stretch",    "can test",
    "fast play rate",      "normal play rate",   "slow play rate", "maximum play rate",
    "minimum play rate",   "palettes",           "windows",        "uses palettes",
    "can monitor sources", "maximum windows"};
// Time formats of the platform that this player does not count in.
constexpr const char* kOtherTimeFormats[] = {
    "bytes",        "samples",  "hms",      "msf",           "tmsf",
    "song pointer", "smpte 24", "smpte 25", "smpte 30 drop", "smpte 30"};

// "track N" after an item of status.
int AcceptTrail(MciWords& words) {
  // Any mix of "track N", wait and notify may follow the item. The track number is read only so
  // that a missing or bad number fails.
  while (!words.AtEnd()) {
    int64_t track = 0;
    if (words.Accept("track")) {
      if (const int error = words.TakeNumber(track)) return error;
    } else if (!words.Accept("wait") && !words.Accept("notify")) {
      return mci::kUnrecognizedKeyword;
    }
  }
  return mci::kOk;
}

// Milliseconds clear device.frames and frames set it, which changes how MciTable::ToMs converts
// every later position. Frames are refused for non-video types. A platform format this player
// lacks gives kBadTimeFormat, an unknown word kBadConstant, and nothing at all kMissingParameter.
int SetTimeFormat(MciDevice& device, MciWords& words) {
  if (words.AtEnd()) return mci::kMissingParameter;
  if (words.Accept("milliseconds") || words.Accept("ms")) {
    device.frames = false;
  } else if (words.Accept("frames")) {
    if (!IsMciVideoType(device.type)) return mci::kBadTimeFormat;
    device.frames = true;
  } else if (words.AcceptOneOf(kOtherTimeFormats)) {
    return mci::kBadTimeFormat;
  } else {
    return mci::kBadConstant;
  }
  return mci::kOk;
}

int SetAudio(MciTable& table, MciDevice& device, MciWords& words) {
  // "audio all off"; one channel alone cannot be silenced, so left and right count as all.
  if (!words.Accept("all") && !words.Accept("left")) words.Accept("right");
  bool on = true;
  if (words.Accept("off"))
    on = false;
  else if (!words.Accept("on"))
    return words.AtEnd() ? mci::kMissingParameter : mci::kBadConstant;
  // A device without a clip, or whose clip came from a media service no longer current, has
  // nothing to switch, yet the setting still succeeds.
  if (MediaService* media = table.MediaOf(device)) media->SetAudible(device.clip, on);
  return mci::kOk;
}

}  // namespace

// Status needs one known item. The video items are tried only for digital video types, so "window
// handle" on an audio device is an unknown keyword. A string whose first word after the device is
// wait or notify lacks its item, so it gives kMissingParameter rather than an unknown word.
int RunMciStatus(MciTable& table, uint16_t number, MciWords& words) {
  const MciDevice& device = *table.Find(number);
  if (words.AtEnd()) return mci::kMissingParameter;
  if (!words.AcceptOneOf(kStatusItems) &&
      !(IsMciVideoType(device.type) && words.AcceptOneOf(kVideoStatusItems)))
    return words.Accept("wait") || words.Accept("notify") ? mci::kMissingParameter
                                                          : mci::kUnrecognizedKeyword;
  return AcceptTrail(words);
}

int RunMciSet(MciTable& table, uint16_t number, MciWords& words) {
  MciDevice& device = *table.Find(number);
  // At least one real setting is required, so "set x wait" alone ends with kMissingParameter.
  bool any = false;
  while (!words.AtEnd()) {
    int error = mci::kOk;
    if (words.Accept("time format")) {
      error = SetTimeFormat(device, words);
      any = true;
    } else if (words.Accept("audio")) {
      error = SetAudio(table, device, words);
      any = true;
    } else if (words.Accept("door")) {
      // Door and speed are recognised but not done; the command ends here without reading the rest
      // of the string.
      return words.Accept("open") || words.Accept("closed") ? mci::kUnsupportedFunction
                                                            : mci::kMissingParameter;
    } else if (IsMciVideoType(device.type) && words.Accept("video")) {
      // Pictures on or off: hidden pictures are the window's state; accepted as it stands.
      if (!words.Accept("on") && !words.Accept("off")) return mci::kMissingParameter;
      // "video on" and "video off" change nothing here, but they count as a setting for the check
      // at the end.
      any = true;
    } else if (words.Accept("speed")) {
      return mci::kUnsupportedFunction;
    } else if (!words.Accept("wait") && !words.Accept("notify")) {
      return mci::kUnrecognizedKeyword;
    }
    if (error) return error;
  }
  return any ? mci::kOk : mci::kMissingParameter;
}

int RunMciInfo(MciTable&, uint16_t, MciWords& words) {
  if (words.AtEnd()) return mci::kMissingParameter;
  if (!words.AcceptOneOf(kInfoItems)) return mci::kUnrecognizedKeyword;
  return AcceptOnlyWaitAndNotify(words);
}

int RunMciCapability(MciTable&, uint16_t, MciWords& words) {
  if (words.AtEnd()) return mci::kMissingParameter;
  if (!words.AcceptOneOf(kCapabilities)) return mci::kUnrecognizedKeyword;
  return AcceptOnlyWaitAndNotify(words);
}

int RunMciSysinfo(MciWords& words) {
  if (words.AtEnd()) return mci::kMissingDeviceName;
  // The name is not looked up, so sysinfo needs no open device.
  words.Take();  // "all", a device type or an alias: every one has an answer
  int64_t index = 0;
  // Quantity and installname need nothing more, while name needs an index number that is parsed
  // only to check it; a following "open" is optional.
  if (words.Accept("quantity") || words.Accept("installname")) {
  } else if (words.Accept("name")) {
    if (const int error = words.TakeNumber(index)) return error;
  } else {
    return words.AtEnd() ? mci::kMissingParameter : mci::kUnrecognizedKeyword;
  }
  words.Accept("open");
  return AcceptOnlyWaitAndNotify(words);
}

}  // namespace folvane
