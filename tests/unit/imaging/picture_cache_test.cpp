// The picture cache: most-recently-used order and eviction, names without regard to letter case,
// failed loads, masks and per-palette entries on a 256-colour display.
#include "imaging/picture_cache.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <cstdio>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "imaging/palette.h"
#include "store/ansi_text.h"
#include "store/archive.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

// One call of the flic loader: what the cache had set up for it.
struct LoadCall {
  std::string name;
  bool dither = false;
  PaletteHandle target;
};

// Flic names load through a counting stand-in for the flic player, so these tests need no
// decoder: "MISSING" fails, "EMPTY" succeeds with no picture, "THROW" runs out of memory and
// "ICON" gives an icon; a name starting "WxH" a bitmap of that size; anything else a small bitmap.
class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cache.Settings().LoadFlicFirstFrame = [this](const std::string& name, TPMultiImage& image) {
      calls.push_back({name, image.ImageDither, TargetPalette()});
      ++loads[UpperAnsi(name)];
      const std::string upper = UpperAnsi(name);
      if (upper.find("MISSING") != std::string::npos) return false;
      if (upper.find("THROW") != std::string::npos) throw std::bad_alloc();
      if (upper.find("EMPTY") != std::string::npos) {
        image.Clear();
        return true;
      }
      int width = 4, height = 3;
      std::sscanf(upper.c_str(), "%dX%d", &width, &height);
      QImage frame(width, height, QImage::Format_RGB32);
      frame.fill(qRgb(10, 20, 30));
      const bool icon = upper.find("ICON") != std::string::npos;
      image.SetPicture(icon ? PictureKind::Icon : PictureKind::Bitmap, frame);
      return true;
    };
  }

  void TearDown() override {
    // Back to the state of a process that has not set up its palettes.
    InitPalettes(24);
    DeleteGlobalPalette();
  }

  bool Get(const std::string& name, const PaletteTable* palette = nullptr, bool mask = false) {
    return cache.GetPicture(name, palette, mask).Found;
  }

  static std::string Name(int i) { return "PIC" + std::to_string(i) + ".FLI"; }

  PictureCache cache;
  std::map<std::string, int> loads;  // by upper-cased name
  std::vector<LoadCall> calls;
};

TEST_F(PictureCacheTest, TwentyFirstPictureEvictsTheFirst) {
  for (int i = 0; i <= 20; ++i) ASSERT_TRUE(Get(Name(i)));
  EXPECT_EQ(cache.Count(), PictureCache::kLimit);
  EXPECT_EQ(cache.Entries().front().Name, Name(20));
  EXPECT_EQ(cache.Entries().back().Name, Name(1));

  EXPECT_TRUE(Get(Name(20)));  // a hit
  EXPECT_EQ(loads[Name(20)], 1);
  EXPECT_TRUE(Get(Name(0)));  // evicted: loaded again, and now PIC1 goes
  EXPECT_EQ(loads[Name(0)], 2);
  EXPECT_EQ(cache.Count(), PictureCache::kLimit);
  EXPECT_EQ(cache.Entries().back().Name, Name(2));
}

TEST_F(PictureCacheTest, PictureAskedForAgainIsNotEvicted) {
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Get(Name(i)));
  ASSERT_TRUE(Get(Name(0)));   // now the most recently used
  ASSERT_TRUE(Get(Name(20)));  // evicts PIC1, the least recently used
  ASSERT_TRUE(Get(Name(0)));
  ASSERT_TRUE(Get(Name(1)));
  EXPECT_EQ(loads[Name(0)], 1);
  EXPECT_EQ(loads[Name(1)], 2);
}

