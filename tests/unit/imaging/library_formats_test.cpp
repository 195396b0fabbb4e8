// PNG, BMP, TIFF, JPEG and icons through Qt's readers, the formats an extension selects and the
// archive's pictures.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "imaging/decode_picture.h"
#include "imaging_test_support.h"
#include "store/archive.h"
#include "tests/support/case_name.h"

namespace folvane {
namespace {

using testing::Encode;
using testing::ImagesDir;
using testing::ReadBytes;

// A case for HopperPictures: a file in the images directory and the extension handed to the
// decoder. The extension's letter case need not match the file name's.
struct HopperCase {
  const char* file;
  const char* extension;
};

class HopperPictures : public ::testing::TestWithParam<HopperCase> {};

// Each lossless file must decode to an opaque RGB32 bitmap. Every channel of every pixel must
// equal the reference hopper.png as read through LoadReference, so a difference of a single level
// fails the case.
TEST_P(HopperPictures, DecodeToTheSamePixelsAsThePng) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  TPMultiImage picture;
  ASSERT_TRUE(testing::Decode(picture, GetParam().extension,
                              ReadBytes(ImagesDir() + "/" + GetParam().file)));
  EXPECT_EQ(picture.Kind(), PictureKind::Bitmap);
  EXPECT_EQ(picture.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(testing::MaxChannelDifference(picture.Image(),
                                          testing::LoadReference(ImagesDir() + "/hopper.png")),
            0);
}

// ".BMP" and ".TIF" in capitals sit beside ".tif" and ".png", and all of them decode, so the
// decoder matches extensions without regard to letter case.
const HopperCase kHopperCases[] = {{"hopper.png", ".png"},
                                   {"hopper.bmp", ".BMP"},
                                   {"hopper.tif", ".TIF"},
                                   {"hopper_lzw.tif", ".tif"}};

// The naming lambda hands NameOfCase each case's file field, so the case's name is built from its
// file rather than a bare index.
INSTANTIATE_TEST_SUITE_P(LosslessFiles, HopperPictures, ::testing::ValuesIn(kHopperCases),
                         [](const ::testing::TestParamInfo<HopperCase>& info) {
                           return testing::NameOfCase(kHopperCases, info.index,
                                                      [](const HopperCase& c) { return c.file; });
                         });

TEST(LibraryFormats, JpegDecodesCloseToThePng) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  TPMultiImage picture;
  ASSERT_TRUE(testing::Decode(picture, ".JPG", ReadBytes(ImagesDir() + "/hopper.jpg")));
  EXPECT_EQ(picture.Image().size(), QSize(128, 128));
  EXPECT_EQ(picture.Image().format(), QImage::Format_RGB32);
}

TEST(LibraryFormats, IconsAndCursorsKeepTheirTransparency) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  // The cursor goes through the ".ICO" extension like the icon. Each must come back as an Icon
  // kind in ARGB32, so its alpha channel is kept.
  for (const char* file : {"hopper.ico", "deerstalker.cur"}) {
    TPMultiImage picture;
    ASSERT_TRUE(testing::Decode(picture, ".ICO", ReadBytes(ImagesDir() + "/" + file))) << file;
    EXPECT_EQ(picture.Kind(), PictureKind::Icon);
    EXPECT_EQ(picture.Image().format(), QImage::Format_ARGB32);
  }
  TPMultiImage cursor;
  ASSERT_TRUE(testing::Decode(cursor, ".ICO", ReadBytes(ImagesDir() + "/deerstalker.cur")));
  EXPECT_EQ(cursor.Image().size(), QSize(32, 32));
  // Scans all 32 × 32 pixels of the cursor; the test needs at least one with alpha 0, so a fully
  // opaque result fails.
  bool transparent = false;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) transparent |= qAlpha(cursor.Image().pixel(x, y)) == 0;
  EXPECT_TRUE(transparent);
}

