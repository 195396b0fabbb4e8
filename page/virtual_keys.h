// The classic virtual-key numbers that publications use for button shortcuts and that scroll bars
// answer, and the mapping from the keys this platform reports.
#pragma once

namespace folvane {

constexpr int kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkPause = 0x13, kVkEscape = 0x1B,
              kVkSpace = 0x20, kVkPrior = 0x21, kVkNext = 0x22, kVkEndKey = 0x23, kVkHomeKey = 0x24,
              kVkLeftKey = 0x25, kVkUpKey = 0x26, kVkRightKey = 0x27, kVkDownKey = 0x28,
              kVkF1 = 0x70;

// The virtual key of a Qt key code (Qt::Key); keypad: the key came from the numeric keypad.
// 0 for keys without one.
int VirtualKeyFromQtKey(int qtKey, bool keypad);

}  // namespace folvane
