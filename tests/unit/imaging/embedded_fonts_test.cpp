// Fonts taken from the publication archive when the system lacks them, and the font attributes
// every prepared font gets.
#include "imaging/embedded_fonts.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <fstream>
#include <iterator>

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <filesystem>
#include <set>
#include <string>

#include "store/archive.h"
#include "tests/unit/imaging/renamed_font.h"

namespace folvane {
namespace {

namespace fs = std::filesystem;

constexpr char kSystemFontFile[] =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
// Same length as "Liberation Sans", so the renamed file keeps its layout.
constexpr char kTestFamily[] = "Folvane Testing";

bool DatabaseHas(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Every file below dir, recursively.
std::set<std::string> FilesBelow(const std::string& dir) {
  std::set<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec))
    files.insert(it->path().string());
  return files;
}

class EmbeddedFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = testing::RenamedFont(kSystemFontFile, "Liberation Sans", kTestFamily);
    ASSERT_FALSE(font.empty()) << "cannot make a test font from " << kSystemFontFile;
    ASSERT_FALSE(DatabaseHas(kTestFamily)) << "the system already has " << kTestFamily;

    std::string tmpl = (fs::temp_directory_path() / "folvane-pub-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    programDir = tmpl;
    const std::string program = programDir + "/pub.exe";
    ArchiveWriter writer;
    // The test font under its own face name and, to show that they are left alone, under the
    // names of faces the system has.
    for (const char* face : {"FOLVANE TESTING", "ARIAL", "DEJAVU SANS", "TIMES NEW ROMAN"})
      writer.Add(face, kKindFont, font);
    writer.Add("BROKEN FACE", kKindFont, std::vector<uint8_t>(600, 0x5a));
    // A font whose one glyph reaches 28 ems from its origin: the font engine fails drawing it.
    std::ifstream far(FOLVANE_SOURCE_DIR "/fuzz/corpus/fuzz_font_file/far-outline.ttf",
                      std::ios::binary);
    writer.Add("FAR OUTLINE", kKindFont,
               std::vector<uint8_t>(std::istreambuf_iterator<char>(far), {}));
    ASSERT_EQ(writer.WriteTo(program), 0);
    ASSERT_EQ(archive.Open(program), 0);
    archive.ResolveExtractionDirectory(kExtractToTempDir, "", "", QDir::tempPath().toStdString());
  }

  void TearDown() override {
    fonts.RemoveAll();
    archive.Close();
    std::error_code ec;
    if (!programDir.empty()) fs::remove_all(programDir, ec);
  }

  std::vector<uint8_t> font;
  std::string programDir;
  Archive archive;
  EmbeddedFonts fonts{archive};
};

TEST_F(EmbeddedFontsTest, FaceTheSystemLacksComesFromTheArchive) {
  QFont prepared;
  fonts.Prepare(prepared, kTestFamily, 12, false, 0, 0);
  EXPECT_EQ(QFontInfo(prepared).family().toStdString(), kTestFamily);
  EXPECT_TRUE(DatabaseHas(kTestFamily));
  ASSERT_EQ(fonts.Installed().size(), 1u);
  EXPECT_EQ(fonts.Installed()[0].FaceName, "FOLVANE TESTING");
}

TEST_F(EmbeddedFontsTest, FaceInAnyLetterCaseIsInstalledOnce) {
  for (const char* face : {"folvane testing", "FOLVANE TESTING", "Folvane Testing"}) {
    SCOPED_TRACE(face);
    QFont prepared;
    fonts.Prepare(prepared, face, 10, false, 0, 0);
    EXPECT_EQ(QFontInfo(prepared).family().toStdString(), kTestFamily);
  }
  EXPECT_EQ(fonts.Installed().size(), 1u);
}

TEST_F(EmbeddedFontsTest, SystemFaceIsNeverTakenFromTheArchive) {
  // Arial and Times New Roman are there through their metric twins.
  for (const char* face : {"Arial", "arial", "DejaVu Sans", "Times New Roman"}) {
    SCOPED_TRACE(face);
    EXPECT_TRUE(SystemHasFontFace(face));
    QFont prepared;
    fonts.Prepare(prepared, face, 12, false, 0, 0);
    EXPECT_EQ(prepared.family().toStdString(), face);
    EXPECT_NE(QFontInfo(prepared).family().toStdString(), kTestFamily);
  }
  EXPECT_TRUE(fonts.Installed().empty());
  EXPECT_FALSE(DatabaseHas(kTestFamily));
}

