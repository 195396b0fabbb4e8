// Command strings: the command word, the device it names and the playing commands. Opening,
// the settings and queries, and the window commands have files of their own.
#include <algorithm>
#include <string>
#include <vector>

#include "actions/mci_commands.h"
#include "actions/mci_device_table.h"
#include "actions/mci_tokens.h"
#include "platform/services.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// The devices a command reaches: the one named, or every open one for "all".
std::vector<uint16_t> Targets(MciTable& table, uint16_t number) {
  // MciTable::Open never hands out number 0, so RunMciString passes 0 for "all". The numbers are
  // copied first, because stopping a device may run a notify receiver that closes devices while
  // the loop is still going.
  if (number) return {number};
  std::vector<uint16_t> all;
  all.reserve(table.devices.size());
  for (const auto& [n, device] : table.devices) all.push_back(n);
  return all;
}

// A position in the device's time format, checked against the clip's length.
int TakePosition(MciTable& table, const MciDevice& device, MciWords& words, int64_t& ms) {
  // With device.frames set, the number is in frames; for example, 30 frames at a 15 fps fallback
  // give 2000 ms. A position past the clip's length is kOutOfRange, and an equal one is allowed.
  // With no usable service the length is -1 and any position passes.
  int64_t value = 0;
  if (const int error = words.TakeNumber(value)) return error;
  ms = table.ToMs(device, value);
  MediaService* media = table.MediaOf(device);
  const int64_t length = media ? media->LengthMs(device.clip) : -1;
  return length >= 0 && ms > length ? mci::kOutOfRange : mci::kOk;
}

int Play(MciTable& table, uint16_t number, MciWords& words) {
  const MciDevice& device = *table.Find(number);
  // -1 marks a bound not given, and MciTable::Play receives it unchanged.
  int64_t from = -1, to = -1;
  bool wait = false, repeat = false;
  while (!words.AtEnd()) {
    int error = mci::kOk;
    if (words.Accept("from")) {
      error = TakePosition(table, device, words, from);
    } else if (words.Accept("to")) {
      error = TakePosition(table, device, words, to);
    } else if (words.Accept("wait")) {
      wait = true;
    } else if (words.Accept("notify")) {
      // A command string has no window to notify: nobody hears of this end.
    } else if (IsMciVideoType(device.type) && words.Accept("repeat")) {
      // Repeat is accepted only for video types; for any other device it falls through to
      // kUnrecognizedKeyword.
      repeat = true;
    } else {
      return mci::kUnrecognizedKeyword;
    }
    if (error) return error;
  }
  // The bounds are checked only once both are read, so "from 5000 to 2000" fails in either order.
  if (from >= 0 && to >= 0 && to < from) return mci::kOutOfRange;
  // A device opened by its type name or as "new" has no file and cannot play.
  if (!device.clip) return mci::kUnsupportedFunction;
  // notify is passed as false because a command string cannot be told of the end. With wait,
  // MciTable::Play keeps handling events until the clip stops.
  return table.Play(number, from, to, false, wait, repeat);
}

int Stop(MciTable& table, uint16_t number, MciWords& words) {
  if (const int error = AcceptOnlyWaitAndNotify(words)) return error;
  // Stop's result is ignored: each target is stopped, and any pending notify is delivered as
  // aborted.
  for (uint16_t n : Targets(table, number)) table.Stop(n, true);
  return mci::kOk;
}

int PauseOrResume(MciTable& table, uint16_t number, MciWords& words, bool pause) {
  if (const int error = AcceptOnlyWaitAndNotify(words)) return error;
  for (uint16_t n : Targets(table, number)) {
    MciDevice* device = table.Find(n);
    if (!device) continue;
    MediaService* media = table.MediaOf(*device);
    if (!media) {
      // A named device without a current service is an error: kHardware if it has a clip the
      // current service doesn't own, kUnsupportedFunction if it has no clip. Under "all" such
      // devices are skipped.
      if (number) return device->clip ? mci::kHardware : mci::kUnsupportedFunction;
      continue;
    }
    if (pause) {
      media->Pause(device->clip);
      device->playing = false;
    } else if (media->State(device->clip) == ClipState::Paused) {
      media->Resume(device->clip);
      device->playing = true;
    }
  }
  return mci::kOk;
}

int Pause(MciTable& table, uint16_t number, MciWords& words) {
  return PauseOrResume(table, number, words, true);
}

int Resume(MciTable& table, uint16_t number, MciWords& words) {
  return PauseOrResume(table, number, words, false);
}