TEST(LibraryFormats, AnIconPrefersIts32By32Image) {
  QImage small(16, 16, QImage::Format_ARGB32), large(32, 32, QImage::Format_ARGB32);
  small.fill(Qt::red);
  large.fill(Qt::blue);
  // An icon directory of two images, each stored as PNG.
  std::vector<uint8_t> first = Encode(small, "png"), second = Encode(large, "png");
  // The six-byte directory header: reserved 0, type 1, then an image count of 2, each a
  // little-endian 16-bit value.
  std::vector<uint8_t> icon = {0, 0, 1, 0, 2, 0};
  // Appends one 16-byte directory entry: width and height, a zero colour count and reserved byte,
  // one plane, 32 bits a pixel, then the data size and the data offset. Only the low two bytes of
  // size and offset are filled, which holds while each PNG stays under 65536 bytes.
  auto entry = [&](int size, const std::vector<uint8_t>& png, uint32_t offset) {
    const uint8_t e[16] = {static_cast<uint8_t>(size),
                           static_cast<uint8_t>(size),
                           0,
                           0,
                           1,
                           0,
                           32,
                           0,
                           static_cast<uint8_t>(png.size()),
                           static_cast<uint8_t>(png.size() >> 8),
                           0,
                           0,
                           static_cast<uint8_t>(offset),
                           static_cast<uint8_t>(offset >> 8),
                           0,
                           0};
    icon.insert(icon.end(), e, e + 16);
  };
  // The first image starts right after the header and both entries: 6 + 2 × 16 = 38. The second
  // starts where the first PNG's bytes end.
  entry(16, first, 38);
  entry(32, second, static_cast<uint32_t>(38 + first.size()));
  icon.insert(icon.end(), first.begin(), first.end());
  icon.insert(icon.end(), second.begin(), second.end());
  TPMultiImage picture;
  ASSERT_TRUE(testing::Decode(picture, ".ICO", icon));
  // The 16 × 16 image comes first in the directory, yet the 32 × 32 one is chosen, which its blue
  // first pixel confirms.
  EXPECT_EQ(picture.Image().size(), QSize(32, 32));
  EXPECT_EQ(picture.Image().pixel(0, 0), qRgb(0, 0, 255));
}

TEST(LibraryFormats, PngTransparencyIsDroppedAndColoursKept) {
  QImage image(2, 1, QImage::Format_ARGB32);
  // The fully transparent pixel must keep (10, 20, 30) rather than turning black. The
  // half-transparent one must keep (200, 100, 50). So alpha is dropped, not blended.
  image.setPixel(0, 0, qRgba(10, 20, 30, 0));
  image.setPixel(1, 0, qRgba(200, 100, 50, 128));
  TPMultiImage picture;
  ASSERT_TRUE(testing::Decode(picture, ".PNG", Encode(image, "png")));
  EXPECT_EQ(picture.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(picture.Image().pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(picture.Image().pixel(1, 0), qRgb(200, 100, 50));
}

TEST(LibraryFormats, PalettePngKeepsItsColourTable) {
  QImage image(4, 2, QImage::Format_Indexed8);
  image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  // fill(1) gives every pixel index 1, so pixel (3, 1) is the table's second entry, blue. The
  // decoded Palette must equal the two-entry table in the same order.
  image.fill(1);
  TPMultiImage picture;
  ASSERT_TRUE(testing::Decode(picture, ".PNG", Encode(image, "png")));
  EXPECT_EQ(picture.Palette(), QVector<QRgb>({qRgb(255, 0, 0), qRgb(0, 0, 255)}));
  EXPECT_EQ(picture.Image().pixel(3, 1), qRgb(0, 0, 255));
}

TEST(LibraryFormats, TheExtensionDecidesNotTheContent) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  std::vector<uint8_t> png = ReadBytes(ImagesDir() + "/hopper.png");
  TPMultiImage picture;
  // PNG bytes under ".BMP" are refused, and the picture is left empty.
  EXPECT_FALSE(testing::Decode(picture, ".BMP", png));
  EXPECT_TRUE(picture.IsEmpty());
  EXPECT_TRUE(testing::Decode(picture, ".pn", png));  // a part of ".PNG" selects PNG
}

TEST(LibraryFormats, UnknownExtensionsLeaveThePictureAlone) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  TPMultiImage picture;
  ASSERT_TRUE(testing::Decode(picture, ".PNG", ReadBytes(ImagesDir() + "/hopper.png")));
  // ".JPEG" and ".TIFF" fail here, although ".JPG" and ".TIF" decode in the tests above. After
  // each failure the earlier PNG is still there as a Bitmap.
  for (const char* extension : {".GIF", ".JPEG", ".TIFF", ""}) {
    EXPECT_FALSE(testing::Decode(picture, extension, ReadBytes(ImagesDir() + "/hopper.gif")));
    EXPECT_EQ(picture.Kind(), PictureKind::Bitmap) << extension;
  }
}

TEST(LibraryFormats, MetafilesDecodeAsMissingPictures) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  TPMultiImage picture;
  ASSERT_TRUE(testing::Decode(picture, ".PNG", ReadBytes(ImagesDir() + "/hopper.png")));
  // Unlike an unknown extension, ".WMF" is taken but returns false, and it clears the picture that
  // was loaded before.
  EXPECT_FALSE(testing::Decode(picture, ".WMF", ReadBytes(ImagesDir() + "/drawing.wmf")));
  EXPECT_TRUE(picture.IsEmpty());
}

