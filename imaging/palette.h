// The process-wide palette facility. On a true-colour display (the normal case) it only keeps
// the colours pages ask for; on a display of 256 colours or fewer pictures and palette-relative
// colours are mapped to the global palette. Main thread only.
#pragma once

#include <QRgb>
#include <cstdint>
#include <memory>

#include "model/page_model.h"

namespace folvane {

// A logical palette; "none" is a null handle.
using PaletteHandle = std::shared_ptr<const PaletteTable>;

constexpr uint8_t kNoCollapse = 4;  // the flags byte of every entry the facility hands out
constexpr uint32_t kTrueColourCount = 16777216;

// The display's bits per pixel, as the installed system service reports it.
int DisplayBitsPerPixel();

int ScreenBitsPerPixel();
uint32_t ScreenColorCount();
// The colour mode in force: ScreenColorCount until a page palette is applied, then the
// publication's ScreenColors.
uint32_t ColorMode();

// Start-up: takes the display's depth, creates the global palette and applies the standard table.
void InitPalettes();
// The same for a display of the given depth (tests and headless runs).
void InitPalettes(int bitsPerPixel);
// Exit: the global palette is gone; every palette operation then does nothing.
void DeleteGlobalPalette();
bool HasGlobalPalette();

// Sets ColorMode and loads the global palette: the fixed 16-colour table for mode 16, the given
// table for mode 256, the standard table for any other mode.
void ApplyPalette(const PaletteTable& table, uint32_t mode);
// True when the global palette's colours changed since it was last realised.
bool RealizeGlobalPalette();

// The global palette's 256 entries with every flags byte 4; the buffer is left alone without a
// global palette.
void GlobalPaletteEntries(PaletteTable& buffer);
// GlobalPaletteEntries, then the entries of handle when one is given.
void PaletteEntries(const PaletteHandle& handle, PaletteTable& buffer);
// A new palette holding table; none without a global palette.
PaletteHandle CreatePaletteFrom(const PaletteTable& table);
PaletteHandle CopyOfPalette(const PaletteHandle& handle);
// Every entry equal in red, green and blue (flags ignored).
bool SameColours(const PaletteTable& a, const PaletteTable& b);
// SameColours with the global palette; false without one.
bool SameAsGlobal(const PaletteTable& table);

const PaletteTable& Fixed16ColourTable();
const PaletteTable& StandardPaletteTable();

// The palette the next decode maps its picture to on a palette display (set by the picture
// cache around a load), or none.
void SetTargetPalette(PaletteHandle palette);
const PaletteHandle& TargetPalette();

// The index of the entry nearest to colour (first of equals; alpha ignored).
int NearestPaletteIndex(const PaletteTable& table, QRgb colour);
// How a palette-relative colour shows: itself on a display of more than 256 colours (or without a
// global palette), else the nearest colour of the global palette. Opaque.
QRgb PaletteRelativeColour(QRgb colour);

QRgb ToQRgb(const PaletteEntry& entry);

}  // namespace folvane
