// The decoded FLIC frame as a picture for drawing.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "anim/flic_decoder.h"

namespace folvane {

// The current frame in its colours as Format_RGB32: the format the canvas stretches without a
// conversion of its own (bench/flic_decode.cpp measures it against Format_Indexed8). into is
// reused when it already has the frame's size and format. A null image when nothing is open.
void FlicFrameImage(const FlicDecoder& decoder, QImage& into);
QImage FlicFrameImage(const FlicDecoder& decoder);
// The frame as Format_Indexed8 with its colour table.
QImage FlicFrameIndexedImage(const FlicDecoder& decoder);
// The still picture of a FLIC file named as a page picture: its first frame, as far as that
// decodes. A null image (a missing picture) for a file the decoder refuses and for one whose first
// frame draws nothing (no frames, or no image sub-chunk in the first), which would otherwise leave
// a caller waiting for a picture that never comes.
QImage FlicFirstFrameImage(std::vector<uint8_t> bytes);

}  // namespace folvane
