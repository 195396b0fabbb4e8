// Extracting entries to files, the extraction directory and the clean-up at exit.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "store/archive.h"
#include "store/file_utils.h"
#include "store/host_path.h"
#include "store/io_errors.h"
#include "store/run_folder.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

using testing::Bytes;
using testing::Exists;
using testing::ReadFile;
using testing::ScopedEnvironment;
using testing::TempDir;
using testing::WriteFile;

// Appends "0,", "1,", "2," and so on until the text reaches 5,000 bytes, so the entry spans at
// least three 2,048-byte blocks and every byte of the copy can be compared.
std::string LargeContent() {
  std::string s;
  for (int i = 0; s.size() < 5000; ++i) s += std::to_string(i) + ",";
  return s;
}

// The names in a folder, sorted, with their kind: "name/" a folder, "name@" a link.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code overload gives an empty list for a folder that does not exist instead of
  // throwing, which the checks that a run folder base is empty after clean-up rely on.
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
    std::string name = std::filesystem::relative(e.path(), folder).string();
    // The link test comes first because is_directory follows links, so a link to a folder would
    // otherwise be listed as "name/"; the iterator does not descend into such links.
    if (e.is_symlink())
      name += "@";
    else if (e.is_directory())
      name += "/";
    names.push_back(name);
  }
  // Sorted so that comparisons do not depend on the order the directory is read in.
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets its own program file, made of a five-byte image and three entries, with the
// program path set and the archive open. Members are built in declaration order: program needs
// dir, and the ScopedEnvironment members need runtime and data to exist first.
class ExtractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ArchiveWriter writer(Bytes("image"));
    writer.Add("ARIAL", kKindFont, Bytes("font bytes"));
    writer.Add("CLICK.WAV", kKindSound, Bytes(LargeContent()));
    writer.Add("EXISTING.TXT", kKindText, Bytes("from the archive"));
    ASSERT_EQ(writer.WriteTo(program), 0);
    // The program path is set before opening, and with no ResolveExtractionDirectory call, entries
    // go beside the program, as the first test expects.
    SetProgramPath(program);
    ASSERT_EQ(archive.Open(program), 0);
  }

  TempDir dir;
  std::string program = dir / "prog.exe";
  // Run folders and the overlay in folders of the test's own.
  TempDir runtime, data;
  // Run folders are then made under runtime/folvane and the overlay under data/folvane, so tests
  // can check both folders for leftovers.
  ScopedEnvironment runtimeVariable{"XDG_RUNTIME_DIR", runtime.path()};
  ScopedEnvironment dataVariable{"XDG_DATA_HOME", data.path()};
  Archive archive;
};

// The lookup ignores the Windows folder part and the case, so "c:\media\click.wav" finds
// CLICK.WAV, which is written under its archived name. The first call writes it (Result 1) and
// marks it Extracted. The second call finds the flag set and returns Result 2 with the same path,
// without writing again.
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

// The archived name "ARIAL" with ".TTF" is written only as ARIAL.TTF; no file is ever made under
// the bare name.
TEST_F(ExtractTest, NewExtensionNamesTheFile) {
  ExtractResult r = archive.ExtractEntry("Arial", ".TTF");
  EXPECT_EQ(r.Result, 1);
  EXPECT_EQ(r.Path, dir / "ARIAL.TTF");
  EXPECT_EQ(ReadFile(r.Path), "font bytes");
  EXPECT_FALSE(Exists(dir / "ARIAL"));
}

