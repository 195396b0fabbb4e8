// Fonts, text metrics, TextOut and DrawText.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/canvas_raster.h"
#include "platform/canvas_text_layout.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

QString ToQString(std::string_view cp1252) {
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// Faces of the original platform that are not installed here, mapped to their metric twins (or
// the nearest family) so that text keeps its widths and line breaks.
QString SubstituteUninstalledFace(const QString& face) {
  if (QFontDatabase::hasFamily(face)) return face;
  static const struct {
    const char* face;
    const char* family;
  } kTwins[] = {
      {"Arial", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Microsoft Sans Serif", "Liberation Sans"},
      {"System", "Liberation Sans"},
      {"Small Fonts", "Liberation Sans"},
      {"Tahoma", "Liberation Sans"},
      {"Verdana", "Liberation Sans"},
      {"Arial Narrow", "Liberation Sans Narrow"},
      {"Times New Roman", "Liberation Serif"},
      {"Times", "Liberation Serif"},
      {"MS Serif", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
      {"Fixedsys", "Liberation Mono"},
      {"Terminal", "Liberation Mono"},
      {"Lucida Console", "Liberation Mono"},
  };
  for (const auto& twin : kTwins)
    if (face.compare(QLatin1String(twin.face), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(twin.family);
  return face;  // fontconfig picks its best match
}

// Whether a face is installed is asked of fontconfig, which costs far more than drawing a word,
// and formatted text changes its font from word to word and measures the same pieces of text on
// every paint. What the font database answered is remembered until the application's fonts
// change (embedded fonts come and go while a publication runs).
class FontFacts {
 public:
  static FontFacts& Instance() {
    static FontFacts facts;
    return facts;
  }

  QString Family(const QString& face) {
    uint64_t generation;
    {
      std::lock_guard lock(mutex_);
      if (!Watch()) return SubstituteUninstalledFace(face);
      if (auto found = families_.constFind(face); found != families_.constEnd()) return *found;
      generation = generation_;
    }
    // Asked without the lock: the font database may tell of a change meanwhile.
    QString family = SubstituteUninstalledFace(face);
    std::lock_guard lock(mutex_);
    if (generation == generation_ && families_.size() < kMaxFaces) families_.insert(face, family);
    return family;
  }

  // Changes whenever what the font database answered may have changed.
  uint64_t Generation() {
    std::lock_guard lock(mutex_);
    return Watch() ? generation_ : kUnwatched;
  }

  // The width of text in font, whose Qt font was made at generation; measure gives it when it is
  // not remembered. A Qt font made before a change measures as it draws, but is not remembered.
  template <typename Measure>
  int Width(uint64_t generation, const FontSpec& font, std::string_view text, Measure measure) {
    if (text.size() > kMaxRememberedText || generation == kUnwatched) return measure();
    std::string key = font.face;
    key += '\0';
    key += std::to_string(font.height);
    key += char('0' + font.bold + 2 * font.italic + 4 * font.underline + 8 * font.strikeOut);
    key += text;
    {
      std::lock_guard lock(mutex_);
      if (!Watch() || generation != generation_) return measure();
      if (auto found = widths_.find(key); found != widths_.end()) return found->second;
    }
    const int width = measure();
    std::lock_guard lock(mutex_);
    if (generation == generation_) {
      if (widths_.size() >= kMaxWidths) widths_.clear();
      widths_.emplace(std::move(key), width);
    }
    return width;
  }

 private:
  static constexpr qsizetype kMaxFaces = 256;  // a publication names a few dozen at most
  static constexpr size_t kMaxWidths = 16384;  // a few pages of text, a few megabytes at most
  static constexpr size_t kMaxRememberedText = 64;
  static constexpr uint64_t kUnwatched = ~uint64_t{0};

  // Remembers nothing without an application (its font database tells of no change); forgets
  // all when the application is another one. Called with the lock held.
  bool Watch() {
    QGuiApplication* app = qGuiApp;
    if (!app) return false;
    if (app != watched_) {
      Forget();
      watched_ = app;
      QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [this] {
        std::lock_guard lock(mutex_);
        Forget();
      });
    }
    return true;
  }

  void Forget() {
    families_.clear();
    widths_.clear();
    ++generation_;
  }

  std::mutex mutex_;
  QGuiApplication* watched_ = nullptr;
  QHash<QString, QString> families_;
  std::unordered_map<std::string, int> widths_;
  uint64_t generation_ = 0;
};

QString SubstituteFace(const QString& face) {
  if (face.isEmpty()) return QStringLiteral("Liberation Sans");
  return FontFacts::Instance().Family(face);
}

int CellHeight(const QFont& font) {
  QFontMetrics m(font);
  return m.ascent() + m.descent();
}

}  // namespace

QFont Canvas::ToQFont(const FontSpec& fontSpec) {
  QFont font(SubstituteFace(ToQString(fontSpec.face)));
  // Crisp, hinted glyphs without kerning: the same pixels every run and the integer advances
  // of the original platform's text output.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  font.setBold(fontSpec.bold);
  font.setItalic(fontSpec.italic);
  font.setUnderline(fontSpec.underline);
  font.setStrikeOut(fontSpec.strikeOut);
  int height = fontSpec.height == 0 ? -13 : std::clamp(fontSpec.height, -2000, 2000);
  if (height < 0) {
    font.setPixelSize(-height);
    return font;
  }
  // A positive height is the cell height: the largest character height whose cell fits.
  int pixels = height;
  font.setPixelSize(pixels);
  int cell = CellHeight(font);
  if (cell > height && cell > 0) {
    pixels = std::max(1, static_cast<int>(std::lround(double(height) * height / cell)));
    font.setPixelSize(pixels);
    while (pixels > 1 && CellHeight(font) > height) font.setPixelSize(--pixels);
  }
  return font;
}

void Canvas::MakeQFont() {
  // The generation first: a change while the font is made leaves it unremembered.
  fontGeneration_ = FontFacts::Instance().Generation();
  qfont_ = ToQFont(state_.font);
}

TextMetrics Canvas::GetTextMetrics() const {
  QFontMetrics m(qfont_);
  TextMetrics tm;
  tm.ascent = m.ascent();
  tm.descent = m.descent();
  tm.height = tm.ascent + tm.descent;
  tm.internalLeading = std::max(0, tm.height - qfont_.pixelSize());
  tm.externalLeading = std::max(0, m.leading());
  tm.aveCharWidth = m.averageCharWidth();
  tm.maxCharWidth = m.maxWidth();
  return tm;
}

Size Canvas::GetTextExtent(std::string_view text) const {
  QFontMetrics m(qfont_);
  const int width = FontFacts::Instance().Width(
      fontGeneration_, state_.font, text, [&] { return m.horizontalAdvance(ToQString(text)); });
  return {width, m.ascent() + m.descent()};
}

namespace {

struct PlacedLine {
  int x, top;
  std::string_view text;
  int underlined;
  QString shown;   // text as Qt draws it
  int width = -1;  // of text, when measured already
};

// Draws lines with their top-left corners given: the opaque cells first, then the glyphs, then
// the prefix underlines (a line one pixel below the baseline under the character's advance less
// one pixel). Pixel writes and the painter never overlap in time, so the image is never shared.
void DrawLines(Canvas& canvas, const QFont& font, const std::vector<PlacedLine>& lines) {
  QImage& image = canvas.Image();
  if (image.isNull()) return;
  QFontMetrics metrics(font);
  int height = metrics.ascent() + metrics.descent();
  CanvasRaster raster(canvas);
  image.bits();  // detach before any painter holds the pixels
  if (canvas.BkMode() == BackgroundMode::kOpaque) {
    Brush background = Brush::Solid(canvas.BkColor());
    for (const PlacedLine& line : lines) {
      int width = line.width >= 0 ? line.width : metrics.horizontalAdvance(line.shown);
      raster.PaintBrushRect({line.x, line.top, line.x + width, line.top + height}, background,
                            false);
    }
  }
  {
    QPainter painter(&image);
    const QRegion clip = canvas.ClipRegion();
    if (clip != QRegion(0, 0, canvas.Width(), canvas.Height())) painter.setClipRegion(clip);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ToArgb(canvas.Resolve(canvas.TextColor()))));
    for (const PlacedLine& line : lines)
      painter.drawText(QPoint(line.x, line.top + metrics.ascent()), line.shown);
  }
  Brush ink = Brush::Solid(canvas.TextColor());
  for (const PlacedLine& line : lines) {
    if (line.underlined < 0 || line.underlined >= static_cast<int>(line.text.size())) continue;
    int from = line.x + metrics.horizontalAdvance(ToQString(line.text.substr(0, line.underlined)));
    int charWidth = metrics.horizontalAdvance(ToQString(line.text.substr(line.underlined, 1)));
    int y = line.top + metrics.ascent() + 1;
    raster.PaintBrushRect({from, y, from + charWidth - 1, y + 1}, ink, false);
  }
}

}  // namespace

void Canvas::TextOut(int x, int y, std::string_view text) {
  QFontMetrics metrics(qfont_);
  QString shown = ToQString(text);
  uint32_t horizontal = state_.textAlign & TA_CENTER, vertical = state_.textAlign & TA_BASELINE;
  // Shaping the text is most of a measurement: text drawn left-aligned without a background,
  // as formatted text is, is not measured at all.
  int width = -1;
  if (horizontal != TA_LEFT || state_.bkMode == BackgroundMode::kOpaque)
    width = metrics.horizontalAdvance(shown);
  if (horizontal == TA_CENTER)
    x -= width / 2;
  else if (horizontal == TA_RIGHT)
    x -= width;
  int top = y;
  if (vertical == TA_BASELINE)
    top = y - metrics.ascent();
  else if (vertical == TA_BOTTOM)
    top = y - metrics.ascent() - metrics.descent();
  DrawLines(*this, qfont_,
            {PlacedLine{ClampCoord(x), ClampCoord(top), text, -1, std::move(shown), width}});
}

int Canvas::DrawText(std::string_view text, Rect& rect, uint32_t flags) {
  QFontMetrics metrics(qfont_);
  TextMetrics tm = GetTextMetrics();
  int lineHeight = tm.height + ((flags & DT_EXTERNALLEADING) ? tm.externalLeading : 0);
  auto measure = [&](std::string_view s) { return metrics.horizontalAdvance(ToQString(s)); };
  // Drawing into a clipped rectangle needs only the lines that reach into it.
  size_t maxLines = static_cast<size_t>(-1);
  if (!(flags & (DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE)) && lineHeight > 0) {
    int bottom = std::min(rect.bottom, ClipBox().bottom);
    maxLines = bottom <= rect.top ? 0 : static_cast<size_t>((bottom - rect.top) / lineHeight + 1);
  }
  std::vector<LaidOutLine> lines = LayOutDrawText(text, rect.Width(), flags, measure, maxLines);
  if (flags & DT_CALCRECT) {
    int widest = 0;
    for (const LaidOutLine& line : lines) widest = std::max(widest, line.width);
    int height = static_cast<int>(lines.size()) * lineHeight;
    rect.right = rect.left + widest;
    rect.bottom = rect.top + height;
    return height;
  }
  int y = rect.top;
  if (flags & DT_SINGLELINE) {
    if (flags & DT_VCENTER)
      y = rect.top + rect.Height() / 2 - tm.height / 2;
    else if (flags & DT_BOTTOM)
      y = rect.bottom - tm.height;
  }
  std::vector<PlacedLine> placed;
  for (const LaidOutLine& line : lines) {
    int x = rect.left;
    if (flags & DT_CENTER)
      x = (rect.left + rect.right - line.width) / 2;
    else if (flags & DT_RIGHT)
      x = rect.right - line.width;
    placed.push_back({x, y, line.text, line.underlined, ToQString(line.text), line.width});
    y += lineHeight;
  }
  SaveState();
  if (!(flags & DT_NOCLIP)) IntersectClipRect(rect);
  DrawLines(*this, qfont_, placed);
  RestoreState();
  return y - rect.top;
}

}  // namespace folvane
