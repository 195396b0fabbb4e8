// Media commands: sounds, video clips and the animation players through the media list, command
// strings through the media-control devices, tones through the media service.
#include <algorithm>
#include <cstdlib>

#include "actions/command_call.h"
#include "actions/command_handlers.h"
#include "actions/mci_devices.h"
#include "actions/media_list.h"
#include "platform/services.h"
#include "platform/trace.h"

namespace folvane {

namespace {

// The speaker's tone generator divides a 1,193,000 Hz clock by an integer.
constexpr int32_t kSpeakerClockHz = 1193000;
// The magnitude of a requested tone is capped here before it is turned into a divisor.
constexpr int32_t kHighestTone = 32767;
constexpr int kToneMs = 150;

// The divisor is the clock over (f + 19), and the played frequency is the clock over the divisor,
// rounded; f + 19 is at least 19, so neither division can be by zero. Example: 100 gives a divisor
// of 10025 and a tone of 119 Hz; 0 gives 62789 and 19 Hz; 32767 gives 36 and 33139 Hz.
void SoundTone(int32_t requested) {
  // Negative requests sound like their positive value; widening to 64 bits first keeps llabs from
  // overflowing on INT32_MIN.
  const int64_t f = std::min<int64_t>(std::llabs(static_cast<int64_t>(requested)), kHighestTone);
  const int64_t divisor = kSpeakerClockHz / (f + 19);
  const int hz = static_cast<int>((kSpeakerClockHz + divisor / 2) / divisor);
  TraceEvent("media", {{"action", "play"}, {"kind", "tone"}, {"file", ""}, {"frequency", hz}});
  MediaService& media = *TheServices().Media;
  media.StartTone(hz);
  // The tone runs 150 ms while events are handled, then stops, so the script resumes only after
  // the tone.
  TheServices().Waiter->WaitHandlingEvents(kToneMs);
  media.StopTone();
}

// Both players take four page coordinates and the file first.
AnimationRequest PlayerRequest(const CommandCall& call, AnimationRequest::Kind kind) {
  AnimationRequest request;
  request.kind = kind;
  request.x1 = ScriptToInt(call.Arg(1));
  request.y1 = ScriptToInt(call.Arg(2));
  request.x2 = ScriptToInt(call.Arg(3));
  request.y2 = ScriptToInt(call.Arg(4));
  request.file = call.Arg(5);
  return request;
}

// The loop flag on the request and the mode passed alongside come from the same parsed text.
void PlayAnimation(AnimationRequest& request, const std::string& modeText) {
  const PlayMode mode = ParsePlayMode(modeText);
  request.loop = mode == PlayMode::Loop;
  TheMediaList().PlayAnimation(request, mode);
}

}  // namespace

void CmdPlaySoundFile(const CommandCall& call) {
  TheMediaList().PlaySound(call.Arg(1), ParsePlayMode(call.Arg(2)));
}

void CmdPlayVideoFile(const CommandCall& call) {
  TheMediaList().PlayVideo(ScriptToInt(call.Arg(1)), ScriptToInt(call.Arg(2)),
                           ScriptToInt(call.Arg(3)), ScriptToInt(call.Arg(4)), call.Arg(5),
                           ParsePlayMode(call.Arg(6)));
}

void CmdStopMedia(const CommandCall& call) {
  TheMediaList().StopMedia(call.Arg(1));
}

void CmdMCICommand(const CommandCall& call) {
  // The table gives MCICommand no name argument, so the device's result is always stored in the
  // variable MCIResult.
  const int result = TheMciDevices().SendString(call.Arg(1));
  call.SetResult("MCIResult", std::to_string(result));
}

void CmdPlayTone(const CommandCall& call) {
  SoundTone(ScriptToInt(call.Arg(1)));
}

void CmdSoundBuzzer(const CommandCall&) {
  // With the formula in SoundTone, 100 plays 119 Hz.
  SoundTone(100);
}

void CmdPlayCartoonFile(const CommandCall& call) {
  AnimationRequest request = PlayerRequest(call, AnimationRequest::Kind::Cartoon);
  // Only the cartoon player takes cycles and a delay in arguments 6 and 7; the mode is argument 8.
  request.cycles = ScriptToInt(call.Arg(6));
  request.delayMs = ScriptToInt(call.Arg(7));
  PlayAnimation(request, call.Arg(8));
}

void CmdPlayFlicFile(const CommandCall& call) {
  AnimationRequest request = PlayerRequest(call, AnimationRequest::Kind::Flic);
  // The flic player takes a single count in argument 6 and its mode in argument 7.
  request.count = ScriptToInt(call.Arg(6));
  PlayAnimation(request, call.Arg(7));
}

}  // namespace folvane