TEST_F(ExtractTest, ExistingTargetIsNeitherOverwrittenNorDeletedAtExit) {
  // What lies at the target is used only when it is a regular file of the running user with the
  // entry's size; anything else stays as it is and the entry is written to the run folder.
  TempDir outside;
  const std::string victim = outside / "victim";
  const std::string archived = "from the archive";
  enum class Planted { File, OtherUsersFile, Link, DanglingLink, Folder };
  struct Case {
    const char* name;
    Planted planted;
    std::string content;
    bool reused;
  } cases[] = {
      {"an earlier run's copy", Planted::File, archived, true},
      {"a file of another size", Planted::File, "left by an earlier run", false},
      {"another user's file", Planted::OtherUsersFile, "not mine at all.", false},
      {"a link to a file elsewhere", Planted::Link, "", false},
      {"a link to nothing yet", Planted::DanglingLink, "", false},
      {"a folder", Planted::Folder, "", false},
  };
  // Each case reopens the archive and resolves with op 129, which the Op129 test shows is the
  // program folder with deletion at Close. Something is planted at the lowercase "existing.txt"
  // while the entry is EXISTING.TXT, so the reused case also shows that the target is matched
  // ignoring case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(archive.Open(program), 0);
    archive.ResolveExtractionDirectory(129, "", "", "");
    const std::string target = dir / "existing.txt";
    WriteFile(victim, "the victim's own bytes");
    switch (c.planted) {
      case Planted::File:
        WriteFile(target, c.content);
        break;
      case Planted::OtherUsersFile:
        WriteFile(target, c.content);
        if (geteuid() != 0 || chown(target.c_str(), 65534, 65534) != 0) {
          std::filesystem::remove(target);
          continue;  // only root can give a file away
        }
        break;
      case Planted::Link:
        ASSERT_EQ(symlink(victim.c_str(), target.c_str()), 0);
        break;
      case Planted::DanglingLink:
        ASSERT_EQ(symlink((outside / "planted").c_str(), target.c_str()), 0);
        break;
      case Planted::Folder:
        ASSERT_EQ(mkdir(target.c_str(), 0777), 0);
        break;
    }
    // The same listing must hold after extracting and after Close, so nothing in the program
    // folder was added, replaced or removed in any case.
    const std::vector<std::string> before = Listing(dir.path());

    ExtractResult r = archive.ExtractEntry("EXISTING.TXT");
    if (c.reused) {
      EXPECT_EQ(r.Result, 2);
      EXPECT_EQ(r.Path, target);
      EXPECT_FALSE(archive.FindEntry("EXISTING.TXT")->Extracted);
    } else {
      EXPECT_EQ(r.Result, 1);
      EXPECT_EQ(r.Path.rfind(runtime.path() + "/folvane/run.", 0), 0u) << r.Path;
      EXPECT_EQ(ReadFile(r.Path), archived);
    }
    EXPECT_EQ(Listing(dir.path()), before);
    archive.Close();

    EXPECT_EQ(Listing(dir.path()), before);
    EXPECT_EQ(ReadFile(victim), "the victim's own bytes");
    EXPECT_FALSE(Exists(outside / "planted"));
    if (!c.content.empty()) {
      EXPECT_EQ(ReadFile(target), c.content);
    }
    // Close removes the run folder with what was written into it, leaving the base empty.
    EXPECT_TRUE(Listing(runtime / "folvane").empty());
    // std::filesystem::remove deletes a link itself, not its target, and an empty folder, so the
    // next case starts with nothing at the target.
    std::filesystem::remove(target);
  }
}

// Names with no matching entry fall back to the disk. A path under C:\WINDOWS comes back
// unchanged. README.TXT is found as readme.txt beside the program, with the folder part dropped
// and case ignored. "\docs\notes" with ".DOC" finds notes.doc. MISSING.WAV fails with
// kErrFileNotFound.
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
    // The path is compared only on success; for Result 0 only the code matters.
    if (c.result != 0) {
      EXPECT_EQ(r.Path, c.path);
    }
  }
}

TEST_F(ExtractTest, FailedCopyLeavesNoPartialFile) {
  const LibRec* wav = archive.FindEntry("CLICK.WAV");
  // Cuts the program file 3,000 bytes into the CLICK.WAV entry, which is over 5,000 bytes, so
  // reading fails part way through the copy.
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
  // With op 2 the given Windows folder is taken as it stands, here a plain file, so creating the
  // target fails. The expected kErrPathNotFound matches the ENOTDIR mapping in the io_errors test.
  archive.ResolveExtractionDirectory(2, "", dir / "blocker", "");
  ExtractResult r = archive.ExtractEntry("ARIAL");
  EXPECT_EQ(r.Result, 0);
  EXPECT_EQ(r.Error, kErrPathNotFound);
}

