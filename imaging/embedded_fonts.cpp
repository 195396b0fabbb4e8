#include "imaging/embedded_fonts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "model/page_model.h"
#include "store/ansi_text.h"
#include "store/archive.h"

namespace folvane {

namespace {

// Longest face name a font is selected by.
constexpr size_t kMaxFaceLength = 255;
// A sanity bound on the pixel height, so that an absurd size in a publication cannot make the
// font engine render gigantic glyphs.
constexpr int kMaxFontPixels = 32767;

// Outlines are checked at this many pixels to the em; a glyph reaching further than kMaxReach ems
// from its origin is refused with its font. Real glyphs stay within an em or two; a damaged or
// hostile outline thousands of ems wide makes the font engine fail while rasterising it.
constexpr int kCheckPixels = 1000;
constexpr double kMaxReach = 16.0 * kCheckPixels;
constexpr quint32 kGlyphsWithoutCount = 1024;

quint32 Be(const QByteArray& d, qsizetype at, int bytes) {
  quint32 value = 0;
  for (int i = 0; i < bytes; ++i)
    value = (value << 8) | (at + i < d.size() ? static_cast<uint8_t>(d[at + i]) : 0);
  return value;
}

// The glyph count of a TrueType or OpenType file, from its maxp table; 0 when not found.
quint32 GlyphCount(const QByteArray& d) {
  const quint32 tables = Be(d, 4, 2);
  for (quint32 i = 0; i < tables && 12 + 16 * qsizetype(i) + 16 <= d.size(); ++i) {
    const qsizetype record = 12 + 16 * qsizetype(i);
    if (d.mid(record, 4) == "maxp") return Be(d, qsizetype(Be(d, record + 8, 4)) + 4, 2);
  }
  return 0;
}

// Whether every glyph outline of the font stays within reach of its origin. Outlines are read
// without rasterising them.
bool OutlinesStayNearTheirOrigin(const QByteArray& data) {
  const QRawFont raw(data, kCheckPixels);
  if (!raw.isValid()) return false;
  quint32 count = GlyphCount(data);
  if (count == 0) count = kGlyphsWithoutCount;
  for (quint32 glyph = 0; glyph < count; ++glyph) {
    const QRectF box = raw.pathForGlyph(glyph).boundingRect();
    if (std::max({-box.left(), box.right(), -box.top(), box.bottom()}) > kMaxReach) return false;
  }
  return true;
}

// The metric-compatible twins fontconfig substitutes for the classic faces: text laid out for
// those faces keeps its line breaks, so they count as installed.
struct MetricAlias {
  const char* Face;
  const char* Twin;
};
constexpr MetricAlias kMetricAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

bool ContainsFamily(const QStringList& families, const QString& face) {
  return std::any_of(families.begin(), families.end(), [&](const QString& family) {
    return family.compare(face, Qt::CaseInsensitive) == 0;
  });
}

void ApplyStyle(QFont& font, uint8_t style) {
  font.setWeight((style & kFontBold) ? QFont::Bold : QFont::Normal);
  font.setItalic((style & kFontItalic) != 0);
  font.setUnderline((style & kFontUnderline) != 0);
  font.setStrikeOut((style & kFontStrikeOut) != 0);
}

QString ToQString(std::string_view cp1252) {
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

}  // namespace

int FontPixelSize(int32_t size, int dpi) {
  // size × dpi ÷ 72 with halves rounded away from zero, in 64 bits so nothing overflows.
  const int64_t product = std::llabs(static_cast<int64_t>(size) * dpi);
  const int64_t pixels = (product + 36) / 72;
  return static_cast<int>(std::min<int64_t>(pixels, kMaxFontPixels));
}

bool SystemHasFontFace(const QString& face) {
  const QStringList families = QFontDatabase::families();
  if (ContainsFamily(families, face)) return true;
  for (const MetricAlias& alias : kMetricAliases) {
    if (face.compare(QLatin1String(alias.Face), Qt::CaseInsensitive) == 0)
      return ContainsFamily(families, QLatin1String(alias.Twin));
  }
  return false;
}

void EmbeddedFonts::Prepare(QFont& font, std::string_view face, int32_t size, bool forPrinter,
                            int printerDpi, uint8_t style) {
  face = face.substr(0, std::min(face.size(), kMaxFaceLength));
  const QString faceName = ToQString(face);
  const std::string upperFace = UpperAnsi(face);

  // Our own registrations are application fonts, which the font database lists beside the
  // system's: look them up first so that they are not mistaken for system fonts.
  QString family;
  const bool ours = std::any_of(installed_.begin(), installed_.end(),
                                [&](const FontRec& rec) { return rec.FaceName == upperFace; });
  if (ours || (!face.empty() && !SystemHasFontFace(faceName))) family = RegisteredFamily(upperFace);

  QFont prepared(family.isEmpty() ? faceName : family);
  const int dpi = forPrinter && printerDpi > 0 ? printerDpi : kScreenPixelsPerInch;
  // Size 0 leaves the font at its default height.
  if (const int pixels = FontPixelSize(size, dpi); pixels > 0) prepared.setPixelSize(pixels);
  ApplyStyle(prepared, style);
  font = prepared;
}

QString EmbeddedFonts::RegisteredFamily(const std::string& upperFace) {
  for (const FontRec& rec : installed_) {
    if (rec.FaceName == upperFace) return rec.Family;
  }
  if (std::find(refused_.begin(), refused_.end(), upperFace) != refused_.end()) return {};

  std::vector<uint8_t> bytes;
  if (!archive_.FindEntry(upperFace) || !archive_.ReadEntry(upperFace, bytes)) return {};
  const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
  const int id =
      OutlinesStayNearTheirOrigin(data) ? QFontDatabase::addApplicationFontFromData(data) : -1;
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) {
    if (id >= 0) QFontDatabase::removeApplicationFont(id);
    refused_.push_back(upperFace);
    return {};
  }
  // A file may name several families; the one called like the face is meant.
  const QString face = ToQString(upperFace);
  QString family = families.front();
  for (const QString& named : families) {
    if (named.compare(face, Qt::CaseInsensitive) == 0) family = named;
  }
  installed_.push_back(FontRec{upperFace, id, family});
  return family;
}

void EmbeddedFonts::RemoveAll() {
  // Newest first, as they were put on the list.
  for (auto it = installed_.rbegin(); it != installed_.rend(); ++it)
    QFontDatabase::removeApplicationFont(it->FontId);
  installed_.clear();
  refused_.clear();
}

EmbeddedFonts::~EmbeddedFonts() {
  // Application fonts die with the process; the font database is gone after the application.
  if (QCoreApplication::instance()) RemoveAll();
}

EmbeddedFonts& TheEmbeddedFonts() {
  static EmbeddedFonts fonts(TheArchive());
  return fonts;
}

void PrepareFont(QFont& font, std::string_view face, int32_t size, bool forPrinter, int printerDpi,
                 uint8_t style) {
  TheEmbeddedFonts().Prepare(font, face, size, forPrinter, printerDpi, style);
}

void RemoveEmbeddedFonts() {
  TheEmbeddedFonts().RemoveAll();
}

}  // namespace folvane
