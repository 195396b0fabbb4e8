// The window commands of digital video: which window shows the pictures, where in it, and
// what a publication may ask about them. The page area stands for every window.
#include <algorithm>

#include "actions/mci_commands.h"

namespace folvane {

namespace {

// "at X Y WIDTH HEIGHT".
int TakeRect(MciWords& words, Rect& rect) {
  int64_t v[4] = {};
  // Four numbers in a row are read, and the first failure ends the read.
  for (int64_t& n : v)
    if (const int error = words.TakeNumber(n, true)) return error;
  // Numbers stay within a page's reach, so that a rectangle's corners cannot overflow.
  constexpr int64_t kLimit = 1 << 20;
  // For example, 5000000 becomes 1048576, so x plus width stays at or below 2^21 and fits an int.
  for (int64_t& n : v) n = std::clamp(n, -kLimit, kLimit);
  rect = Rect::FromSize(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                        static_cast<int>(v[3]));
  return mci::kOk;
}

constexpr const char* kWindowStates[] = {
    "hide",     "show maximized", "show min noactive", "show minimized", "show na",   "show",
    "minimize", "maximize",       "minimized",         "iconic",         "no action", "no activate",
    "normal",   "restore"};

constexpr const char* kRectangles[] = {"destination", "source", "window", "frame", "video"};

}  // namespace

int RunMciWindow(MciTable& table, uint16_t number, MciWords& words) {
  MciDevice& device = *table.Find(number);
  bool any = false;
  while (!words.AtEnd()) {
    // "handle default" must be tried before "handle". Otherwise "default" would be read as the
    // handle's number and fail.
    if (words.Accept("handle default")) {
      device.window = MciWindow::Own;
    } else if (words.Accept("handle")) {
      int64_t handle = 0;
      // The handle's value is parsed only to check it; any window given maps to the main window.
      if (const int error = words.TakeNumber(handle)) return error;
      device.window = MciWindow::Main;  // the publication's only window is the main window
    } else if (words.Accept("state")) {
      const bool hide = words.Accept("hide");
      if (!hide && !words.AcceptOneOf(kWindowStates))
        return words.AtEnd() ? mci::kMissingParameter : mci::kBadConstant;
      // Any state other than hide shows the device again. Hiding also repaints the area it last
      // drew.
      device.hidden = hide;
      if (hide) table.Unpaint(device);
    } else if (words.Accept("text")) {
      if (words.AtEnd()) return mci::kMissingStringArgument;
      words.Take();
    } else if (words.Accept("wait") || words.Accept("notify")) {
      // wait and notify skip the any flag, so "window x wait" alone is a missing parameter.
      continue;
    } else {
      return mci::kUnrecognizedKeyword;
    }
    any = true;
  }
  return any ? mci::kOk : mci::kMissingParameter;
}

int RunMciPut(MciTable& table, uint16_t number, MciWords& words) {
  MciDevice& device = *table.Find(number);
  bool any = false;
  while (!words.AtEnd()) {
    if (words.Accept("wait") || words.Accept("notify")) continue;
    const bool destination = words.Accept("destination");
    // "destination" is tested alone first because it is the only rectangle this command places.
    // The others are parsed and then dropped.
    if (!destination && !words.AcceptOneOf(kRectangles)) return mci::kUnrecognizedKeyword;
    any = true;
    Rect rect;
    const bool at = words.Accept("at");
    if (at)
      if (const int error = TakeRect(words, rect)) return error;
    if (!destination) continue;  // the page area has no other rectangle to place
    // The placement is compared before and after, so the page is repainted only when the effective
    // rectangle moves. For example, "put x destination" without "at" drops a custom place and
    // returns to the default centred one.
    const Rect before = table.Destination(device);
    device.hasDestination = at;
    device.destination = rect;
    if (!(table.Destination(device) == before)) table.Unpaint(device);
  }
  return any ? mci::kOk : mci::kMissingParameter;
}

int RunMciWhere(MciTable&, uint16_t, MciWords& words) {
  bool any = false;
  while (!words.AtEnd()) {
    if (words.AcceptOneOf(kRectangles)) {
      any = true;
      // "max" after a rectangle is optional and changes nothing.
      words.Accept("max");
    } else if (!words.Accept("wait") && !words.Accept("notify")) {
      return mci::kUnrecognizedKeyword;
    }
  }
  return any ? mci::kOk : mci::kMissingParameter;
}

// The palette words are accepted and have no effect.
int RunMciRealize(MciTable&, uint16_t, MciWords& words) {
  while (!words.AtEnd())
    if (!words.Accept("normal") && !words.Accept("background") && !words.Accept("wait") &&
        !words.Accept("notify"))
      return mci::kUnrecognizedKeyword;
  return mci::kOk;
}

int RunMciUpdate(MciTable&, uint16_t, MciWords& words) {
  while (!words.AtEnd()) {
    int64_t n = 0;
    Rect rect;
    if (words.Accept("hdc")) {
      // The device context number and the rectangle are parsed only to check them; nothing is
      // painted.
      if (const int error = words.TakeNumber(n)) return error;
    } else if (words.Accept("at")) {
      if (const int error = TakeRect(words, rect)) return error;
    } else if (!words.Accept("paint") && !words.Accept("wait") && !words.Accept("notify")) {
      return mci::kUnrecognizedKeyword;
    }
  }
  return mci::kOk;
}

int RunMciAcceptAnything(MciTable&, uint16_t, MciWords&) {
  return mci::kOk;
}

}  // namespace folvane
