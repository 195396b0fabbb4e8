/*
 * Checks VirtualKeyFromQtKey, which turns a Qt key code plus a keypad flag into the virtual-key
 * numbers the page code works with. The first test checks it against a table of literal values,
 * and the second against the named kVk constants.
 */
#include "platform/qt/qt_keys.h"

#include <gtest/gtest.h>

#include <Qt>

#include "page/virtual_keys.h"

namespace folvane {
namespace {

TEST(VirtualKeys, FromQtKeys) {
  struct Case {
    int qt;
    bool keypad;
    int vk;
  };
  // The keypad flag matters: Key_Minus gives 0xBD on the main keyboard and 0x6D on the keypad,
  // while keypad Key_Enter gives the same 0x0D as Key_Return. Key_Backtab shares Tab's 0x09,
  // Key_Exclam gives 0x31, one past Key_0's 0x30, and Key_unknown gives 0.
  const Case cases[] = {
      {Qt::Key_A, false, 0x41},       {Qt::Key_Z, false, 0x5A},
      {Qt::Key_0, false, 0x30},       {Qt::Key_7, true, 0x67},
      {Qt::Key_F1, false, 0x70},      {Qt::Key_F12, false, 0x7B},
      {Qt::Key_PageUp, false, 0x21},  {Qt::Key_PageDown, false, 0x22},
      {Qt::Key_End, false, 0x23},     {Qt::Key_Home, false, 0x24},
      {Qt::Key_Left, false, 0x25},    {Qt::Key_Up, false, 0x26},
      {Qt::Key_Right, false, 0x27},   {Qt::Key_Down, false, 0x28},
      {Qt::Key_Return, false, 0x0D},  {Qt::Key_Enter, true, 0x0D},
      {Qt::Key_Space, false, 0x20},   {Qt::Key_Tab, false, 0x09},
      {Qt::Key_Backtab, false, 0x09}, {Qt::Key_Escape, false, 0x1B},
      {Qt::Key_Pause, false, 0x13},   {Qt::Key_Backspace, false, 0x08},
      {Qt::Key_Minus, false, 0xBD},   {Qt::Key_Minus, true, 0x6D},
      {Qt::Key_Exclam, false, 0x31},  {Qt::Key_unknown, false, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromQtKey(c.qt, c.keypad), c.vk) << c.qt;
}

// The page code names some of the numbers; the mapping must give those very numbers.
TEST(VirtualKeys, AgreeWithTheNumbersThePagesName) {
  const std::pair<int, int> cases[] = {
      {Qt::Key_Backspace, kVkBack}, {Qt::Key_Tab, kVkTab},       {Qt::Key_Return, kVkReturn},
      {Qt::Key_Pause, kVkPause},    {Qt::Key_Escape, kVkEscape}, {Qt::Key_Space, kVkSpace},
      {Qt::Key_PageUp, kVkPrior},   {Qt::Key_PageDown, kVkNext}, {Qt::Key_End, kVkEndKey},
      {Qt::Key_Home, kVkHomeKey},   {Qt::Key_Left, kVkLeftKey},  {Qt::Key_Up, kVkUpKey},
      {Qt::Key_Right, kVkRightKey}, {Qt::Key_Down, kVkDownKey},  {Qt::Key_F1, kVkF1},
  };
  // The keypad flag is false for every pair, so each named constant is checked as a main-keyboard
  // key.
  for (const auto& [qt, vk] : cases) EXPECT_EQ(VirtualKeyFromQtKey(qt, false), vk) << qt;
}

}  // namespace
}  // namespace folvane
