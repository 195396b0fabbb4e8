// Extracting entries to files, the extraction directory and the clean-up at exit.
#include <sys/stat.h>
#include <unistd.h>

#include "store/archive.h"
#include "store/host_path.h"
#include "store/io_errors.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

using testing::Bytes;
using testing::Exists;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

std::string LargeContent() {
  std::string s;
  for (int i = 0; s.size() < 5000; ++i) s += std::to_string(i) + ",";
  return s;
}

class ExtractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ArchiveWriter writer(Bytes("image"));
    writer.Add("ARIAL", kKindFont, Bytes("font bytes"));
    writer.Add("CLICK.WAV", kKindSound, Bytes(LargeContent()));
    writer.Add("EXISTING.TXT", kKindText, Bytes("from the archive"));
    ASSERT_EQ(writer.WriteTo(program), 0);
    SetProgramPath(program);
    ASSERT_EQ(archive.Open(program), 0);
  }

  TempDir dir;
  std::string program = dir / "prog.exe";
  Archive archive;
};

TEST_F(ExtractTest, WritesTheEntryOnceAndReusesTheFileAfterwards) {
  ExtractResult first = archive.ExtractEntry("c:\\media\\click.wav");
  EXPECT_EQ(first.Result, 1);
  EXPECT_EQ(first.Error, 0);
  EXPECT_EQ(first.Path, dir / "CLICK.WAV");
  EXPECT_EQ(ReadFile(first.Path), LargeContent());  // more than one 2,048-byte block
  EXPECT_TRUE(archive.FindEntry("CLICK.WAV")->Extracted);

  ExtractResult second = archive.ExtractEntry("CLICK.WAV");
  EXPECT_EQ(second.Result, 2);
  EXPECT_EQ(second.Path, first.Path);
}

TEST_F(ExtractTest, NewExtensionNamesTheFile) {
  ExtractResult r = archive.ExtractEntry("Arial", ".TTF");
  EXPECT_EQ(r.Result, 1);
  EXPECT_EQ(r.Path, dir / "ARIAL.TTF");
  EXPECT_EQ(ReadFile(r.Path), "font bytes");
  EXPECT_FALSE(Exists(dir / "ARIAL"));
}

TEST_F(ExtractTest, ExistingTargetIsNeitherOverwrittenNorDeletedAtExit) {
  WriteFile(dir / "existing.txt", "left by an earlier run");
  archive.ResolveExtractionDirectory(129, "", "", "");
  ExtractResult r = archive.ExtractEntry("EXISTING.TXT");
  EXPECT_EQ(r.Result, 2);
  EXPECT_EQ(r.Path, dir / "existing.txt");
  EXPECT_FALSE(archive.FindEntry("EXISTING.TXT")->Extracted);
  archive.Close();
  EXPECT_EQ(ReadFile(dir / "existing.txt"), "left by an earlier run");
}