// The Windows and temp folders passed here are ignored: op 129 takes the program folder, which
// already exists, so it is not marked as created. Both written files go at Close, while the
// program file stays.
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
  // Op 1 also extracts beside the program, but the file outlives Close.
  archive.ResolveExtractionDirectory(1, "", "", "");
  ASSERT_EQ(archive.ExtractEntry("CLICK.WAV").Result, 1);
  archive.Close();
  EXPECT_TRUE(Exists(dir / "CLICK.WAV"));
}

// Traced from the table: 2 takes the Windows folder and 4 the temp folder. 2 wins over 4 when both
// are set (2|4|8), and 8 with an empty ExtractDir adds nothing. An empty temp folder, 0, or the
// Windows name "Error" fall back to the program folder. No case creates a folder.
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

TEST_F(ExtractTest, NestedMissingExtractDirIsCreatedAndEveryLevelItMadeRemoved) {
  ASSERT_EQ(mkdir((dir / "Out").c_str(), 0777), 0);
  // "C:\Out\Sub\Leaf\" drops its drive and trailing backslash and maps below the program folder.
  // Out already exists, so only Sub and Leaf are made. At Close the file, Leaf and Sub are
  // removed, while Out stays because it was there before the run.
  archive.ResolveExtractionDirectory(8 | 128, "C:\\Out\\Sub\\Leaf\\", "", "");
  EXPECT_EQ(archive.ExtractionDirectory(), dir / "Out/Sub/Leaf");
  EXPECT_TRUE(archive.CreatedExtractionDirectory());
  ExtractResult r = archive.ExtractEntry("CLICK.WAV");
  ASSERT_EQ(r.Result, 1);
  EXPECT_EQ(r.Path, dir / "Out/Sub/Leaf/CLICK.WAV");
  archive.Close();
  EXPECT_FALSE(Exists(dir / "Out/Sub"));
  EXPECT_TRUE(Exists(dir / "Out"));  // there before the run
}

// Every ExtractDir, whether absolute, with a drive, UNC, or climbing with "..", maps below the
// program folder the way DriveRelativePath does. A ".." with nothing left to climb is dropped, so
// "a\b\..\..\..\..\c\d\e" gives c/d/e, and ".." or "C:" alone give the program folder itself.
TEST_F(ExtractTest, HostileExtractDirStaysInTheProgramFolder) {
  struct Case {
    const char* extractDir;
    std::string landsIn;
  } cases[] = {
      {"/tmp/x/a/b", dir / "tmp/x/a/b"},
      {"..\\..\\..\\root\\y", dir / "root/y"},
      {"../../../../../../../../etc", dir / "etc"},
      {"C:\\..\\..\\Out", dir / "Out"},
      {"d:/deep/../../../../up", dir / "up"},
      {"a\\b\\..\\..\\..\\..\\c\\d\\e", dir / "c/d/e"},
      {"\\\\server\\share\\x", dir / "server/share/x"},
      {"out\\.\\\\sub\\.", dir / "out/sub"},
      {"..", dir.path()},
      {"C:", dir.path()},
  };
  // Taken once, before any case; each case must restore this listing after its Close.
  const std::vector<std::string> before = Listing(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extractDir);
    // Close ran at the end of the previous case, so the archive is opened again.
    ASSERT_EQ(archive.Open(program), 0);
    archive.ResolveExtractionDirectory(8 | 128, c.extractDir, "", "");
    EXPECT_EQ(archive.ExtractionDirectory(), c.landsIn);
    ExtractResult r = archive.ExtractEntry("CLICK.WAV");
    EXPECT_EQ(r.Result, 1);
    EXPECT_EQ(r.Path, JoinPath(c.landsIn, "CLICK.WAV"));
    EXPECT_TRUE(Exists(r.Path));
    archive.Close();
    EXPECT_EQ(Listing(dir.path()), before);  // the file and every folder made for it are gone
  }
}

