/*
 * Keeps the list of playing media and drives it: sounds and videos are opened and played as
 * media-control devices, animations through the animation service, each held as a MediaRec found
 * by its serial. Ends come back through DeviceNotified, which TheMediaList binds to
 * MciDevices::OnNotify, or through a player's callback. Each stop goes through StopEntry. Waits
 * and dialogs run events, so entries are looked up again by serial after such calls instead of
 * keeping iterators.
 */
#include "actions/media_list.h"

#include <algorithm>

#include "actions/interpreter.h"
#include "actions/mci_devices.h"
#include "actions/page_control.h"
#include "model/publication.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "store/ansi_text.h"
#include "store/host_path.h"
#include "store/playable_file.h"

namespace folvane {

namespace {

// How long one round of a wait blocks for events at most before looking again.
constexpr int kWaitRoundMs = 100;

const char* KindName(const MediaRec& entry) {
  switch (entry.Kind) {
    case MediaKind::Flic:
      return "flic";
    case MediaKind::Cartoon:
      return "cartoon";
    case MediaKind::Clip:
      break;
  }
  return entry.HasVideo ? "video" : "sound";
}

void TraceMedia(const char* action, const MediaRec& entry) {
  TraceEvent("media", {{"action", action}, {"kind", KindName(entry)}, {"file", entry.Name}});
}

// Only the file part counts, upper-cased, so a path with a directory and the bare name in another
// letter case match.
bool SameName(const std::string& a, const std::string& b) {
  return UpperAnsi(FileNamePart(a)) == UpperAnsi(FileNamePart(b));
}

void ShowMediaMessage(const std::string& file, LanguageElement text) {
  const Publication& pub = InstalledPages().Pub();
  Ui().ShowQueryDialog(pub.Text(L_ERRORTITLE), FileNamePart(file) + "\r\r" + pub.Text(text),
                       pub.Text(L_OK), "error");
}

}  // namespace

// Substring tests: "LoopWait" gives Loop because LOOP is tested first, and any text holding WAIT
// without LOOP gives Wait.
PlayMode ParsePlayMode(const std::string& text) {
  const std::string upper = UpperAnsi(text);
  if (upper.find("LOOP") != std::string::npos) return PlayMode::Loop;
  if (upper.find("WAIT") != std::string::npos) return PlayMode::Wait;
  return PlayMode::Normal;
}

MediaList::MediaList() = default;

void MediaList::PlaySound(const std::string& file, PlayMode mode) {
  PlayClip(file, mode, false, 0, 0, 0, 0);
}

void MediaList::PlayVideo(int32_t x, int32_t y, int32_t width, int32_t height,
                          const std::string& file, PlayMode mode) {
  PlayClip(file, mode, true, x, y, width, height);
}

void MediaList::PlayClip(const std::string& file, PlayMode mode, bool withWindow, int32_t x,
                         int32_t y, int32_t width, int32_t height) {
  const std::string path = PlayableFilePath(file);
  if (path.empty()) {
    ShowMediaMessage(file, L_EXTRACTERROR);
    return;
  }
  // Runs before the new entry exists, so the new play is not stopped along with the old ones.
  StopSameFile(file);

  MediaRec record;
  record.Mode = mode;
  record.FileName = UpperAnsi(file);
  record.Name = file;
  // The serial is kept, not an iterator, because the calls below may run events that erase
  // entries.
  const uint64_t serial = Add(std::move(record));

  MciDevices& devices = TheMciDevices();
  // The alias is made from the tick count; clips started within the same millisecond would share
  // it and all but the first fail, so a taken alias gets a number.
  const std::string alias = "VORuduv" + std::to_string(TickCount());
  int error = 0;
  uint16_t device = devices.OpenElement(path, alias, error);
  // Retries with _2, _3 and so on up to _999 while the alias is taken; any other error ends the
  // retries at once.
  for (int n = 2; device == 0 && error == mci::kDuplicateAlias && n < 1000; ++n)
    device = devices.OpenElement(path, alias + "_" + std::to_string(n), error);
  if (device == 0) {
    Remove(serial);
    ShowMediaMessage(file, L_MEDIAERROR);
    return;
  }
  Iterator entry = FindSerial(serial);
  if (entry == entries_.end()) {  // stopped meanwhile (the message dialog runs events)
    devices.Close(device);
    return;
  }
  entry->Device = device;
  entry->HasVideo = devices.HasVideo(device);

  Size own{};
  if (entry->HasVideo && withWindow) {
    devices.SetWindow(device, true);
    entry->InMainWindow = true;
    if (devices.SourceSize(device, own)) {
      const Size area = InstalledPages().PageAreaSize();
      // A size of -1 takes the clip's own size, a position of -1 centres it: in a 640 x 480 area a
      // 320 x 240 clip lands at 160, 120.
      const int32_t w = width == -1 ? own.cx : width;
      const int32_t h = height == -1 ? own.cy : height;
      // The page area's origin is the page surface's origin.
      const int32_t left = x == -1 ? (area.cx - w) / 2 : x;
      const int32_t top = y == -1 ? (area.cy - h) / 2 : y;
      entry->VideoRect = Rect::FromSize(left, top, w, h);
      devices.PutDestination(device, entry->VideoRect);
    }
  }
  TraceMedia("play", *entry);

  // With notify set the end comes back through DeviceNotified; in wait mode this call handles
  // events until the clip stops.
  if (devices.Play(device, -1, true, mode == PlayMode::Wait) != mci::kOk) {
    // A device that cannot play is closed too, so that nothing of it stays.
    Iterator failed = FindSerial(serial);
    if (failed != entries_.end()) EraseEntry(failed);
    devices.Close(device);
  }
}

void MediaList::PlayAnimation(const AnimationRequest& request, PlayMode mode) {
  StopSameFile(request.file);
  MediaRec record;
  record.Kind =
      request.kind == AnimationRequest::Kind::Cartoon ? MediaKind::Cartoon : MediaKind::Flic;
  record.HasVideo = true;
  record.InMainWindow = true;
  record.FileName = UpperAnsi(request.file);
  record.Name = request.file;
  // Added before the player starts, since its end callback may already run inside Start; the check
  // below handles that case.
  const uint64_t serial = Add(std::move(record));
  TraceMedia("play", entries_.front());
  AnimationService& players = *TheServices().Animations;
  // The callback holds the serial, not an iterator, and finds the entry afresh when the player
  // ends.
  const uint64_t handle = players.Start(request, [this, serial](int frames, const Rect& drawn) {
    PlayerEnded(serial, frames, drawn);
  });
  Iterator entry = FindSerial(serial);
  if (entry == entries_.end()) return;  // ended already
  entry->StopPlayer = [handle] { TheServices().Animations->Stop(handle); };
  if (mode == PlayMode::Wait) WaitUntilGone(serial);
}

void MediaList::PlayerEnded(uint64_t serial, int frames, const Rect& drawn) {
  Iterator entry = FindSerial(serial);
  if (entry == entries_.end()) return;
  TraceEvent("media", {{"action", entry->StopAsked ? "stop" : "end"},
                       {"kind", KindName(*entry)},
                       {"file", entry->Name},
                       {"frames", frames}});
  const bool flic = entry->Kind == MediaKind::Flic;
  EraseEntry(entry);
  // A cartoon restores the page itself; a flic's last frame stays until the page is drawn again.
  if (flic && drawn.Width() > 0 && drawn.Height() > 0) InstalledPages().RepaintArea(drawn);
}

uint64_t MediaList::Add(MediaRec entry) {
  entry.Serial = nextSerial_++;
  entries_.push_front(std::move(entry));
  return entries_.front().Serial;
}

MediaList::Iterator MediaList::FindSerial(uint64_t serial) {
  return std::find_if(entries_.begin(), entries_.end(),
                      [serial](const MediaRec& e) { return e.Serial == serial; });
}

bool MediaList::Contains(uint64_t serial) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [serial](const MediaRec& e) { return e.Serial == serial; });
}

