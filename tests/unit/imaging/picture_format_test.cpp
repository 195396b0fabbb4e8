// Which format an extension selects, and which extension an archive picture decodes with.
#include <gtest/gtest.h>

#include "imaging/decode_picture.h"

namespace folvane {
namespace {

using F = PictureFormat;

// The extension matches case-insensitively as a fragment of the format list, even one spanning
// several entries ("O.W", ".BMP.PCX"), yet spellings the list lacks (".TIFF", ".JPEG", ".GIF") and
// the empty string give Unknown.
TEST(PictureFormatOf, FindsTheExtensionInTheFormatList) {
  const struct {
    const char* extension;
    PictureFormat format;
  } cases[] = {
      {".ICO", F::Icon},     {".ico", F::Icon},     {"ICO", F::Icon},
      {".", F::Icon},        {".WMF", F::Metafile}, {"O.W", F::Metafile},
      {".PNG", F::Png},      {".pn", F::Png},       {".P", F::Png},
      {"G", F::Bmp},         {".BMP", F::Bmp},      {".bmp", F::Bmp},
      {".PCX", F::Pcx},      {".PC", F::Pcx},       {".TIF", F::Tiff},
      {".T", F::Tiff},       {".JPG", F::Jpeg},     {".J", F::Jpeg},
      {"PG", F::Jpeg},       {".TIFF", F::Unknown}, {".JPEG", F::Unknown},
      {".GIF", F::Unknown},  {".CUR", F::Unknown},  {"", F::Unknown},
      {".PNGX", F::Unknown}, {".BMP.PCX", F::Bmp},  {".ICO.WMF.PNG.BMP.PCX.TIF.JPG", F::Icon},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFormatOf(c.extension), c.format) << c.extension;
}

// With compressImages, BMP, PCX, TIFF, ".jpeg" and extensionless names decode as PNG, while JPG,
// ICO, WMF and PNG keep their own; without it, the last path component's extension comes back
// upper-cased, or empty when it has none, even if a directory name holds a dot.
TEST(PictureDecodeExtension, CompressImagesTurnsOtherPicturesIntoPng) {
  const struct {
    const char* name;
    bool compressImages;
    const char* extension;
  } cases[] = {
      {"logo.bmp", false, ".BMP"},
      {"logo.bmp", true, ".PNG"},
      {"scan.pcx", true, ".PNG"},
      {"scan.tif", true, ".PNG"},
      {"photo.jpg", true, ".JPG"},
      {"photo.jpeg", true, ".PNG"},
      {"icon.ico", true, ".ICO"},
      {"chart.wmf", true, ".WMF"},
      {"plain.png", true, ".PNG"},
      {"noext", true, ".PNG"},
      {"noext", false, ""},
      {"C:\\DIR.X\\NOEXT", false, ""},
      {"C:\\PICS\\LOGO.Bmp", false, ".BMP"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureDecodeExtension(c.name, c.compressImages), c.extension)
        << c.name << " " << c.compressImages;
  }
}

}  // namespace
}  // namespace folvane