TEST_F(PictureCacheTest, BytesHeldStayWithinTheBudget) {
  constexpr size_t kPicture = 64 * 64 * 4;  // a 64 x 64 picture at 32 bits
  constexpr size_t kMask = 64 * 8;          // its mask: 64 lines of 64 bits
  cache.Settings().Budget = 3 * kPicture;
  const struct Step {
    const char* name;
    bool mask;
    std::vector<std::string> held;  // most recently used first
  } steps[] = {
      {"64X64A.FLI", false, {"64X64A.FLI"}},
      {"64X64B.FLI", false, {"64X64B.FLI", "64X64A.FLI"}},
      {"64X64C.FLI", false, {"64X64C.FLI", "64X64B.FLI", "64X64A.FLI"}},
      {"64X64D.FLI", false, {"64X64D.FLI", "64X64C.FLI", "64X64B.FLI"}},  // A goes
      {"64X64B.FLI", false, {"64X64B.FLI", "64X64D.FLI", "64X64C.FLI"}},  // a hit evicts nothing
      {"64X64E.FLI", false, {"64X64E.FLI", "64X64B.FLI", "64X64D.FLI"}},  // C, not B, goes
      // Larger than the budget alone: held, and alone.
      {"128X128.FLI", false, {"128X128.FLI"}},
      {"64X64A.FLI", false, {"64X64A.FLI"}},
      {"64X64B.FLI", false, {"64X64B.FLI", "64X64A.FLI"}},
      {"4X3.FLI", false, {"4X3.FLI", "64X64B.FLI", "64X64A.FLI"}},
      // Masks count: three 64 x 64 pictures fit the budget exactly, but not with their masks.
      {"64X64A.FLI", true, {"64X64A.FLI", "4X3.FLI", "64X64B.FLI"}},
      {"64X64B.FLI", true, {"64X64B.FLI", "64X64A.FLI", "4X3.FLI"}},
      {"64X64C.FLI", true, {"64X64C.FLI", "64X64B.FLI"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << step.name << (step.mask ? " with its mask" : ""));
    ASSERT_TRUE(Get(step.name, nullptr, step.mask));
    std::vector<std::string> held;
    size_t bytes = 0;
    for (const CacheRec& rec : cache.Entries()) {
      held.push_back(rec.Name);
      bytes += static_cast<size_t>(rec.Image.Image().sizeInBytes() + rec.Mask.sizeInBytes());
    }
    EXPECT_EQ(held, step.held);
    EXPECT_EQ(cache.Bytes(), bytes);
    if (held.size() > 1) {
      EXPECT_LE(cache.Bytes(), cache.Settings().Budget);
    }
  }
  EXPECT_EQ(cache.Bytes(), 2 * (kPicture + kMask));
}

TEST_F(PictureCacheTest, LetterCaseMakesNoNewEntry) {
  // Windows-1252: "é" and "É" are one letter in two cases.
  for (const char* name : {"logo.fli", "LOGO.FLI", "Logo.Fli", "caf\xe9.flc", "CAF\xc9.FLC"})
    ASSERT_TRUE(Get(name)) << name;
  EXPECT_EQ(cache.Count(), 2u);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(cache.Entries().back().Name, "logo.fli");  // kept as first asked for
}

TEST_F(PictureCacheTest, PictureThatCannotBeHadIsNotCached) {
  for (const char* name : {"MISSING.FLI", "EMPTY.FLC", "THROW.FLI"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Get(name));
    EXPECT_FALSE(Get(name));
    EXPECT_EQ(loads[name], 2);  // tried again
  }
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(TargetPalette(), nullptr);

  cache.Settings().LoadFlicFirstFrame = nullptr;  // no flic player yet
  EXPECT_FALSE(Get("LOGO.FLI"));
  EXPECT_EQ(cache.Count(), 0u);
}

TEST_F(PictureCacheTest, AnEndingRunDecodesNothingMoreButServesWhatItHolds) {
  ASSERT_TRUE(Get("HELD.FLI"));
  bool ending = true;
  cache.Settings().AbandonLoading = [&ending] { return ending; };
  EXPECT_TRUE(Get("held.fli"));
  EXPECT_FALSE(Get("NEW.FLI"));
  EXPECT_EQ(loads["NEW.FLI"], 0);
  EXPECT_EQ(cache.Count(), 1u);
  ending = false;
  EXPECT_TRUE(Get("NEW.FLI"));
}

TEST_F(PictureCacheTest, MaskIsBuiltWhenFirstWanted) {
  ASSERT_TRUE(Get("SPRITE.FLI"));
  CachedPicture withMask = cache.GetPicture("sprite.fli", nullptr, true);  // cached without one
  ASSERT_TRUE(withMask.Found);
  ASSERT_NE(withMask.Mask, nullptr);
  EXPECT_EQ(loads["SPRITE.FLI"], 2);
  EXPECT_EQ(cache.Count(), 1u);

  EXPECT_NE(cache.GetPicture("SPRITE.FLI", nullptr, true).Mask, nullptr);
  CachedPicture withoutMask = cache.GetPicture("SPRITE.FLI", nullptr, false);
  EXPECT_TRUE(withoutMask.Found);
  EXPECT_EQ(withoutMask.Mask, nullptr);
  EXPECT_EQ(loads["SPRITE.FLI"], 2);

  // Icons have no mask and are not reloaded in search of one.
  for (int i = 0; i < 2; ++i) {
    CachedPicture icon = cache.GetPicture("ICON.FLI", nullptr, true);
    EXPECT_TRUE(icon.Found);
    EXPECT_EQ(icon.Mask, nullptr);
  }
  EXPECT_EQ(loads["ICON.FLI"], 1);
}

TEST_F(PictureCacheTest, LoadsAndTargetPaletteByDisplay) {
  PaletteTable pageA = StandardPaletteTable();
  pageA[100] = {1, 2, 3, 4};

  struct Case {
    int bitsPerPixel;
    bool mask;
    std::vector<bool> dithers;  // one a load
    bool targetIsPage, targetIsFixed16;
  } cases[] = {
      {24, false, {true}, false, false}, {24, true, {false}, false, false},
      {8, false, {true}, true, false},   {8, true, {false, true}, true, false},
      {4, false, {true}, false, true},   {4, true, {false}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bitsPerPixel << " bits, mask " << c.mask);
    InitPalettes(c.bitsPerPixel);
    cache.Clear();
    calls.clear();
    ASSERT_TRUE(Get("PAGE.FLI", &pageA, c.mask));
    ASSERT_EQ(calls.size(), c.dithers.size());
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].dither, c.dithers[i]);
    const PaletteHandle& target = calls.back().target;
    EXPECT_EQ(target && SameColours(*target, pageA), c.targetIsPage);
    EXPECT_EQ(target && SameColours(*target, Fixed16ColourTable()), c.targetIsFixed16);
    EXPECT_EQ(TargetPalette(), nullptr);  // cleared after the load
    EXPECT_EQ(cache.Entries().front().OwnPalette, c.targetIsPage);
  }
}