TEST_F(EmbeddedFontsTest, FailuresFallBackToSelectingByName) {
  // Neither on the system nor in the archive; in the archive but not a font (asked twice: the
  // refused entry is not retried, and nothing breaks); a font with a glyph far off its origin.
  for (const char* face : {"No Such Face", "Broken Face", "broken face", "Far Outline"}) {
    SCOPED_TRACE(face);
    QFont prepared;
    fonts.Prepare(prepared, face, 12, false, 0, 1);
    EXPECT_EQ(prepared.family().toStdString(), face);
    EXPECT_EQ(prepared.pixelSize(), 16);
    EXPECT_EQ(prepared.weight(), QFont::Bold);
  }
  EXPECT_TRUE(fonts.Installed().empty());
}

TEST_F(EmbeddedFontsTest, RemoveAllUnregistersAndNothingIsWrittenToDisk) {
  const std::string tempDir = QDir::tempPath().toStdString();
  const std::set<std::string> tempBefore = FilesBelow(tempDir);
  const std::set<std::string> programDirBefore = FilesBelow(programDir);

  QFont prepared;
  fonts.Prepare(prepared, kTestFamily, 12, false, 0, 0);
  ASSERT_TRUE(DatabaseHas(kTestFamily));
  EXPECT_EQ(FilesBelow(tempDir), tempBefore);
  EXPECT_EQ(FilesBelow(programDir), programDirBefore);

  fonts.RemoveAll();
  EXPECT_FALSE(DatabaseHas(kTestFamily));
  EXPECT_TRUE(fonts.Installed().empty());
  EXPECT_EQ(FilesBelow(tempDir), tempBefore);
  EXPECT_EQ(FilesBelow(programDir), programDirBefore);

  // Asked for again, it is registered again.
  fonts.Prepare(prepared, kTestFamily, 12, false, 0, 0);
  EXPECT_EQ(QFontInfo(prepared).family().toStdString(), kTestFamily);
}

TEST_F(EmbeddedFontsTest, StyleBits) {
  struct Case {
    uint8_t style;
    bool bold, italic, underline, strikeOut;
  } cases[] = {
      {0, false, false, false, false}, {1, true, false, false, false},
      {2, false, true, false, false},  {3, true, true, false, false},
      {4, false, false, true, false},  {8, false, false, false, true},
      {15, true, true, true, true},
  };
  for (const Case& c : cases) {
    for (const char* face : {kTestFamily, "Arial"}) {
      SCOPED_TRACE(::testing::Message() << face << " style " << int{c.style});
      QFont prepared;
      fonts.Prepare(prepared, face, 12, false, 0, c.style);
      EXPECT_EQ(prepared.weight(), c.bold ? QFont::Bold : QFont::Normal);
      EXPECT_EQ(prepared.italic(), c.italic);
      EXPECT_EQ(prepared.underline(), c.underline);
      EXPECT_EQ(prepared.strikeOut(), c.strikeOut);
    }
  }
  // Bold italic as the font engine resolves it.
  QFont prepared;
  fonts.Prepare(prepared, "Arial", 12, false, 0, 3);
  QFontInfo info(prepared);
  EXPECT_EQ(info.weight(), QFont::Bold);
  EXPECT_TRUE(info.italic());
}

TEST_F(EmbeddedFontsTest, SizeFollowsScreenOrPrinterResolution) {
  struct Case {
    int32_t size;
    bool forPrinter;
    int printerDpi;
    int pixels;
  } cases[] = {
      {12, false, 600, 16},  // the screen is 96 pixels per inch whatever the printer
      {10, false, 0, 13},   {11, false, 0, 15},
      {9, true, 600, 75},   {3, true, 300, 13},  // 12.5: halves round up
      {10, true, 0, 13},    // a printer of unknown resolution counts as the screen
      {-12, false, 0, 16},  // a negative size gives the same height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.size << " pt, printer " << c.forPrinter << " " << c.printerDpi);
    QFont prepared;
    fonts.Prepare(prepared, "Arial", c.size, c.forPrinter, c.printerDpi, 0);
    EXPECT_EQ(prepared.pixelSize(), c.pixels);
  }
  EXPECT_EQ(FontPixelSize(0, 96), 0);
  EXPECT_EQ(FontPixelSize(2147483647, 600), 32767);
}

}  // namespace
}  // namespace folvane
