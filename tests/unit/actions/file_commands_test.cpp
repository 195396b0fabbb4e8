// The text-file and file commands on real files beside a program file in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "interpreter_fixture.h"
#include "platform/clock.h"
#include "store/host_path.h"
#include "tests/support/case_name.h"
#include "tests/support/lock_holder.h"

namespace folvane {
namespace {

namespace fs = std::filesystem;

// Files by their path below the program's folder; a name ending in '/' is a folder.
using Files = std::map<std::string, std::string>;

class FileCommandsTest : public InterpreterTest {
 protected:
  // Runs for every test in a fresh temporary folder that holds the program file pub.exe. Names
  // without a folder therefore resolve there. dir_ is declared before root_, so it is constructed
  // first and root_ can read its path.
  FileCommandsTest() : root_(dir_.path().toStdString()) {
    previousProgram_ = ProgramPath();
    SetProgramPath(root_ + "/pub.exe");
    // The overlay lies in the test's folder too, never in the user's.
    const char* data = getenv("XDG_DATA_HOME");
    // When XDG_DATA_HOME was unset, previousData_ stays empty, and the destructor then unsets the
    // variable instead of setting it to "".
    if (data) previousData_ = data;
    setenv("XDG_DATA_HOME", (root_ + "/.data").c_str(), 1);
    // Gives pub.exe known content, so each test can check afterwards that no command wrote to or
    // removed the program file.
    Write("pub.exe", "program");
  }
  // The program path and XDG_DATA_HOME belong to the whole process, so they are put back for the
  // tests that run later in it.
  ~FileCommandsTest() override {
    SetProgramPath(previousProgram_);
    if (previousData_)
      setenv("XDG_DATA_HOME", previousData_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

  std::string Path(const std::string& name) const { return root_ + "/" + name; }
  // Binary mode keeps "\r\n" byte for byte. The temporary stream closes at the end of the
  // statement, so the file is complete before the script runs.
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(Path(name), std::ios::binary) << content;
  }
  // Returns the whole file as bytes. A missing file gives "", because the unopened stream yields
  // no characters.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Write creates no parent folders. std::map sorts "sub/" before "sub/a.txt", so a folder row is
  // made before the files listed inside it.
  void Make(const Files& files) const {
    for (const auto& [name, content] : files) {
      if (name.ends_with('/'))
        fs::create_directories(Path(name));
      else
        Write(name, content);
    }
  }
  // Every file and folder below the program's folder but the program file.
  Files Listing() const {
    // Any file or folder a command creates below the root shows up here and makes the comparison
    // with the table fail.
    Files files;
    for (const auto& e : fs::recursive_directory_iterator(root_)) {
      std::string name = fs::relative(e.path(), root_).string();
      if (name == "pub.exe") continue;
      // Folders get a trailing '/' so the listing has the same form as the table's Files.
      if (e.is_directory())
        files[name + "/"] = "";
      else
        files[name] = Read(name);
    }
    return files;
  }

  // Removed with its contents when the fixture is destroyed.
  QTemporaryDir dir_;
  std::string root_;
  std::string previousProgram_;
  std::optional<std::string> previousData_;
};

// One table row: the script to run, the files before and the files expected after it, plus the
// expected v and error message.
struct FileCase {
  const char* script;
  Files before;
  Files after;
  const char* v = nullptr;  // the value of v afterwards (it starts as "old"); "" when removed
  const char* error = "";   // the error message shown, "" for none
};

const FileCase kFileCases[] = {
    // Writing, inserting and deleting lines.
    {R"(FileWrite "data.txt" "APPEND" "x")",
     {{"data.txt", "a\r\nb\r\n"}},
     {{"data.txt", "a\r\nb\r\nx\r\n"}}},
    {R"(FileWrite "data.txt" "append" "x")",
     {{"data.txt", "a\r\nb"}},
     {{"data.txt", "a\r\nbx\r\n"}}},
    {R"(FileWrite "data.txt" "5" "x")",
     {{"data.txt", "a\r\nb\r\n"}},
     {{"data.txt", "a\r\nb\r\n\r\n\r\nx\r\n"}}},
    {R"(FileWrite "data.txt" "1" "x")",
     {{"data.txt", "a\nb\r\nc\rd"}},
     {{"data.txt", "x\r\nc\rd\r\n"}}},
    {R"(FileWrite "data.txt" "2" "x")", {{"data.txt", "a\r\nb"}}, {{"data.txt", "a\r\nx\r\n"}}},
    {R"(FileWrite "data.txt" "-1" "x")", {{"data.txt", "a\r\n"}}, {{"data.txt", "a\r\nx\r\n"}}},
    {R"(FileWrite "data.txt" "two" "x")", {{"data.txt", "a\r\n"}}, {{"data.txt", "a\r\nx\r\n"}}},
    {R"(FileWrite "new.txt" "3" "x")", {}, {{"new.txt", "x\r\n"}}},
    {R"(FileWrite "data.txt" "3" "x")", {{"data.txt", ""}}, {{"data.txt", "x\r\n"}}},
    {R"(FileInsLine "data.txt" "1")",
     {{"data.txt", "a\r\nb\r\n"}},
     {{"data.txt", "\r\na\r\nb\r\n"}}},
    {R"(FileInsLine "data.txt" "2")", {{"data.txt", "a\r\nb"}}, {{"data.txt", "a\r\n\r\nb\r\n"}}},
    {R"(FileInsLine "data.txt" "4")",
     {{"data.txt", "a\r\nb\r\n"}},
     {{"data.txt", "a\r\nb\r\n\r\n\r\n\r\n"}}},
    {R"(FileDelLine "data.txt" "9")", {{"data.txt", "a\r\nb\r\n"}}, {{"data.txt", "a\r\nb\r\n"}}},
    {R"(FileDelLine "data.txt" "0")",
     {{"data.txt", "a\r\nb\r\n"}},
     {{"data.txt", "a\r\nb\r\n\r\n"}}},
    {R"(FileDelLine "data.txt" "2")", {{"data.txt", "a\r\nb\r\nc"}}, {{"data.txt", "a\r\nc\r\n"}}},
    {R"(FileDelLine "data.txt" "2")", {{"data.txt", "a\r\nb"}}, {{"data.txt", "a\r\n"}}},
    {R"(FileDelLine "data.txt" "1")", {{"data.txt", "a"}}, {{"data.txt", ""}}},
    {R"(FileWrite "sub\DATA.TXT" "1" "x")",
     {{"sub/", ""}, {"sub/data.txt", "a\r\n"}},
     {{"sub/", ""}, {"sub/data.txt", "x\r\n"}}},
    {R"(FileWrite "c:\..\..\data.txt" "1" "x")", {{"data.txt", "a\r\n"}}, {{"data.txt", "x\r\n"}}},
    {R"(FileWrite "sub" "1" "x")", {{"sub/", ""}}, {{"sub/", ""}}, nullptr, "Access denied!"},
    {R"(FileWrite "pub.exe" "1" "x")", {}, {}, nullptr, "Access denied!"},
    // Reading.
    {R"(FileRead "data.txt" "2" "v")", {{"data.txt", "a\r\nb"}}, {{"data.txt", "a\r\nb"}}, "b"},
    {R"(FileRead "data.txt" "3" "v")", {{"data.txt", "a\r\nb"}}, {{"data.txt", "a\r\nb"}}, ""},
    {R"(FileRead "data.txt" "0" "v")", {{"data.txt", "a\r\nb"}}, {{"data.txt", "a\r\nb"}}, ""},
    {R"(FileRead "data.txt" "2" "v")", {}, {}, ""},
    {R"(FileRead "data.txt" "1" "v")",
     {{"data.txt", "a\nb\rc\r\n"}},
     {{"data.txt", "a\nb\rc\r\n"}},
     "a\nb\rc"},
    {R"(FileLen "missing.txt" "v")", {}, {}, "0"},
    {R"(FileLen "data.txt" "v")", {{"data.txt", "a\r\nb"}}, {{"data.txt", "a\r\nb"}}, "2"},
    {R"(FileLen "data.txt" "v")", {{"data.txt", "a\r\nb\r\n"}}, {{"data.txt", "a\r\nb\r\n"}}, "2"},
    {R"(FileLen "data.txt" "v")", {{"data.txt", "\r\n"}}, {{"data.txt", "\r\n"}}, "1"},
    {R"(FileLen "data.txt" "v")", {{"data.txt", "a\nb\n"}}, {{"data.txt", "a\nb\n"}}, "1"},
    {R"(FileLen "sub" "v")", {{"sub/", ""}}, {{"sub/", ""}}, "0"},
    // Erasing.
    {R"(FileErase "A.TXT")", {{"a.txt", "1"}}, {}},
    {R"(FileErase "missing.txt")", {}, {}},
    {R"(FileErase "")", {{"a.txt", "1"}}, {{"a.txt", "1"}}},
    {R"(FileErase "sub")", {{"sub/", ""}}, {{"sub/", ""}}, nullptr, "Access denied!"},
    {R"(FileErase "pub.exe")", {}, {}, nullptr, "Access denied!"},
    // Copying.
    {R"(FileCopy "a.txt" "")", {{"a.txt", "1"}}, {{"a.txt", "1"}}},
    {R"(FileCopy "a.txt" "b.txt")", {{"a.txt", "1"}}, {{"a.txt", "1"}, {"b.txt", "1"}}},
    {R"(FileCopy "a.txt" "b.txt")",
     {{"a.txt", "1"}, {"b.txt", "22"}},
     {{"a.txt", "1"}, {"b.txt", "1"}}},
    {R"(FileCopy "a.txt" "a.txt")",
     {{"a.txt", "1"}},
     {{"a.txt", "1"}},
     nullptr,
     "File cannot be copied onto itself."},
    {R"(FileCopy "a.txt" "C:\A.TXT")",
     {{"a.txt", "1"}},
     {{"a.txt", "1"}},
     nullptr,
     "File cannot be copied onto itself."},
    {R"(FileCopy "a.txt" "c:\backup\")",
     {{"a.txt", "1"}, {"backup/", ""}},
     {{"a.txt", "1"}, {"backup/", ""}, {"backup/a.txt", "1"}}},
    {R"(FileCopy "sub\a.txt" "b.txt")",
     {{"sub/", ""}, {"sub/a.txt", "1"}},
     {{"sub/", ""}, {"sub/a.txt", "1"}, {"sub/b.txt", "1"}}},
    {R"(FileCopy "missing.txt" "b.txt")", {}, {}, nullptr, "File not found!"},
    {R"(FileCopy "a.txt" "none\b.txt")",
     {{"a.txt", "1"}},
     {{"a.txt", "1"}},
     nullptr,
     "Invalid filename or directory!"},
    {R"(FileCopy "a.txt" "sub")",
     {{"a.txt", "1"}, {"sub/", ""}},
     {{"a.txt", "1"}, {"sub/", ""}},
     nullptr,
     "Access denied!"},
    {R"(FileCopy "a.txt" "pub.exe")",
     {{"a.txt", "1"}},
     {{"a.txt", "1"}},
     nullptr,
     "Access denied!"},
};

// Combines the fixture with a table row, so every row starts in its own empty temporary folder.
class FileCommands : public FileCommandsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileCommands, ChangeTheFilesAsTheTableSays) {
  const FileCase& c = GetParam();
  Make(c.before);
  // Starting v at "old" makes a row that expects "" show that the command cleared v rather than
  // left it alone.
  vars.SetVar("v", "old");
  Run(c.script);
  EXPECT_EQ(Listing(), c.after);
  // Rows with v left as nullptr do not check the variable.
  if (c.v) {
    EXPECT_EQ(vars.GetVar("v"), c.v);
  }
  // LastError gives "" when no error dialog appeared, so rows without an error also prove nothing
  // was reported.
  EXPECT_EQ(LastError(), c.error);
  EXPECT_EQ(Read("pub.exe"), "program");
  EXPECT_EQ(screen.pointer, PointerShape::Application);  // the busy pointer has gone again
}

// The name callback hands NameOfCase each row's script, to name the test instance after it.
INSTANTIATE_TEST_SUITE_P(Table, FileCommands, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) {
                           return testing::NameOfCase(kFileCases, info.index,
                                                      [](const FileCase& c) { return c.script; });
                         });

TEST_F(FileCommandsTest, ANameWithoutFolderLiesBesideTheProgramNotInTheCurrentFolder) {
  QTemporaryDir elsewhere;
  const fs::path before = fs::current_path();
  // The current folder moves to a second temporary folder that holds a data.txt of its own. The
  // read and the append must touch only the copy beside the program.
  fs::current_path(elsewhere.path().toStdString());
  std::ofstream("data.txt") << "current\r\n";
  Write("data.txt", "program's\r\n");
  Run(R"(FileRead "data.txt" "1" "v")");
  Run(R"(FileWrite "data.txt" "APPEND" "x")");
  // Restored before the checks and before elsewhere is removed, so the process does not keep a
  // deleted folder as its current folder.
  fs::current_path(before);
  EXPECT_EQ(vars.GetVar("v"), "program's");
  EXPECT_EQ(Read("data.txt"), "program's\r\nx\r\n");
}

TEST_F(FileCommandsTest, AReadSeesEveryChangeMadeBetweenReads) {
  Write("data.txt", "a\r\nb\r\n");
  Run(R"(FileRead "data.txt" "2" "v")");
  EXPECT_EQ(vars.GetVar("v"), "b");
  // Same size, same second, rewritten by another program in place.
  Write("data.txt", "a\r\nc\r\n");
  Run(R"(FileRead "data.txt" "2" "v")");
  EXPECT_EQ(vars.GetVar("v"), "c");
  Run(R"(FileWrite "data.txt" "2" "d")");
  Run(R"(FileRead "data.txt" "2" "v")");
  EXPECT_EQ(vars.GetVar("v"), "d");
  Run(R"(FileLen "data.txt" "v")");
  EXPECT_EQ(vars.GetVar("v"), "2");
  Run(R"(FileDelLine "data.txt" "1")");
  Run(R"(FileLen "data.txt" "v")");
  EXPECT_EQ(vars.GetVar("v"), "1");
}

TEST_F(FileCommandsTest, AFileIsNeverCopiedOntoItselfThroughALink) {
  Write("a.txt", "kept\r\n");
  // b.txt is a symbolic link to a.txt. The names differ but the file is the same, so the copy must
  // be refused and a.txt must keep its content.
  ASSERT_EQ(symlink("a.txt", Path("b.txt").c_str()), 0);
  Run(R"(FileCopy "a.txt" "b.txt")");
  EXPECT_EQ(LastError(), "File cannot be copied onto itself.");
  EXPECT_EQ(Read("a.txt"), "kept\r\n");
}

// A NUL would cut the name short where the system reads it: such a name names no file.
TEST_F(FileCommandsTest, ANameHoldingANulNamesNoFile) {
  Write("data.txt", "a\r\n");
  vars.SetVar("v", "old");
  vars.SetVar("name", std::string("data.txt\0x", 10));  // as a line read from a file may give
  // Each command refuses the name in its own way: the write and the erase report different
  // messages, and the read leaves v empty.
  Run(R"(FileWrite "[name]" "1" "x")");
  EXPECT_EQ(LastError(), "Access denied!");
  Run(R"(FileRead "[name]" "1" "v")");
  EXPECT_EQ(vars.GetVar("v"), "");
  Run(R"(FileErase "[name]")");
  EXPECT_EQ(LastError(), "Invalid filename or directory!");
  // Neither data.txt nor any file under a shortened or NUL-holding name was changed or created.
  EXPECT_EQ(Listing(), (Files{{"data.txt", "a\r\n"}}));
}

// A file locked by another process is tried 26 times, 250 ms apart, handling events meanwhile
// under the busy pointer, before "Access denied!".
TEST_F(FileCommandsTest, ALockedFileIsWaitedForHandlingEventsThenRefused) {
  Write("data.txt", "a\r\n");
  // The constructor returns only once the child process reports it has the lock. The assertion
  // below stops the test if python3 could not start or the lock failed.
  testing::LockHolder holder(Path("data.txt"));
  ASSERT_TRUE(holder.held());

  // The manual clock advances only through the wait callback. Each wait adds its milliseconds, so
  // the 25 waits of 250 ms pass 6250 ms without real delay.
  ManualClock clock;
  Services withClock = TheServices();
  withClock.Clock = &clock;
  ScopedServices installed(withClock);
  std::vector<PointerShape> pointers;
  // Records the pointer shape during each wait, to show the busy pointer stays up throughout the
  // retries.
  waiter.onWaitForEvents = [&](int ms) {
    pointers.push_back(screen.pointer);
    clock.ticks += static_cast<uint32_t>(ms);
  };
  Run(R"(FileWrite "data.txt" "1" "x")");

  // Ends the child process before the checks; the destructor would otherwise do it at the end of
  // the test.
  holder.Release();
  EXPECT_EQ(LastError(), "Access denied!");
  // 26 attempts leave 25 gaps between them, each one wait of 250 ms.
  EXPECT_EQ(waiter.eventWaits, std::vector<int>(25, 250));
  EXPECT_EQ(pointers, std::vector<PointerShape>(25, PointerShape::Busy));
  EXPECT_EQ(screen.pointer, PointerShape::Application);
  // The refused write leaves the file exactly as it was.
  EXPECT_EQ(Read("data.txt"), "a\r\n");
}

}  // namespace
}  // namespace folvane
