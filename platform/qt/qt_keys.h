// The keys Qt reports, as the classic virtual-key numbers the pages work with.
#pragma once

namespace folvane {

// The virtual key of a Qt key code (Qt::Key); keypad: the key came from the numeric keypad.
// 0 for keys without one.
int VirtualKeyFromQtKey(int qtKey, bool keypad);

}  // namespace folvane
