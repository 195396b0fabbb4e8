// The media playing now: sounds and video clips started by the media commands (and, through the
// same list, the animation players), newest first. Entries go when their medium ends, is stopped
// by StopMedia, is replaced by a new play of the same file, or when the main window closes.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "platform/animation.h"
#include "platform/canvas_types.h"

namespace folvane {

enum class PlayMode : uint8_t { Normal = 0, Wait = 1, Loop = 2 };
// From a mode argument: LOOP anywhere wins, then WAIT, else normal (any case).
PlayMode ParsePlayMode(const std::string& text);

enum class MediaKind : uint8_t { Clip = 0, Flic = 1, Cartoon = 2 };

struct MediaRec {
  uint16_t Device = 0;  // the media-control device of a clip; 0 for the animation players
  PlayMode Mode = PlayMode::Normal;
  std::string FileName;  // the full name as played, upper-cased
  std::string Name;      // the name as the script gave it (for the trace)
  MediaKind Kind = MediaKind::Clip;
  bool HasVideo = false;
  Rect VideoRect{};           // page coordinates
  bool InMainWindow = false;  // drew into the page area
  // An animation player: asks it to end (it restores the page and removes the entry itself).
  std::function<void()> StopPlayer;
  bool StopAsked = false;  // the player was asked to end (its end is traced as a stop)
  uint64_t Serial = 0;     // tells entries apart after others were removed
};

class MediaList {
 public:
  MediaList();
  MediaList(const MediaList&) = delete;
  MediaList& operator=(const MediaList&) = delete;

  // PlaySoundFile / PlayVideoFile.
  void PlaySound(const std::string& file, PlayMode mode);
  void PlayVideo(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& file,
                 PlayMode mode);
  // PlayCartoonFile / PlayFlicFile: the player of the request's kind, in the list until it ends;
  // in wait mode the call returns once it has ended (events are handled meanwhile).
  void PlayAnimation(const AnimationRequest& request, PlayMode mode);
  // StopMedia: "SOUND", "VIDEO", a file name, or "" for everything. Each stop waits until its
  // entry is gone.
  void StopMedia(const std::string& what);
  // Stops every entry (the main window is closing).
  void StopAll();

  // Stops any entry playing a file of this name (names compared without directory, any case).
  void StopSameFile(const std::string& file);
  // Puts an entry at the head; returns its serial.
  uint64_t Add(MediaRec entry);
  // Removes an entry (an animation player that ended); nothing when it is gone already.
  void Remove(uint64_t serial);
  // True while the entry is in the list.
  bool Contains(uint64_t serial) const;
  // Handles events until the entry is gone, or no player runs that could end it.
  void WaitUntilGone(uint64_t serial);

  const std::list<MediaRec>& Entries() const { return entries_; }
  size_t Count() const { return entries_.size(); }

  // The media-control devices tell of a clip's end through this.
  void DeviceNotified(uint16_t device, bool success);

 private:
  using Iterator = std::list<MediaRec>::iterator;
  void PlayClip(const std::string& file, PlayMode mode, bool withWindow, int32_t x, int32_t y,
                int32_t width, int32_t height);
  Iterator FindSerial(uint64_t serial);
  // Stops an entry; waiting, returns once it is gone.
  void StopEntry(uint64_t serial, bool wait, const char* traceAction);
  void EraseEntry(Iterator entry);
  // A player ended: its entry goes and a flic's area is drawn again.
  void PlayerEnded(uint64_t serial, int frames, const Rect& drawn);

  std::list<MediaRec> entries_;
  uint64_t nextSerial_ = 1;
};

// The process's media list, bound to the process's media-control devices.
MediaList& TheMediaList();
// StopAllMedia: every medium stops (the main window is closing).
void StopAllMedia();

}  // namespace folvane