TEST_F(ExtractTest, ExtractDirThroughALinkOutOfTheFolderIsRefused) {
  TempDir outside;
  // Out is a link to a folder outside the program folder. Both Out and a path through it fall back
  // to the program folder, and nothing is created on the far side.
  ASSERT_EQ(symlink(outside.path().c_str(), (dir / "Out").c_str()), 0);
  for (const char* extractDir : {"Out", "Out\\Sub\\Leaf"}) {
    SCOPED_TRACE(extractDir);
    archive.ResolveExtractionDirectory(8 | 128, extractDir, "", "");
    EXPECT_EQ(archive.ExtractionDirectory(), dir.path());
    EXPECT_FALSE(archive.CreatedExtractionDirectory());
    EXPECT_TRUE(Listing(outside.path()).empty());
  }
}

TEST_F(ExtractTest, ExtractDirTheOverlayHoldsIsUsed) {
  // A folder the publication made there while its own folder could not be written.
  const std::string overlay = data / "folvane/prog.exe";
  // The overlay already holds Media. "\MEDIA\Sounds" matches it ignoring case, and only Sounds is
  // made under it. The listing after Close shows that Sounds is removed and the folders that were
  // there before are kept.
  ASSERT_EQ(CreateDirectoryTree(overlay + "/Media"), 0);
  archive.ResolveExtractionDirectory(8 | 128, "\\MEDIA\\Sounds", "", "");
  EXPECT_EQ(archive.ExtractionDirectory(), overlay + "/Media/Sounds");
  ExtractResult r = archive.ExtractEntry("CLICK.WAV");
  EXPECT_EQ(r.Path, overlay + "/Media/Sounds/CLICK.WAV");
  archive.Close();
  EXPECT_EQ(Listing(data.path()),
            (std::vector<std::string>{"folvane/", "folvane/prog.exe/", "folvane/prog.exe/Media/"}));
}

TEST_F(ExtractTest, ExtractDirGoesToTheOverlayWhenTheProgramFolderCannotBeWritten) {
  // Mode 0555 does not keep root from writing, so the fallback could not be seen.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  archive.ResolveExtractionDirectory(8 | 128, "C:\\Media", "", "");
  // With the program folder read-only, the folder is made in the overlay instead. The empty
  // listing after Close shows that every overlay level the run made, down to folvane itself, was
  // removed.
  EXPECT_EQ(archive.ExtractionDirectory(), data / "folvane/prog.exe/Media");
  EXPECT_EQ(archive.ExtractEntry("CLICK.WAV").Result, 1);
  archive.Close();
  chmod(dir.path().c_str(), 0755);
  EXPECT_TRUE(Listing(data.path()).empty());
}

TEST(RunFolders, TheNextStartRemovesTheFoldersOfRunsThatAreGone) {
  TempDir runtime;
  ScopedEnvironment runtimeVariable{"XDG_RUNTIME_DIR", runtime.path()};
  const std::string base = RunFoldersBase();
  ASSERT_EQ(base, runtime / "folvane");
  // A child that exits at once and is reaped gives the number of a process that has ended; the
  // parent's number (getppid) stands for one still running.
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string killed = base + "/run." + std::to_string(gone) + ".AbCdEf";
  const std::string alive = base + "/run." + std::to_string(getppid()) + ".GhIjKl";
  // Clean-up must remove only run.<number>.<suffix> folders whose process has ended, with their
  // contents. A folder named for a live process, one not named run.*, and this process's own
  // folder all stay.
  for (const std::string& folder : {killed, alive, base + "/other"}) {
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    WriteFile(folder + "/CURSOR.CUR", "extracted");
  }
  RunFolder own;
  // Constructing a RunFolder creates it; the path is empty only when the base is refused, as in
  // the test below.
  ASSERT_FALSE(own.Path().empty());
  WriteFile(own.Path() + "/ARIAL.TTF", "extracted");

  RemoveAbandonedRunFolders();
  EXPECT_FALSE(Exists(killed));
  EXPECT_TRUE(Exists(alive + "/CURSOR.CUR"));
  EXPECT_TRUE(Exists(base + "/other/CURSOR.CUR"));
  EXPECT_TRUE(Exists(own.Path() + "/ARIAL.TTF"));
  const std::string ownPath = own.Path();
  own.Remove();
  EXPECT_FALSE(Exists(ownPath));
}

