// Dissolve: the new page shows through eight ever sparser 8 x 8 masks.
#include "page/transition_effects.h"

namespace folvane {

namespace {

// One byte a row, bottom row first (the order of a device-independent bitmap); most significant
// bit = leftmost pixel. Bit 1 keeps the screen pixel, bit 0 takes the new page's. Each mask's 0
// bits include the previous mask's, and the last has no 1 bit, so the page ends complete.
constexpr uint8_t kDissolveMasks[8][8] = {
    {0xBF, 0xFD, 0xEF, 0x7F, 0xFB, 0xDF, 0xFE, 0xF7},
    {0xAF, 0x7D, 0xEB, 0x5F, 0xFA, 0xD7, 0xBE, 0xF5},
    {0xAB, 0x5D, 0xEA, 0x57, 0xBA, 0xD5, 0xAE, 0x75},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0x8A, 0x54, 0xA2, 0x15, 0xA8, 0x45, 0x2A, 0x51},
    {0x50, 0x82, 0x14, 0xA0, 0x05, 0x28, 0x41, 0x0A},
    {0x40, 0x02, 0x10, 0x80, 0x04, 0x20, 0x01, 0x08},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
};

// Where the pattern is white the destination stays, where it is black the source is taken.
constexpr uint32_t kKeepWhereWhite = 0x00AC0744;

// The mask as a brush: 1 bits white, 0 bits black (a colour bitmap's fixed colours, so the
// surface's text and background colours are set to match).
Brush DissolveBrush(int step) {
  Pattern8x8 topDown;
  for (int row = 0; row < 8; ++row) topDown[row] = kDissolveMasks[step][7 - row];
  return Brush::MonoPattern(topDown, /*gapsFollowBackgroundMode=*/false);
}

}  // namespace

void Dissolve(TransitionRun& run, int s) {
  Canvas& surface = run.surface;
  surface.SetTextColor(kBlack);
  surface.SetBkColor(kWhite);
  surface.SetBrushOrigin(0, 0);
  for (int step = 0; step < 8; ++step) {
    surface.SetBrush(DissolveBrush(step));
    surface.BitBlt(run.page.left, run.page.top, run.page.Width(), run.page.Height(), &run.image, 0,
                   0, kKeepWhereWhite);
    run.Step(run.page, s * 10);
  }
}

}  // namespace folvane
