#include "imaging/picture_cache.h"

#include <exception>

#include "imaging/decode_picture.h"
#include "store/ansi_text.h"
#include "store/archive.h"

namespace folvane {

namespace {

constexpr uint32_t kPaletteDisplayColours = 256;

// The upper-cased extension of the file-name part, dot included; empty when it has none.
std::string UpperExtension(std::string_view name) {
  const size_t base = name.find_last_of("\\/:");
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (base != std::string_view::npos && dot < base)) return {};
  return UpperAnsi(name.substr(dot));
}

// The target palette is process-wide: set for one load and cleared after it, whatever happens.
class TargetPaletteScope {
 public:
  explicit TargetPaletteScope(const PaletteHandle& palette) { SetTargetPalette(palette); }
  ~TargetPaletteScope() { SetTargetPalette(nullptr); }
  TargetPaletteScope(const TargetPaletteScope&) = delete;
  TargetPaletteScope& operator=(const TargetPaletteScope&) = delete;
};

// On a 256-colour display a bitmap entry serves only the page palette it was prepared for.
bool PaletteMatches(const CacheRec& rec, const PaletteTable* pagePalette) {
  if (!pagePalette) return !rec.OwnPalette;
  return rec.Palette && SameColours(*rec.Palette, *pagePalette);
}

size_t EntryBytes(const CacheRec& rec) {
  return static_cast<size_t>(rec.Image.Image().sizeInBytes()) +
         static_cast<size_t>(rec.Mask.sizeInBytes());
}

CachedPicture Served(const CacheRec& rec, bool wantsMask) {
  CachedPicture picture;
  picture.Found = true;
  picture.Image = &rec.Image;
  if (wantsMask && !rec.Mask.isNull()) picture.Mask = &rec.Mask;
  return picture;
}

}  // namespace

QImage TransparencyMask(const QImage& picture, QRgb transparent) {
  const QImage pixels =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
          ? picture
          : picture.convertToFormat(QImage::Format_ARGB32);
  QImage mask(pixels.size(), QImage::Format_Mono);
  if (mask.isNull()) return mask;
  mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mask.fill(0);
  const QRgb key = transparent & RGB_MASK;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    uchar* bits = mask.scanLine(y);
    for (int x = 0; x < pixels.width(); ++x) {
      if ((row[x] & RGB_MASK) == key) bits[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
    }
  }
  return mask;
}

QImage TransparencyMask(const QImage& picture) {
  if (picture.isNull()) return {};
  return TransparencyMask(picture, picture.pixel(0, picture.height() - 1));
}

CachedPicture PictureCache::GetPicture(std::string_view name, const PaletteTable* pagePalette,
                                       bool wantsMask) {
  const bool paletteDisplay = ScreenColorCount() == kPaletteDisplayColours;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (!EqualsIgnoreCase(it->Name, name)) continue;
    const bool bitmap = it->Image.Kind() == PictureKind::Bitmap;
    if (paletteDisplay && bitmap && !PaletteMatches(*it, pagePalette)) continue;
    if (wantsMask && bitmap && it->Mask.isNull()) {
      // Cached without a mask: loaded again, the mask is built from the undithered picture.
      entries_.erase(it);
      break;
    }
    entries_.splice(entries_.begin(), entries_, it);
    return Served(entries_.front(), wantsMask);
  }

  if (settings_.AbandonLoading && settings_.AbandonLoading()) return {};
  // Room is made before loading, so that no more than the limit is held even while decoding.
  if (entries_.size() >= kLimit) entries_.pop_back();
  CacheRec rec;
  rec.Name = std::string(name);
  rec.Image.AutoSize = true;
  if (!Fill(rec, pagePalette, wantsMask) || rec.Image.IsEmpty()) return {};
  entries_.push_front(std::move(rec));
  KeepWithinBudget();
  return Served(entries_.front(), wantsMask);
}

size_t PictureCache::Bytes() const {
  size_t bytes = 0;
  for (const CacheRec& rec : entries_) bytes += EntryBytes(rec);
  return bytes;
}

void PictureCache::KeepWithinBudget() {
  size_t bytes = Bytes();
  while (entries_.size() > 1 && bytes > settings_.Budget) {
    bytes -= EntryBytes(entries_.back());
    entries_.pop_back();
  }
}

bool PictureCache::Fill(CacheRec& rec, const PaletteTable* pagePalette, bool wantsMask) const {
  // The mask comes from the picture as stored: dithering would scatter its transparent colour.
  if (wantsMask) {
    if (!Load(rec.Name, rec.Image, false, nullptr)) return false;
    if (rec.Image.Kind() == PictureKind::Bitmap) rec.Mask = TransparencyMask(rec.Image.Image());
  }

  const uint32_t colours = ScreenColorCount();
  PaletteHandle target;
  if (pagePalette && colours == kPaletteDisplayColours) {
    rec.Palette = *pagePalette;
    target = CreatePaletteFrom(*pagePalette);
    rec.OwnPalette = target != nullptr;
  } else if (pagePalette && colours < kPaletteDisplayColours) {
    target = CreatePaletteFrom(Fixed16ColourTable());
  }

  if (!wantsMask) return Load(rec.Name, rec.Image, true, target);
  // The picture shown is the one dithered to the page's palette.
  if (colours == kPaletteDisplayColours && rec.Image.Kind() == PictureKind::Bitmap)
    return Load(rec.Name, rec.Image, true, target);
  return true;
}

bool PictureCache::Load(const std::string& name, TPMultiImage& image, bool dither,
                        const PaletteHandle& target) const {
  image.ImageDither = dither;
  TargetPaletteScope scope(target);
  try {
    const std::string extension = UpperExtension(name);
    if (extension == ".FLI" || extension == ".FLC") {
      return settings_.LoadFlicFirstFrame && settings_.LoadFlicFirstFrame(name, image);
    }
    Archive& archive = settings_.Source ? *settings_.Source : TheArchive();
    return LoadEntryPicture(archive, name, image, settings_.CompressImages);
  } catch (const std::exception&) {
    // Out of memory while decoding: the picture is not found, like any other failed load.
    image.Clear();
    return false;
  }
}

PictureCache& ThePictureCache() {
  static PictureCache cache;
  return cache;
}

}  // namespace folvane
