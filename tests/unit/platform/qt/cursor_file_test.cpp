// Cursor files: the first image with its hot spot, within the same limits as every picture, so a
// file claiming a huge image is refused before anything is decoded.
#include "platform/qt/cursor_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "platform/picture_limits.h"
#include "tests/support/case_name.h"

namespace folvane {
namespace {

void Put16(QByteArray& f, int at, int v) {
  f[at] = static_cast<char>(v & 0xFF);
  f[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(QByteArray& f, int at, uint32_t v) {
  Put16(f, at, static_cast<int>(v & 0xFFFF));
  Put16(f, at + 2, static_cast<int>(v >> 16));
}

// A cursor file of one image (the bytes of a PNG, or of a BMP without its file header) with the
// hot spot (5, 7).
QByteArray Cursor(const QByteArray& image, int directoryWidth, int directoryHeight) {
  QByteArray f(6 + 16, '\0');
  Put16(f, 2, 2);
  Put16(f, 4, 1);
  f[6] = static_cast<char>(directoryWidth);
  f[7] = static_cast<char>(directoryHeight);
  Put16(f, 10, 5);
  Put16(f, 12, 7);
  Put32(f, 14, static_cast<uint32_t>(image.size()));
  Put32(f, 18, static_cast<uint32_t>(f.size()));
  return f + image;
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return bytes;
}

// A cursor of width x height pixels, stored as a PNG: one colour compresses to a few KB.
QByteArray PngCursor(int width, int height) {
  QImage image(width, height, QImage::Format_Mono);
  image.fill(0);
  return Cursor(Png(image), width < 256 ? width : 0, height < 256 ? height : 0);
}

// A cursor whose bitmap header claims width x height at 32 bits a pixel over 64 bytes of pixels.
QByteArray ClaimingCursor(int32_t width, int32_t height) {
  QByteArray bmp(40 + 64, '\0');
  Put32(bmp, 0, 40);
  Put32(bmp, 4, static_cast<uint32_t>(width));
  Put32(bmp, 8, static_cast<uint32_t>(height * 2));  // the image and its mask
  Put16(bmp, 12, 1);
  Put16(bmp, 14, 32);
  return Cursor(bmp, 0, 0);
}

struct CursorCase {
  const char* what;
  std::function<QByteArray()> file;
  bool loads;
};

const CursorCase kCursors[] = {
    {"32 x 32", [] { return PngCursor(32, 32); }, true},
    {"claiming 30000 x 30000", [] { return ClaimingCursor(30000, 30000); }, false},
    {"PNG of 8192 x 8192", [] { return PngCursor(8192, 8192); }, false},
    {"PNG of 20000 x 10", [] { return PngCursor(20000, 10); }, false},
};

class CursorFileTest : public ::testing::TestWithParam<CursorCase> {
 protected:
  // Loads the bytes as a cursor file.
  bool Load(const QByteArray& bytes, QCursor& cursor) {
    const QString path = dir.filePath("POINTER.CUR");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    return LoadCursorFile(path.toStdString(), cursor);
  }

  QTemporaryDir dir;
};

TEST_P(CursorFileTest, LoadsWithinThePictureLimits) {
  const CursorCase& c = GetParam();
  const QByteArray bytes = c.file();
  EXPECT_LT(bytes.size(), 200'000) << "a bomb is small";
  QCursor cursor;
  ASSERT_EQ(Load(bytes, cursor), c.loads);
  if (c.loads) {
    EXPECT_EQ(cursor.hotSpot(), QPoint(5, 7));
  }
}

INSTANTIATE_TEST_SUITE_P(Cursors, CursorFileTest, ::testing::ValuesIn(kCursors),
                         [](const ::testing::TestParamInfo<CursorCase>& info) {
                           return testing::NameOfCase(kCursors, info.index,
                                                      [](const CursorCase& c) { return c.what; });
                         });

TEST_F(CursorFileTest, SmallerLimitsApplyToCursorsToo) {
  QCursor cursor;
  SetPictureLimits({.MaxSide = 16, .MaxPixels = 256});
  const bool small = Load(PngCursor(16, 16), cursor);
  const bool large = Load(PngCursor(32, 32), cursor);
  SetPictureLimits({});
  EXPECT_TRUE(small);
  EXPECT_FALSE(large);
}

}  // namespace
}  // namespace folvane