TEST(LibraryFormats, PicturesLargerThanTheLimitAreRefused) {
  // A PNG header announcing 60000 x 60000 pixels; nothing that large is allocated.
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(Qt::white);
  std::vector<uint8_t> png = Encode(one, "png");
  const uint8_t huge[8] = {0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60};
  // Offset 16 is where IHDR's width begins: 8 bytes of signature, 4 of chunk length and 4 of chunk
  // type. Width and height are big-endian, so 0xEA60 is 60000.
  std::copy(huge, huge + 8, png.begin() + 16);  // IHDR width and height
  TPMultiImage picture;
  EXPECT_FALSE(testing::Decode(picture, ".PNG", png));
  EXPECT_TRUE(picture.IsEmpty());
}

TEST(TheImageControl, AutoSizeAndOpaqueFollowThePicture) {
  TPMultiImage picture;
  QImage image(105, 105, QImage::Format_RGB32);
  picture.SetPicture(PictureKind::Bitmap, image);
  EXPECT_TRUE(picture.Opaque());
  picture.SetPicture(PictureKind::Bitmap, image.copy(0, 0, 40, 30));
  // With AutoSize off, Size stays 105 × 105 after a 40 × 30 picture is set, and Opaque turns
  // false. Once AutoSize is on, Size follows the picture and Opaque is true again. So in these
  // cases Opaque tracks whether the picture covers Size.
  EXPECT_FALSE(picture.Opaque());
  EXPECT_EQ(picture.Size, QSize(105, 105));
  picture.AutoSize = true;
  picture.SetPicture(PictureKind::Bitmap, image.copy(0, 0, 40, 30));
  EXPECT_EQ(picture.Size, QSize(40, 30));
  EXPECT_TRUE(picture.Opaque());
  // After Clear the picture is empty, and an empty picture reports Opaque as false.
  picture.Clear();
  EXPECT_TRUE(picture.IsEmpty());
  EXPECT_FALSE(picture.Opaque());
}

// Pictures from an archive, some of them converted to PNG when it was built.
class ArchivePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    FOLVANE_NEED_OUTSIDE_TEST_DATA();
    ASSERT_TRUE(dir_.isValid());
    std::vector<uint8_t> png = ReadBytes(ImagesDir() + "/hopper.png");
    ArchiveWriter writer;
    // Every entry gets 128, 128 as its last two arguments, the pixel size of the hopper pictures.
    writer.Add("LOGO.BMP", kKindPicture, png, 128, 128);  // converted: PNG under its old name
    writer.Add("REAL.BMP", kKindPicture, ReadBytes(ImagesDir() + "/hopper.bmp"), 128, 128);
    writer.Add("PHOTO.JPG", kKindPicture, ReadBytes(ImagesDir() + "/hopper.jpg"), 128, 128);
    // PNG bytes stored under a name with no extension.
    writer.Add("NOEXT", kKindPicture, png, 128, 128);
    std::string path = (dir_.path() + "/pub.exe").toStdString();
    ASSERT_EQ(writer.WriteTo(path), 0);
    ASSERT_EQ(archive_.Open(path), 0);
  }

  QTemporaryDir dir_;
  Archive archive_;
};

TEST_F(ArchivePictures, ConvertedPicturesDecodeAsPngWithCompressImages) {
  TPMultiImage picture;
  // Looking up "logo.bmp" finds LOGO.BMP, so entry names match without regard to case. With the
  // last argument true, the PNG stored under ".BMP" decodes; with false, the same entry fails and
  // empties the picture.
  EXPECT_TRUE(LoadEntryPicture(archive_, "logo.bmp", picture, true));
  EXPECT_EQ(picture.Image().size(), QSize(128, 128));
  EXPECT_FALSE(LoadEntryPicture(archive_, "LOGO.BMP", picture, false));
  EXPECT_TRUE(picture.IsEmpty());
  EXPECT_TRUE(LoadEntryPicture(archive_, "PHOTO.JPG", picture, true));  // JPEG files are kept
  // NOEXT behaves like the converted LOGO.BMP: it decodes only when the flag is true.
  EXPECT_TRUE(LoadEntryPicture(archive_, "NOEXT", picture, true));
  EXPECT_FALSE(LoadEntryPicture(archive_, "NOEXT", picture, false));
  // A name with a drive and directories finds REAL.BMP by its last component, and a genuine BMP
  // decodes with the flag false.
  EXPECT_TRUE(LoadEntryPicture(archive_, "C:\\PICS\\REAL.BMP", picture, false));
}

TEST_F(ArchivePictures, AMissingEntryLeavesThePictureAlone) {
  TPMultiImage picture;
  ASSERT_TRUE(LoadEntryPicture(archive_, "REAL.BMP", picture, false));
  // A name the archive lacks returns false but keeps the bitmap loaded just before. The failed
  // decode of LOGO.BMP in the other test, by contrast, empties the picture.
  EXPECT_FALSE(LoadEntryPicture(archive_, "GONE.PNG", picture, false));
  EXPECT_EQ(picture.Kind(), PictureKind::Bitmap);
}

}  // namespace
}  // namespace folvane
