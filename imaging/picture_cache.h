// The picture cache: the last 20 pictures asked for by name, decoded once and then served from
// memory, each with a transparency mask when a caller asked for one, and together no larger than
// a budget in bytes (the least recently used go first). The drawing code obtains every picture by
// name through it. Main thread only.
#pragma once

#include <QImage>
#include <QRgb>
#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "imaging/multi_image.h"
#include "imaging/palette.h"
#include "model/page_model.h"
#include "platform/picture_limits.h"

namespace folvane {

class Archive;

// Turns a flic file (".FLI", ".FLC") into a still picture of its first frame; false when it
// cannot.
using FlicFirstFrameLoader = std::function<bool(const std::string& name, TPMultiImage& image)>;

struct PictureCacheSettings {
  Archive* Source = nullptr;    // where pictures are read from; none: TheArchive()
  bool CompressImages = false;  // the publication stored its raster pictures as PNG
  // Set by the flic player; while unset, flic names are not found.
  FlicFirstFrameLoader LoadFlicFirstFrame;
  // The bytes of pictures and masks held at once. The picture just asked for is always kept, so
  // one picture larger than the budget is held alone.
  size_t Budget = kPictureCacheBudget;
  // Asked before each picture is decoded: true when the run is ending and no more pictures are
  // worth decoding (they are then not found). Pictures already held are still served.
  std::function<bool()> AbandonLoading;
};

// One cached picture.
struct CacheRec {
  std::string Name;  // as first requested; compared without regard to letter case
  TPMultiImage Image;
  // The page palette the picture was prepared for; only kept on a 256-colour display.
  std::optional<PaletteTable> Palette;
  bool OwnPalette = false;  // the picture was mapped to Palette
  QImage Mask;              // see TransparencyMask; null when no caller asked for one
};

// What GetPicture hands out. The cache keeps ownership: the pointers stay valid until the next
// GetPicture or Clear, and callers never free them.
struct CachedPicture {
  bool Found = false;
  const TPMultiImage* Image = nullptr;
  // The picture's mask when one was asked for and the picture is a bitmap (icons carry their own
  // transparency); null otherwise.
  const QImage* Mask = nullptr;
};

// A monochrome mask of picture (QImage::Format_Mono, colour table {0: black, 1: white}): 1, white,
// where the picture has the colour transparent (alpha ignored), 0, black, elsewhere. Combined
// with the picture by XOR, AND with the mask, XOR again, it leaves the background where the
// picture shows its transparent colour.
QImage TransparencyMask(const QImage& picture, QRgb transparent);
// The mask for the picture's own transparent colour: that of its bottom-left pixel.
QImage TransparencyMask(const QImage& picture);

class PictureCache {
 public:
  static constexpr size_t kLimit = 20;

  explicit PictureCache(PictureCacheSettings settings = {}) : settings_(std::move(settings)) {}

  // The picture called name (Windows-1252), loaded on first request. pagePalette: the palette of
  // the page it is drawn on, or none; on a 256-colour display each page palette gets its own
  // entry. A picture that cannot be loaded, or loads empty, is not found and not cached.
  CachedPicture GetPicture(std::string_view name, const PaletteTable* pagePalette, bool wantsMask);
  void Clear() { entries_.clear(); }

  size_t Count() const { return entries_.size(); }
  // The bytes of the pictures and masks held.
  size_t Bytes() const;
  // Most recently used first.
  const std::list<CacheRec>& Entries() const { return entries_; }
  PictureCacheSettings& Settings() { return settings_; }

 private:
  // Loads into image, mapped to target when one is given; false when the load failed.
  bool Load(const std::string& name, TPMultiImage& image, bool dither,
            const PaletteHandle& target) const;
  // Fills a new entry; false when the picture cannot be had.
  bool Fill(CacheRec& rec, const PaletteTable* pagePalette, bool wantsMask) const;
  // Evicts the least recently used entries, never the first, until the budget holds.
  void KeepWithinBudget();

  PictureCacheSettings settings_;
  std::list<CacheRec> entries_;  // most recently used first
};

// The process's picture cache.
PictureCache& ThePictureCache();

}  // namespace folvane
