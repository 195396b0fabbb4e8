// The device types this machine has: the drivers that play files through the media service.
// Every other type (compact discs, video discs, recorders, scanners...) is not installed.
#pragma once

#include <optional>
#include <string_view>

namespace folvane {

enum class MciType { WaveAudio, Sequencer, AviVideo, MpegVideo };

// The type a device name stands for ("waveaudio" in any case), if this machine has it.
std::optional<MciType> MciTypeFromName(std::string_view name);
// The type that plays files with the extension of this name (.wav, .mid, .avi, .mpg...).
std::optional<MciType> MciTypeFromExtension(std::string_view fileName);
// The type's name as written in strings, lower case.
const char* MciTypeName(MciType type);
// Digital video types know the window, placement and video commands and count in frames.
bool IsMciVideoType(MciType type);

}  // namespace folvane