int Seek(MciTable& table, uint16_t number, MciWords& words) {
  const MciDevice& device = *table.Find(number);
  // -1 until a destination is given. Later destinations replace earlier ones, so "to start to end"
  // seeks to the end.
  int64_t ms = -1;
  while (!words.AtEnd()) {
    int error = mci::kOk;
    if (words.Accept("to start")) {
      ms = 0;
    } else if (words.Accept("to end")) {
      MediaService* media = table.MediaOf(device);
      // The length is clamped at 0, because a negative length means unknown and would otherwise
      // fail the check below.
      ms = std::max<int64_t>(0, media ? media->LengthMs(device.clip) : 0);
    } else if (words.Accept("to")) {
      error = TakePosition(table, device, words, ms);
    } else if (!words.Accept("wait") && !words.Accept("notify")) {
      return mci::kUnrecognizedKeyword;
    }
    if (error) return error;
  }
  if (ms < 0) return mci::kMissingParameter;
  return table.Seek(number, ms);
}

int Close(MciTable& table, uint16_t number, MciWords& words) {
  if (const int error = AcceptOnlyWaitAndNotify(words)) return error;
  if (!number) {
    table.CloseAll();
    return mci::kOk;
  }
  // With tell set, a pending notify is reported as aborted after the device is gone.
  return table.Close(number, true);
}

int Unsupported(MciTable&, uint16_t, MciWords&) {
  return mci::kUnsupportedFunction;
}

using Handler = int (*)(MciTable&, uint16_t, MciWords&);

struct Command {
  const char* word;
  Handler handler;
  bool all;    // "all" may stand for every device
  bool video;  // only digital video devices know it
};

// FindMciCommand searches this list in order, without regard to case. open and sysinfo are handled
// before it because they name no open device.
constexpr Command kCommands[] = {
    {"play", Play, false, false},
    {"stop", Stop, true, false},
    {"pause", Pause, true, false},
    {"resume", Resume, true, false},
    {"seek", Seek, false, false},
    {"close", Close, true, false},
    {"status", RunMciStatus, false, false},
    {"set", RunMciSet, false, false},
    {"info", RunMciInfo, false, false},
    {"capability", RunMciCapability, false, false},
    {"window", RunMciWindow, false, true},
    {"put", RunMciPut, false, true},
    {"where", RunMciWhere, false, true},
    {"realize", RunMciRealize, false, true},
    {"update", RunMciUpdate, false, true},
    {"setvideo", RunMciAcceptAnything, false, true},
    {"setaudio", RunMciAcceptAnything, false, true},
    // Known to the platform, not done by this player.
    {"record", Unsupported, false, false},
    {"save", Unsupported, false, false},
    {"cue", Unsupported, false, false},
    {"load", Unsupported, false, false},
    {"step", Unsupported, false, false},
    {"spin", Unsupported, false, false},
    {"escape", Unsupported, false, false},
    {"break", Unsupported, false, false},
    {"sound", Unsupported, false, false},
    {"delete", Unsupported, false, false},
    {"cut", Unsupported, false, false},
    {"copy", Unsupported, false, false},
    {"paste", Unsupported, false, false},
    {"freeze", Unsupported, false, true},
    {"unfreeze", Unsupported, false, true},
    {"signal", Unsupported, false, true},
    {"capture", Unsupported, false, true},
    {"configure", Unsupported, false, true},
    {"list", Unsupported, false, true},
    {"monitor", Unsupported, false, true},
    {"quality", Unsupported, false, true},
    {"reserve", Unsupported, false, true},
    {"restore", Unsupported, false, true},
    {"undo", Unsupported, false, true},
};

const Command* FindMciCommand(std::string_view word) {
  for (const Command& command : kCommands)
    if (EqualsIgnoreCase(word, command.word)) return &command;
  return nullptr;
}

}  // namespace

// Any count of wait and notify is allowed, including none; the first other word fails.
int AcceptOnlyWaitAndNotify(MciWords& words) {
  while (!words.AtEnd())
    if (!words.Accept("wait") && !words.Accept("notify")) return mci::kUnrecognizedKeyword;
  return mci::kOk;
}

int RunMciString(MciTable& table, std::string_view text) {
  std::vector<std::string> list;
  if (const int error = SplitMciWords(text, list)) return error;
  if (list.empty()) return mci::kMissingCommandString;
  MciWords words(std::move(list));
  const std::string verb = words.Take();
  if (EqualsIgnoreCase(verb, "open")) return RunMciOpen(table, words);
  if (EqualsIgnoreCase(verb, "sysinfo")) return RunMciSysinfo(words);
  const Command* command = FindMciCommand(verb);
  if (!command) return mci::kUnrecognizedCommand;

  // Every listed command needs a device name or "all" after the command word.
  if (words.AtEnd()) return mci::kMissingDeviceName;
  const std::string name = words.Take();
  if (EqualsIgnoreCase(name, "all"))
    return command->all ? command->handler(table, 0, words) : mci::kCannotUseAll;
  const MciDevice* device = table.FindAlias(name);
  if (!device) return mci::kInvalidDeviceName;
  // A video-only command on another device type is answered as though the command were unknown.
  if (command->video && !IsMciVideoType(device->type)) return mci::kUnrecognizedCommand;
  // Handlers dereference table.Find(number) without a check, so they rely on this lookup having
  // found the device.
  return command->handler(table, device->number, words);
}

}  // namespace folvane
