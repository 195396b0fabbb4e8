// Sounds, video clips and tones: what the media commands need of the machine. The real service
// plays on GStreamer (platform/gst/); the null one plays nothing and lets a test end clips.
//
// Every call is made on the user-interface thread, and the listener is called there too, from
// the event loop, never from inside a call of this interface: the service's own threads stay
// inside it.
#pragma once

#include <QImage>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas_types.h"

namespace folvane {

// A clip the service opened; 0 is none.
using ClipId = uint32_t;

enum class ClipState { NotReady, Stopped, Playing, Paused };

// Why a clip could not be opened.
enum class OpenFailure { None, NotFound, CannotPlay };

class MediaListener {
 public:
  virtual ~MediaListener() = default;
  // A clip started by Play reached the end of what it was to play (success) or stopped on an
  // error (not success). Not called for a clip stopped, paused, played again or closed first.
  virtual void ClipEnded(ClipId clip, bool success) = 0;
  // A clip with video has a frame to show: the clip's own size, Format_RGB32.
  virtual void ClipFrame(ClipId clip, const QImage& frame) = 0;
};

class MediaService {
 public:
  virtual ~MediaService() = default;

  // Who hears of ends and frames (nullptr: nobody).
  virtual void SetListener(MediaListener* listener) = 0;

  // Opens a file on the disk and waits until its streams and length are known; the clip stands
  // at its start, not playing. 0 when it cannot be opened or decoded (failure says why).
  virtual ClipId Open(const std::string& path, OpenFailure* failure = nullptr) = 0;
  // Stops the clip and lets it go; nothing more is heard of it. Unknown clips are ignored.
  virtual void Close(ClipId clip) = 0;

  virtual bool HasVideo(ClipId clip) = 0;
  // The size of the clip's pictures; false without video.
  virtual bool VideoSize(ClipId clip, Size& size) = 0;
  // Pictures a second; 0 without video or when unknown.
  virtual double FrameRate(ClipId clip) = 0;
  // Milliseconds; -1 when unknown.
  virtual int64_t LengthMs(ClipId clip) = 0;
  virtual int64_t PositionMs(ClipId clip) = 0;
  virtual ClipState State(ClipId clip) = 0;

  // Plays from fromMs (-1: from where it stands; at its end: from the start) up to toMs (-1: the
  // end), then tells the listener. False when the clip cannot start.
  virtual bool Play(ClipId clip, int64_t fromMs = -1, int64_t toMs = -1) = 0;
  // Holds the clip where it is; Play(-1) or Resume goes on from there.
  virtual bool Pause(ClipId clip) = 0;
  virtual bool Resume(ClipId clip) = 0;
  // Stops playing without telling the listener; the position stays.
  virtual bool Stop(ClipId clip) = 0;
  // Moves to a position (clamped to the clip), not playing.
  virtual bool Seek(ClipId clip, int64_t ms) = 0;
  // Sound on or off; the clip keeps its time either way.
  virtual void SetAudible(ClipId clip, bool on) = 0;

  // A square wave of the frequency until StopTone (a new tone replaces the one sounding).
  virtual void StartTone(int frequencyHz) = 0;
  virtual void StopTone() = 0;

  // Clips open now (pipelines alive): what a leak check counts.
  virtual int OpenClipCount() const = 0;
};

// Plays nothing and takes no time. Every file opens as an audio clip of one second, unless the
// test says otherwise; a test ends a clip with Finish. The calls are recorded in log.
class NullMediaService : public MediaService {
 public:
  struct FakeClip {
    std::string path;
    bool video = false;
    Size size{};
    double fps = 0;
    int64_t lengthMs = 1000;
    int64_t positionMs = 0;
    int64_t toMs = -1;
    ClipState state = ClipState::Stopped;
    bool audible = true;
  };

  void SetListener(MediaListener* listener) override { listener_ = listener; }
  ClipId Open(const std::string& path, OpenFailure* failure = nullptr) override;
  void Close(ClipId clip) override;
  bool HasVideo(ClipId clip) override;
  bool VideoSize(ClipId clip, Size& size) override;
  double FrameRate(ClipId clip) override;
  int64_t LengthMs(ClipId clip) override;
  int64_t PositionMs(ClipId clip) override;
  ClipState State(ClipId clip) override;
  bool Play(ClipId clip, int64_t fromMs = -1, int64_t toMs = -1) override;
  bool Pause(ClipId clip) override;
  bool Resume(ClipId clip) override;
  bool Stop(ClipId clip) override;
  bool Seek(ClipId clip, int64_t ms) override;
  void SetAudible(ClipId clip, bool on) override;
  void StartTone(int frequencyHz) override;
  void StopTone() override;
  int OpenClipCount() const override { return static_cast<int>(clips.size()); }

  // The clip as it stands, or nullptr when it is not open.
  FakeClip* Find(ClipId clip);
  // Ends a playing clip as the real service would: it stops and the listener hears of it.
  void Finish(ClipId clip, bool success = true);
  // Hands the listener a frame of the clip (its size, filled with one colour).
  void SendFrame(ClipId clip, QRgb colour);
  MediaListener* Listener() const { return listener_; }

  // Test settings: files whose name (as given to Open) is here open with this clip's facts.
  std::map<std::string, FakeClip> templates;
  std::set<std::string> missing;     // Open fails with NotFound
  std::set<std::string> unplayable;  // Open fails with CannotPlay
  std::set<ClipId> refusePlay;       // Play fails

  std::map<ClipId, FakeClip> clips;
  std::vector<std::string>
      log;         // "open PATH", "play ID FROM TO", "stop ID", "close ID", "tone HZ"…
  int toneHz = 0;  // the tone sounding, 0 when none

 private:
  MediaListener* listener_ = nullptr;
  ClipId next_ = 1;
};

}  // namespace folvane
