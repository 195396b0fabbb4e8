/*
 * Keeps the process-wide palette state in one lazily built static record that every function here
 * shares. InitPalettes must run first: it records the display depth and colour count and creates
 * the global palette from the standard table. Until then the state assumes 24-bit true colour with
 * no global palette. ApplyPalette swaps the global table and marks a change, which
 * RealizeGlobalPalette reports once and then clears. Once DeleteGlobalPalette resets the table,
 * the queries leave buffers alone, return null handles or pass colours through.
 */
#include "imaging/palette.h"

#include <array>
#include <optional>

#include "platform/colors.h"
#include "platform/services.h"

namespace folvane {
namespace {

struct PaletteState {
  int bitsPerPixel = 24;
  uint32_t screenColours = kTrueColourCount;
  uint32_t colourMode = kTrueColourCount;
  std::optional<PaletteTable> global;
  bool changedSinceRealised = false;
  // Held only between SetTargetPalette calls; the shared handle keeps its table alive meanwhile.
  PaletteHandle target;
};

PaletteState& State() {
  static PaletteState state;
  return state;
}

PaletteEntry Entry(uint8_t r, uint8_t g, uint8_t b) {
  return {r, g, b, kNoCollapse};
}

PaletteTable MakeFixed16() {
  static constexpr uint8_t kColours[16][3] = {
      {0, 0, 0},     {0, 0, 191},     {0, 191, 0},     {0, 191, 191},  {191, 0, 0}, {191, 0, 191},
      {191, 191, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},    {0, 255, 0}, {0, 255, 255},
      {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
  PaletteTable table;
  // Entries 16 to 255 stay black, still carrying the no-collapse flag.
  table.fill(Entry(0, 0, 0));
  for (int i = 0; i < 16; ++i) table[i] = Entry(kColours[i][0], kColours[i][1], kColours[i][2]);
  return table;
}

// The twenty static colours the system keeps at both ends, a 6x6x6 colour cube from entry 10
// (black first) and twenty greys between the cube's levels.
PaletteTable MakeStandard() {
  static constexpr uint8_t kLow[10][3] = {
      {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
  static constexpr uint8_t kHigh[10][3] = {
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
  PaletteTable table;
  for (int i = 0; i < 10; ++i) {
    table[i] = Entry(kLow[i][0], kLow[i][1], kLow[i][2]);
    // Entries 0 to 9 and 246 to 255 take the static colours, leaving 236 slots between them.
    table[246 + i] = Entry(kHigh[i][0], kHigh[i][1], kHigh[i][2]);
  }
  // The cube fills entries 10 to 225 (216 colours, levels 0, 51, …, 255), and the greys follow in
  // 226 to 245.
  int n = 10;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        table[n++] = Entry(static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                           static_cast<uint8_t>(b * 51));
  for (int k = 1; k <= 20; ++k) {
    // Rounded k×255/21: k=1 gives 265/21 = 12 and k=20 gives 5110/21 = 243, so no grey repeats
    // black or white.
    uint8_t grey = static_cast<uint8_t>((k * 255 + 10) / 21);
    table[n++] = Entry(grey, grey, grey);
  }
  return table;
}

// Every flags byte is rewritten, so tables handed out carry kNoCollapse whatever their source
// held.
void SetFlags(PaletteTable& table) {
  for (PaletteEntry& e : table) e.Flags = kNoCollapse;
}

}  // namespace

int DisplayBitsPerPixel() {
  return TheServices().System->ScreenBitsPerPixel();
}

int ScreenBitsPerPixel() {
  return State().bitsPerPixel;
}
uint32_t ScreenColorCount() {
  return State().screenColours;
}
uint32_t ColorMode() {
  return State().colourMode;
}

void InitPalettes() {
  InitPalettes(DisplayBitsPerPixel());
}

// The global palette is created before ApplyPalette, which loads nothing without one; ColorMode
// starts equal to the screen's colour count.
void InitPalettes(int bitsPerPixel) {
  PaletteState& s = State();
  s.bitsPerPixel = bitsPerPixel;
  s.screenColours = SystemService::ColorCountForDepth(bitsPerPixel);
  s.colourMode = s.screenColours;
  s.global = StandardPaletteTable();
  ApplyPalette(StandardPaletteTable(), s.screenColours);
}

void DeleteGlobalPalette() {
  State().global.reset();
}
bool HasGlobalPalette() {
  return State().global.has_value();
}

void ApplyPalette(const PaletteTable& table, uint32_t mode) {
  PaletteState& s = State();
  s.colourMode = mode;
  // Without a global palette only the mode changes; nothing is flagged or loaded.
  if (!s.global) return;
  // Example: mode 16 ignores table and loads the fixed 16 colours, while mode 65536 loads the
  // standard table.
  const PaletteTable& used = mode == 16    ? Fixed16ColourTable()
                             : mode == 256 ? table
                                           : StandardPaletteTable();
  // Compared before the copy so that only a change of colours, not of flags, is reported.
  if (!SameColours(*s.global, used)) s.changedSinceRealised = true;
  *s.global = used;
  RealizeGlobalPalette();
}

bool RealizeGlobalPalette() {
  PaletteState& s = State();
  if (!s.global) return false;
  // Reports a change once: a second call with no change in between returns false.
  bool changed = s.changedSinceRealised;
  s.changedSinceRealised = false;
  return changed;
}

void GlobalPaletteEntries(PaletteTable& buffer) {
  if (!State().global) return;
  buffer = *State().global;
  SetFlags(buffer);
}

void PaletteEntries(const PaletteHandle& handle, PaletteTable& buffer) {
  // The global entries are the fallback; a non-null handle overwrites the whole buffer.
  GlobalPaletteEntries(buffer);
  if (handle) {
    buffer = *handle;
    SetFlags(buffer);
  }
}

PaletteHandle CreatePaletteFrom(const PaletteTable& table) {
  if (!State().global) return nullptr;
  return std::make_shared<const PaletteTable>(table);
}

PaletteHandle CopyOfPalette(const PaletteHandle& handle) {
  // Zero-filled so the buffer is defined even without a global palette, in which case
  // CreatePaletteFrom returns null anyway.
  PaletteTable entries{};
  PaletteEntries(handle, entries);
  return CreatePaletteFrom(entries);
}

bool SameColours(const PaletteTable& a, const PaletteTable& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].Red != b[i].Red || a[i].Green != b[i].Green || a[i].Blue != b[i].Blue) return false;
  }
  return true;
}

bool SameAsGlobal(const PaletteTable& table) {
  return State().global && SameColours(table, *State().global);
}

const PaletteTable& Fixed16ColourTable() {
  static const PaletteTable table = MakeFixed16();
  return table;
}

const PaletteTable& StandardPaletteTable() {
  static const PaletteTable table = MakeStandard();
  return table;
}

void SetTargetPalette(PaletteHandle palette) {
  State().target = std::move(palette);
}
const PaletteHandle& TargetPalette() {
  return State().target;
}

int NearestPaletteIndex(const PaletteTable& table, QRgb colour) {
  // Copies the table into the colour-only form the shared nearest-colour search takes.
  std::array<Rgb, 256> entries;
  for (size_t i = 0; i < table.size(); ++i)
    entries[i] = {table[i].Red, table[i].Green, table[i].Blue};
  const Rgb wanted{static_cast<uint8_t>(qRed(colour)), static_cast<uint8_t>(qGreen(colour)),
                   static_cast<uint8_t>(qBlue(colour))};
  // A negative result from the search is clamped to entry 0.
  return std::max(0, folvane::NearestPaletteIndex(entries, wanted));
}

QRgb PaletteRelativeColour(QRgb colour) {
  const PaletteState& s = State();
  // On true-colour displays the colour passes through, made opaque by setting its alpha byte.
  if (s.screenColours > 256 || !s.global) return colour | 0xff000000u;
  return ToQRgb((*s.global)[NearestPaletteIndex(*s.global, colour)]);
}

QRgb ToQRgb(const PaletteEntry& entry) {
  return qRgb(entry.Red, entry.Green, entry.Blue);
}

}  // namespace folvane
