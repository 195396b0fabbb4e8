// Every test picture, under every format and cut short, decodes or fails cleanly: a decoded
// picture is sound, a failed one leaves the control empty.
#include <gtest/gtest.h>

#include <filesystem>

#include "imaging/decode_picture.h"
#include "imaging_test_support.h"

namespace folvane {
namespace {

// Every test picture is fed to each of these decoders, whatever its real format.
const char* const kExtensions[] = {".ICO", ".WMF", ".PNG", ".BMP", ".PCX", ".TIF", ".JPG"};

// Lists every regular file under the images folder, recursively, sorted so runs visit them in the
// same order.
std::vector<std::filesystem::path> AllTestPictures() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testing::ImagesDir())) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string OwnExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // Cursor files go to the icon decoder; every other extension is passed unchanged.
  if (extension == ".cur") return ".ICO";
  return extension;
}

// A success must give a non-empty picture with positive sides and at most kMaxPicturePixels
// pixels, the product taken in 64 bits. Icons must be ARGB32 and every other kind RGB32. A failure
// must leave the picture empty, of kind Empty.
void ExpectDecodesOrFailsCleanly(std::string_view extension, const uint8_t* data, size_t size,
                                 const std::string& what) {
  TPMultiImage picture;
  if (DecodePicture(picture, extension, data, size)) {
    EXPECT_FALSE(picture.IsEmpty()) << what;
    EXPECT_GT(picture.Width(), 0) << what;
    EXPECT_GT(picture.Height(), 0) << what;
    EXPECT_LE(int64_t{picture.Width()} * picture.Height(), kMaxPicturePixels) << what;
    const QImage::Format expected =
        picture.Kind() == PictureKind::Icon ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    EXPECT_EQ(picture.Image().format(), expected) << what;
  } else {
    EXPECT_TRUE(picture.IsEmpty()) << what;
    EXPECT_EQ(picture.Kind(), PictureKind::Empty) << what;
  }
}

TEST(DamagedInput, EveryTestPictureUnderEveryFormat) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  const auto files = AllTestPictures();
  // More than 50 files must be found, so an empty or wrong folder fails instead of passing.
  ASSERT_GT(files.size(), 50u);
  for (const auto& file : files) {
    std::vector<uint8_t> bytes = testing::ReadBytes(file.string());
    for (const char* extension : kExtensions) {
      ExpectDecodesOrFailsCleanly(extension, bytes.data(), bytes.size(),
                                  file.string() + " as " + extension);
    }
  }
}

TEST(DamagedInput, TruncatedAndEmptyPictures) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  for (const auto& file : AllTestPictures()) {
    std::vector<uint8_t> bytes = testing::ReadBytes(file.string());
    const std::string extension = OwnExtension(file);
    // Each file is cut to fixed lengths, to half its size and to one byte short.
    for (size_t keep : {size_t{0}, size_t{1}, size_t{14}, size_t{54}, size_t{128}, bytes.size() / 2,
                        bytes.size() - 1}) {
      // Cuts longer than the file are skipped. For an empty file this also skips size() - 1, which
      // wraps to the largest size_t.
      if (keep > bytes.size()) continue;
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(keep));
      ExpectDecodesOrFailsCleanly(extension, cut.data(), cut.size(),
                                  file.string() + " cut to " + std::to_string(keep));
    }
  }
}

TEST(DamagedInput, NoBytesAtAll) {
  TPMultiImage picture;
  // A null pointer with zero length must fail rather than decode.
  EXPECT_FALSE(DecodePicture(picture, ".PNG", nullptr, 0));
  EXPECT_FALSE(DecodePicture(picture, ".PCX", nullptr, 0));
}

}  // namespace
}  // namespace folvane
