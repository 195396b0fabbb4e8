/*
 * Maps device names and file extensions to the four installed device types, and types back to
 * names. Name lookup walks kTypes and compares each type's own name from MciTypeName in any letter
 * case, so the names are written only in that switch.
 */
#include "actions/mci_device_types.h"

#include "store/ansi_text.h"
#include "store/host_path.h"

namespace folvane {

namespace {

struct Extension {
  const char* ext;
  MciType type;
};

// Extensions are stored upper case with their dot; MciTypeFromExtension upper-cases the file's
// extension before comparing, so an extension in any letter case matches.
constexpr Extension kExtensions[] = {
    {".WAV", MciType::WaveAudio},  {".MID", MciType::Sequencer}, {".MIDI", MciType::Sequencer},
    {".RMI", MciType::Sequencer},  {".AVI", MciType::AviVideo},  {".MPG", MciType::MpegVideo},
    {".MPEG", MciType::MpegVideo}, {".MP3", MciType::MpegVideo},
};

constexpr MciType kTypes[] = {MciType::WaveAudio, MciType::Sequencer, MciType::AviVideo,
                              MciType::MpegVideo};

}  // namespace

std::optional<MciType> MciTypeFromName(std::string_view name) {
  for (MciType type : kTypes)
    if (EqualsIgnoreCase(name, MciTypeName(type))) return type;
  return std::nullopt;
}

std::optional<MciType> MciTypeFromExtension(std::string_view fileName) {
  const std::string ext = UpperAnsi(ExtensionPart(fileName));
  for (const Extension& e : kExtensions)
    if (ext == e.ext) return e.type;
  return std::nullopt;
}

const char* MciTypeName(MciType type) {
  switch (type) {
    case MciType::WaveAudio:
      return "waveaudio";
    case MciType::Sequencer:
      return "sequencer";
    case MciType::AviVideo:
      return "avivideo";
    case MciType::MpegVideo:
      return "mpegvideo";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

bool IsMciVideoType(MciType type) {
  return type == MciType::AviVideo || type == MciType::MpegVideo;
}

}  // namespace folvane