TEST_F(PictureCacheTest, EachPagePaletteHasItsOwnEntryOnA256ColourDisplay) {
  PaletteTable pageA = StandardPaletteTable(), pageB = StandardPaletteTable(),
               pageAFlags = StandardPaletteTable();
  pageA[100] = {1, 2, 3, 4};
  pageB[100] = {3, 2, 1, 4};
  pageAFlags[100] = {1, 2, 3, 0};  // the same colours as pageA
  const struct Case {
    int bitsPerPixel;
    size_t entries;
  } cases[] = {{8, 3}, {24, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bitsPerPixel << " bits");
    InitPalettes(c.bitsPerPixel);
    cache.Clear();
    calls.clear();
    const PaletteTable* requests[] = {&pageA, &pageB, &pageAFlags, &pageB, nullptr, &pageA};
    for (const PaletteTable* palette : requests) ASSERT_TRUE(Get("PAGE.FLI", palette));
    EXPECT_EQ(cache.Count(), c.entries);
    EXPECT_EQ(calls.size(), c.entries);
  }
}

// Through the picture decoder: a PNG in the archive.
class PictureCacheArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Bottom-left is red, the transparent colour; two more red pixels and other colours.
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    for (QPoint red : {QPoint(0, 3), QPoint(4, 0), QPoint(2, 2)}) picture.setPixel(red, kRed);
    picture.setPixel(1, 3, qRgb(254, 0, 0));  // close is not the same
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    ArchiveWriter writer;
    writer.Add("SPRITE.PNG", kKindPicture, std::vector<uint8_t>(png.begin(), png.end()), 5, 4);
    writer.Add("BROKEN.PNG", kKindPicture, testing::Bytes("not a picture"), 5, 4);
    ASSERT_EQ(writer.WriteTo(program), 0);
    ASSERT_EQ(archive.Open(program), 0);
    cache.Settings().Source = &archive;
  }

  static constexpr QRgb kRed = qRgb(255, 0, 0);
  testing::TempDir dir;
  std::string program = dir / "pub.exe";
  Archive archive;
  PictureCache cache;
};

TEST_F(PictureCacheArchiveTest, MaskMarksTheBottomLeftPixelsColour) {
  CachedPicture picture = cache.GetPicture("sprite.png", nullptr, true);
  ASSERT_TRUE(picture.Found);
  ASSERT_NE(picture.Mask, nullptr);
  const QImage& image = picture.Image->Image();
  const QImage& mask = *picture.Mask;
  EXPECT_EQ(mask.format(), QImage::Format_Mono);
  ASSERT_EQ(mask.size(), image.size());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool transparent = (image.pixel(x, y) & RGB_MASK) == (kRed & RGB_MASK);
      EXPECT_EQ(mask.pixelIndex(x, y), transparent ? 1 : 0) << x << "," << y;
      EXPECT_EQ(mask.pixel(x, y), transparent ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
  }
  int transparentPixels = 0;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) transparentPixels += mask.pixelIndex(x, y);
  EXPECT_EQ(transparentPixels, 3);
  EXPECT_EQ(mask.pixelIndex(0, 3), 1);
  EXPECT_EQ(mask.pixelIndex(1, 3), 0);
}

TEST_F(PictureCacheArchiveTest, MissingOrDamagedEntryIsNotFound) {
  for (const char* name : {"NOWHERE.PNG", "BROKEN.PNG", "SPRITE.XYZ"}) {
    EXPECT_FALSE(cache.GetPicture(name, nullptr, false).Found) << name;
    EXPECT_FALSE(cache.GetPicture(name, nullptr, true).Found) << name;
  }
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_TRUE(cache.GetPicture("Sprite.Png", nullptr, false).Found);
}

}  // namespace
}  // namespace folvane
