// The media service on GStreamer: a prerolled playbin for each clip, one pipeline for tones.
// GStreamer's threads never reach the caller: ends and frames cross to the interface thread as
// queued calls and reach the listener only while their clip is open and in the same play.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>

#include "platform/gst/gst_setup.h"
#include "platform/gst/gst_tone.h"
#include "platform/media.h"

namespace folvane {

class GstClip;

class GstMediaService : public MediaService {
 public:
  // mute: play in real time without sound (headless runs); also chosen by itself when no
  // audio output answers.
  explicit GstMediaService(bool mute);
  ~GstMediaService() override;
  GstMediaService(const GstMediaService&) = delete;
  GstMediaService& operator=(const GstMediaService&) = delete;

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
  int OpenClipCount() const override { return static_cast<int>(clips_.size()); }

  // For measurements: called on a streaming thread when the first buffer of each play reaches
  // a clip's audio output. Set before Play.
  void SetFirstAudioBufferHook(std::function<void(ClipId)> hook) { firstAudioHook_ = hook; }
  // True when sound goes nowhere (muted, or no output answered).
  bool Silent() { return output_.Silent(); }

 private:
  struct Entry;
  Entry* Find(ClipId clip);
  void NewPlay(Entry& entry);
  void EndArrived(ClipId clip, uint32_t generation, bool success);
  void FrameArrived(ClipId clip);
  void WatchFirstAudioBuffer(Entry& entry);

  // Lives on the interface thread; the queued calls go through it and die with it.
  std::unique_ptr<QObject> receiver_;
  AudioOutput output_;
  GstTone tone_;
  MediaListener* listener_ = nullptr;
  std::map<ClipId, std::unique_ptr<Entry>> clips_;
  ClipId next_ = 1;
  std::function<void(ClipId)> firstAudioHook_;
};

}  // namespace folvane