TEST_F(ExtractTest, AKilledRunsExtractedFilesGoAtTheNextStart) {
  TempDir outside;
  archive.ResolveExtractionDirectory(8 | 128, "Media\\Sounds", "", "");
  ASSERT_EQ(archive.ExtractEntry("CLICK.WAV").Result, 1);
  // The run is killed: its folder is left with another process's number in its name.
  const std::vector<std::string> runs = Listing(runtime / "folvane");
  ASSERT_EQ(runs.size(), 2u);  // the folder and its list
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string killed = runtime / ("folvane/run." + std::to_string(gone) + ".AbCdEf");
  ASSERT_EQ(rename((runtime / "folvane/" + runs[0]).c_str(), killed.c_str()), 0);
  // Meanwhile the user put a file of their own in a folder the run made.
  ASSERT_EQ(mkdir((dir / "Media/Own").c_str(), 0777), 0);
  WriteFile(dir / "Media/Own/keep.txt", "the user's");

  RemoveAbandonedRunFolders();
  EXPECT_EQ(Listing(dir.path()),
            (std::vector<std::string>{"Media/", "Media/Own/", "Media/Own/keep.txt", "prog.exe"}));
  EXPECT_TRUE(Listing(runtime / "folvane").empty());
}

TEST(RunFolders, ABaseOthersCanWriteIsNotUsed) {
  TempDir runtime;
  ScopedEnvironment runtimeVariable{"XDG_RUNTIME_DIR", runtime.path()};
  ASSERT_EQ(mkdir((runtime / "folvane").c_str(), 0777), 0);
  // chmod is needed because mkdir's mode is narrowed by the umask; a base writable by others makes
  // RunFoldersBase empty, and no run folder is made.
  ASSERT_EQ(chmod((runtime / "folvane").c_str(), 0777), 0);
  EXPECT_EQ(RunFoldersBase(), "");
  RunFolder folder;
  EXPECT_EQ(folder.Path(), "");
}

// A folder the run created still stays at Close when it holds a file the run did not write.
TEST_F(ExtractTest, CreatedExtractDirStaysWhenSomethingElseIsInIt) {
  archive.ResolveExtractionDirectory(8 | 128, "Out", "", "");
  ASSERT_TRUE(archive.CreatedExtractionDirectory());
  WriteFile(dir / "Out/user.txt", "not ours");
  archive.Close();
  EXPECT_TRUE(Exists(dir / "Out/user.txt"));
}

// An existing folder is matched ignoring case, is not marked as created, and survives Close.
TEST_F(ExtractTest, ExistingExtractDirIsFoundInAnyCaseAndKept) {
  ASSERT_EQ(mkdir((dir / "Data").c_str(), 0777), 0);
  archive.ResolveExtractionDirectory(8 | 128, "c:\\DATA", "", "");
  EXPECT_EQ(archive.ExtractionDirectory(), dir / "Data");
  EXPECT_FALSE(archive.CreatedExtractionDirectory());
  archive.Close();
  EXPECT_TRUE(Exists(dir / "Data"));
}

TEST_F(ExtractTest, UncreatableExtractDirFallsBackToTheProgramDirectory) {
  // A plain file in the way makes "file\sub" uncreatable, so the program folder is used and
  // nothing is marked as created.
  WriteFile(dir / "file", "");
  archive.ResolveExtractionDirectory(8 | 128, "file\\sub", "", "");
  EXPECT_EQ(archive.ExtractionDirectory(), dir.path());
  EXPECT_FALSE(archive.CreatedExtractionDirectory());
}

}  // namespace
}  // namespace folvane