void MediaList::Remove(uint64_t serial) {
  Iterator entry = FindSerial(serial);
  if (entry != entries_.end()) EraseEntry(entry);
}

void MediaList::EraseEntry(Iterator entry) {
  entries_.erase(entry);
}

void MediaList::WaitUntilGone(uint64_t serial) {
  // An entry whose player no longer runs (the players were replaced) would be waited for ever.
  const AnimationService& players = *TheServices().Animations;
  while (Contains(serial) && players.Running() > 0)
    TheServices().Waiter->WaitForEvents(kWaitRoundMs);
}

void MediaList::DeviceNotified(uint16_t device, bool success) {
  Iterator entry = std::find_if(entries_.begin(), entries_.end(), [device](const MediaRec& e) {
    return e.Kind == MediaKind::Clip && e.Device == device;
  });
  if (entry == entries_.end()) return;
  // A looping clip that ended well is played again from 0 with notify; when that play fails, the
  // entry ends as below.
  if (success && entry->Mode == PlayMode::Loop &&
      TheMciDevices().Play(device, 0, true, false) == mci::kOk)
    return;
  if (success) {
    TraceMedia("end", *entry);
    // A successful end is traced as an end here; an abort is traced as a stop inside StopEntry.
    StopEntry(entry->Serial, false, nullptr);
  } else {
    StopEntry(entry->Serial, false, "stop");
  }
}

