// The classic virtual-key numbers that publications use for button shortcuts and that scroll bars
// answer (platform/qt/qt_keys.h maps Qt's keys to them).
#pragma once

namespace folvane {

constexpr int kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkPause = 0x13, kVkEscape = 0x1B,
              kVkSpace = 0x20, kVkPrior = 0x21, kVkNext = 0x22, kVkEndKey = 0x23, kVkHomeKey = 0x24,
              kVkLeftKey = 0x25, kVkUpKey = 0x26, kVkRightKey = 0x27, kVkDownKey = 0x28,
              kVkF1 = 0x70;

}  // namespace folvane
