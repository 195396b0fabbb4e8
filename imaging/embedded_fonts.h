// Fonts carried by the publication. A TrueType font the system lacks is stored in the archive
// under its face name without extension (upper case); the first time a font of that face is
// prepared it is registered privately for this process, from memory (nothing is written to disk),
// and it stays registered until RemoveEmbeddedFonts at exit.
//
// Needs a QGuiApplication (QFontDatabase). Main thread only.
#pragma once

#include <QFont>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas_types.h"

namespace folvane {

class Archive;

// The pixel height of a font of size points at dpi pixels per inch: size × dpi ÷ 72, rounded
// half away from zero (as the font height of the platform the publications were made on).
int FontPixelSize(int32_t size, int dpi);

// True when the system has the face (letter case ignored), directly or through one of the
// metric-compatible twins fontconfig substitutes for Arial, Times New Roman and Courier New.
bool SystemHasFontFace(const QString& face);

// One font registered by this run.
struct FontRec {
  std::string FaceName;  // upper-cased, Windows-1252
  int FontId = -1;       // the application-font id
  QString Family;        // the family the font is built from
};

class EmbeddedFonts {
 public:
  explicit EmbeddedFonts(Archive& archive) : archive_(archive) {}
  ~EmbeddedFonts();
  EmbeddedFonts(const EmbeddedFonts&) = delete;
  EmbeddedFonts& operator=(const EmbeddedFonts&) = delete;

  // Makes font ready to draw text of face (Windows-1252) at size points with the style bits
  // (1 bold, 2 italic, 4 underline, 8 strikeout). Screen fonts use 96 pixels per inch, printer
  // fonts printerDpi. A face the system lacks is taken from the archive when it holds it; every
  // failure falls back silently to selecting the font by name.
  void Prepare(QFont& font, std::string_view face, int32_t size, bool forPrinter, int printerDpi,
               uint8_t style);
  // Unregisters every font this object registered.
  void RemoveAll();

  const std::vector<FontRec>& Installed() const { return installed_; }

 private:
  // The family registered for the upper-cased face, registering it on first use; empty when the
  // archive cannot provide it.
  QString RegisteredFamily(const std::string& upperFace);

  Archive& archive_;
  std::vector<FontRec> installed_;  // in order of registration
  // Faces whose archive entry the font database refused: not read again on every draw.
  std::vector<std::string> refused_;
};

// The process's embedded fonts, taken from TheArchive().
EmbeddedFonts& TheEmbeddedFonts();

// PrepareFont and RemoveEmbeddedFonts on TheEmbeddedFonts().
void PrepareFont(QFont& font, std::string_view face, int32_t size, bool forPrinter, int printerDpi,
                 uint8_t style);
void RemoveEmbeddedFonts();

}  // namespace folvane