void MediaList::StopEntry(uint64_t serial, bool wait, const char* traceAction) {
  Iterator entry = FindSerial(serial);
  if (entry == entries_.end()) return;
  // A player's end is traced when it has ended, with the frames it showed.
  if (traceAction && entry->Kind == MediaKind::Clip) TraceMedia(traceAction, *entry);
  if (entry->Kind == MediaKind::Clip) {
    // A copy is taken and the entry erased before the device calls, so any notify reaching
    // DeviceNotified from them finds no entry.
    const MediaRec stopped = *entry;
    EraseEntry(entry);
    MciDevices& devices = TheMciDevices();
    // Only a playing device is stopped; the window is released before closing, and a video area
    // drawn in the page is repainted after.
    if (devices.Mode(stopped.Device) == MciMode::Playing) devices.Stop(stopped.Device);
    if (stopped.HasVideo) devices.SetWindow(stopped.Device, false);
    devices.Close(stopped.Device);
    if (stopped.InMainWindow && stopped.VideoRect.Width() > 0 && stopped.VideoRect.Height() > 0)
      InstalledPages().RepaintArea(stopped.VideoRect);
    return;
  }
  // An animation player ends itself: it restores the page and removes its entry.
  if (entry->StopPlayer) {
    entry->StopAsked = true;
    // A copy: the player may end at once, and its entry with it.
    const auto stop = entry->StopPlayer;
    // The stop may end the player at once and erase the entry, so entry is not used after this
    // call.
    stop();
    if (wait) WaitUntilGone(serial);
  } else {
    // An entry without a stop function has no player to wait for and is erased directly.
    EraseEntry(entry);
  }
}

void MediaList::StopSameFile(const std::string& file) {
  // Serials are collected first because each StopEntry erases entries and may handle events, which
  // would break iteration over entries_.
  std::vector<uint64_t> same;
  for (const MediaRec& e : entries_)
    if (SameName(e.FileName, file)) same.push_back(e.Serial);
  for (uint64_t serial : same) StopEntry(serial, true, "stop");
}

void MediaList::StopMedia(const std::string& what) {
  const std::string upper = UpperAnsi(what);
  std::vector<uint64_t> chosen;
  for (const MediaRec& e : entries_) {
    bool stop;
    // SOUND and VIDEO match in any letter case; animation entries have HasVideo set, so VIDEO
    // stops them too.
    if (upper == "SOUND")
      stop = !e.HasVideo;
    else if (upper == "VIDEO")
      stop = e.HasVideo;
    else if (what.empty())
      stop = true;
    else
      stop = SameName(e.FileName, what);
    if (stop) chosen.push_back(e.Serial);
  }
  for (uint64_t serial : chosen) StopEntry(serial, true, "stop");
}

void MediaList::StopAll() {
  while (!entries_.empty()) {
    const uint64_t serial = entries_.front().Serial;
    StopEntry(serial, true, "stop");
    // A player that does not end when asked still leaves the list.
    Remove(serial);
  }
}

MediaList& TheMediaList() {
  // The initializer runs once: it creates the list and binds OnNotify to DeviceNotified before the
  // first caller receives the list.
  static MediaList* list = [] {
    static MediaList media;
    TheMciDevices().OnNotify = [](uint16_t device, bool success) {
      TheMediaList().DeviceNotified(device, success);
    };
    return &media;
  }();
  return *list;
}

void StopAllMedia() {
  // The list goes first, so its clips are stopped and closed through StopEntry; CloseAll then
  // closes the devices left, such as those opened by command strings.
  TheMediaList().StopAll();
  TheMciDevices().CloseAll();
}

}  // namespace folvane