TEST_F(ExtractTest, NamesNotInTheArchive) {
  WriteFile(dir / "readme.txt", "beside the program");
  WriteFile(dir / "notes.doc", "beside the program");
  struct Case {
    const char* name;
    const char* extension;
    int result;
    std::string path;
    int error;
  } cases[] = {
      {"C:\\WINDOWS\\Ctl3d.dll", "", 2, "C:\\WINDOWS\\Ctl3d.dll", 0},
      {"C:\\DOCS\\README.TXT", "", 2, dir / "readme.txt", 0},
      {"\\docs\\notes", ".DOC", 2, dir / "notes.doc", 0},
      {"MISSING.WAV", "", 0, dir / "MISSING.WAV", kErrFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExtractResult r = archive.ExtractEntry(c.name, c.extension);
    EXPECT_EQ(r.Result, c.result);
    EXPECT_EQ(r.Error, c.error);
    if (c.result != 0) {
      EXPECT_EQ(r.Path, c.path);
    }
  }
}

TEST_F(ExtractTest, FailedCopyLeavesNoPartialFile) {
  const LibRec* wav = archive.FindEntry("CLICK.WAV");
  ASSERT_EQ(truncate(program.c_str(), wav->Offset + 3000), 0);
  ExtractResult r = archive.ExtractEntry("CLICK.WAV");
  EXPECT_EQ(r.Result, 0);
  EXPECT_EQ(r.Error, kErrDiskRead);
  EXPECT_FALSE(Exists(dir / "CLICK.WAV"));
  EXPECT_FALSE(archive.FindEntry("CLICK.WAV")->Extracted);
}

TEST_F(ExtractTest, UnwritableDirectoryGivesTheErrorCode) {
  // A plain file in the way of the target directory: the file cannot be created.
  WriteFile(dir / "blocker", "");
  archive.ResolveExtractionDirectory(2, "", dir / "blocker", "");
  ExtractResult r = archive.ExtractEntry("ARIAL");
  EXPECT_EQ(r.Result, 0);
  EXPECT_EQ(r.Error, kErrPathNotFound);
}

TEST_F(ExtractTest, Op129ExtractsBesideTheProgramAndDeletesWhatItWroteAtExit) {
  archive.ResolveExtractionDirectory(129, "", "C:\\WINDOWS", "/tmp");
  EXPECT_EQ(archive.ExtractionDirectory(), dir.path());
  EXPECT_FALSE(archive.CreatedExtractionDirectory());
  ASSERT_EQ(archive.ExtractEntry("CLICK.WAV").Result, 1);
  ASSERT_EQ(archive.ExtractEntry("ARIAL", ".TTF").Result, 1);
  archive.Close();
  EXPECT_FALSE(Exists(dir / "CLICK.WAV"));
  EXPECT_FALSE(Exists(dir / "ARIAL.TTF"));
  EXPECT_TRUE(Exists(program));
}

TEST_F(ExtractTest, WithoutDeleteFlagExtractedFilesStay) {
  archive.ResolveExtractionDirectory(1, "", "", "");
  ASSERT_EQ(archive.ExtractEntry("CLICK.WAV").Result, 1);
  archive.Close();
  EXPECT_TRUE(Exists(dir / "CLICK.WAV"));
}

TEST_F(ExtractTest, ExtractionDirectoryFollowsTheFlagsInOrder) {
  TempDir windows, temp;
  struct Case {
    uint8_t op;
    std::string windowsDir, tempDir, expected;
  } cases[] = {
      {2, windows.path(), temp.path(), windows.path()},
      {4, windows.path(), temp.path(), temp.path()},
      {2 | 4 | 8, windows.path(), temp.path(), windows.path()},
      {4 | 8, windows.path(), temp.path(), temp.path()},
      {8, windows.path(), temp.path(), dir.path()},  // ExtractDir empty
      {2, "Error", temp.path(), dir.path()},
      {4, windows.path(), "", dir.path()},
      {0, windows.path(), temp.path(), dir.path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    archive.ResolveExtractionDirectory(c.op, "", c.windowsDir, c.tempDir);
    EXPECT_EQ(archive.ExtractionDirectory(), c.expected);
    EXPECT_FALSE(archive.CreatedExtractionDirectory());
  }
}

TEST_F(ExtractTest, NestedMissingExtractDirIsCreatedAndOnlyItsLastLevelRemoved) {
  archive.ResolveExtractionDirectory(8 | 128, "C:\\Out\\Sub\\Leaf\\", "", "");
  EXPECT_EQ(archive.ExtractionDirectory(), dir / "Out/Sub/Leaf");
  EXPECT_TRUE(archive.CreatedExtractionDirectory());
  ExtractResult r = archive.ExtractEntry("CLICK.WAV");
  ASSERT_EQ(r.Result, 1);
  EXPECT_EQ(r.Path, dir / "Out/Sub/Leaf/CLICK.WAV");
  archive.Close();
  EXPECT_FALSE(Exists(dir / "Out/Sub/Leaf"));
  EXPECT_TRUE(Exists(dir / "Out/Sub"));
}

TEST_F(ExtractTest, CreatedExtractDirStaysWhenSomethingElseIsInIt) {
  archive.ResolveExtractionDirectory(8 | 128, "Out", "", "");
  ASSERT_TRUE(archive.CreatedExtractionDirectory());
  WriteFile(dir / "Out/user.txt", "not ours");
  archive.Close();
  EXPECT_TRUE(Exists(dir / "Out/user.txt"));
}

TEST_F(ExtractTest, ExistingExtractDirIsFoundInAnyCaseAndKept) {
  ASSERT_EQ(mkdir((dir / "Data").c_str(), 0777), 0);
  archive.ResolveExtractionDirectory(8 | 128, "c:\\DATA", "", "");
  EXPECT_EQ(archive.ExtractionDirectory(), dir / "Data");
  EXPECT_FALSE(archive.CreatedExtractionDirectory());
  archive.Close();
  EXPECT_TRUE(Exists(dir / "Data"));
}

TEST_F(ExtractTest, UncreatableExtractDirFallsBackToTheProgramDirectory) {
  WriteFile(dir / "file", "");
  archive.ResolveExtractionDirectory(8 | 128, "file\\sub", "", "");
  EXPECT_EQ(archive.ExtractionDirectory(), dir.path());
  EXPECT_FALSE(archive.CreatedExtractionDirectory());
}

}  // namespace
}  // namespace folvane
