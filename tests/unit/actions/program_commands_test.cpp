// DOSCommand and InternetLink: what they hand the shell service to start, and the messages of
// what cannot start, on a shell that starts nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "actions/program_start.h"
#include "interpreter_fixture.h"
#include "platform/trace.h"
#include "store/host_path.h"

namespace folvane {
namespace {

// Tests DOSCommand and InternetLink against a NullShell that records what it would start, plus the
// rules behind them: how a command is classed and which start code gives which message. The
// fixture writes a document, a binary file, scripts with and without the execute bit, a plain text
// file marked executable, a Windows program and a folder beside a temporary program path. It maps
// ".TXT" to viewer, "/" (folders) to files, and gives a Windows handler and a browser. Started and
// Messages render the last start and all dialogs as strings for comparison. kOtherSystem is the
// shared message for codes 12 to 15, which the cases also expect for interpreter commands and for
// Windows programs without a handler.
constexpr const char* kOtherSystem =
    "This application was designed for a different operating system.";

class ProgramCommandsTest : public InterpreterTest {
 protected:
  // dir_ is built before this body runs, so the program path and files land in the new folder.
  // shell comes before withShell_, so it exists when its address is installed.
  ProgramCommandsTest() : withShell_(WithShell(shell)) {
    previousProgram_ = ProgramPath();
    SetProgramPath(dir_.path().toStdString() + "/pub.exe");
    Write("readme.txt", "text");
    // Three raw bytes with no associated application for ".qqz", so the file exists but has
    // nothing to open it.
    Write("notes.qqz", std::string("\0\1\2", 3));
    Write("tool", "#!/bin/sh\n", 0755);
    Write("locked", "#!/bin/sh\n", 0644);
    // Executable yet not a script, which the cases show is treated as a file with no application.
    Write("data", "plain words", 0755);
    Write("SETUP.EXE", "MZ");
    mkdir(Path("docs").c_str(), 0755);
    shell.applications[".TXT"] = {"viewer", "--new"};
    shell.applications["/"] = {"files"};
    shell.windowsHandler = {"wine", "start", "/unix"};
    shell.browser = {"browser"};
    pub.Settings.Language[L_INTERNETERROR] = "No browser here.";
  }
  ~ProgramCommandsTest() override { SetProgramPath(previousProgram_); }
  static Services WithShell(NullShell& shell) {
    Services s = TheServices();
    s.Shell = &shell;
    return s;
  }

  std::string Path(const std::string& name) const { return JoinPath(ProgramDir(), name); }
  // The mode is applied with chmod after writing, so the execute bit does not depend on the
  // process umask.
  void Write(const std::string& name, const std::string& content, mode_t mode = 0644) {
    std::ofstream(Path(name), std::ios::binary) << content;
    chmod(Path(name).c_str(), mode);
  }
  // The one command line started, "" when none; the messages shown, joined by '|'.
  std::string Started() const {
    // Shows only the last start, each word in brackets, so word boundaries stay visible, for
    // example [viewer] [--new].
    if (shell.started.empty()) return "";
    std::string out;
    for (const std::string& word : shell.started.back().command)
      out += (out.empty() ? "" : " ") + ("[" + word + "]");
    return out;
  }
  std::string Messages() const {
    std::string out;
    for (const auto& d : ui.dialogs) out += (out.empty() ? "" : "|") + d.message;
    return out;
  }
  // Clears the starts and dialogs first, so each case sees only its own results.
  void RunFresh(const std::string& script) {
    shell.started.clear();
    ui.dialogs.clear();
    Run(script);
  }

  QTemporaryDir dir_;
  NullShell shell;
  std::string previousProgram_;

 private:
  ScopedServices withShell_;
};

struct StartCase {
  std::string script;
  std::string started;  // the command line as [word] [word]..., {DIR} for the folder
  std::string message;  // what is shown, "" for nothing
};

// Parameters are split like a Windows command line, with apostrophes acting as quotes, and are
// never passed through a shell. Name lookup ignores case and surrounding apostrophes, as
// 'README.TXT' finding readme.txt shows.
TEST_F(ProgramCommandsTest, DOSCommandStartsDocumentsProgramsAndFolders) {
  const std::string dir = ProgramDir();
  const std::string longName(10000, 'n');
  const StartCase cases[] = {
      // A document opens with its type's application, its parameters after it.
      {R"(DOSCommand "readme.txt" "")", "[viewer] [--new] [{DIR}/readme.txt]", ""},
      {R"(DC "'README.TXT'" "'a b' c")", "[viewer] [--new] [{DIR}/readme.txt] [a b] [c]", ""},
      {R"(DC "notes.qqz" "")", "", "notes.qqz\r\rNo application is associated with this file!"},
      {R"(DC "missing.doc" "")", "", "missing.doc\r\rFile does not exist."},
      {R"(DC "c:\nowhere\x.txt" "")", "", "x.txt\r\rPath does not exist."},
      {R"(DC "docs" "")", "[files] [{DIR}/docs]", ""},
      // A program of this system runs directly, its parameters cut as Windows cuts them, and
      // no shell ever reads them.
      {R"(DC "tool" "'one two' three; $(id) `id` | x > 'c:\list.txt'")",
       "[{DIR}/tool] [one two] [three;] [$(id)] [`id`] [|] [x] [>] [c:\\list.txt]", ""},
      {R"(DC "\TOOL" "")", "[{DIR}/tool]", ""},
      {R"(DC "locked" "")", "",
       "locked\r\rAn attempt was made to dynamically link to a task,\ror there was a sharing or "
       "network-protection error."},
      {R"(DC "data" "")", "", "data\r\rNo application is associated with this file!"},
      // A Windows program runs through the desktop's handler for them.
      {R"(DC "setup.exe" "/S 'c:\my dir'")",
       "[wine] [start] [/unix] [{DIR}/SETUP.EXE] [/S] [c:\\my dir]", ""},
      {R"(DC "other.com" "")", "", "other.com\r\rFile does not exist."},
      // The command interpreter's own commands are not carried out.
      {R"(DC "dir" "c:\ > 'c:\list.txt'")", "", std::string("COMMAND.COM\r\r") + kOtherSystem},
      {R"(DC "Copy" "a b")", "", std::string("COMMAND.COM\r\r") + kOtherSystem},
      // No file name: nothing happens.
      {R"(DC "" "x")", "", ""},
      {R"(DC "''" "")", "", ""},
      {R"(DC "c:\docs\" "")", "", ""},
      // Long texts.
      {"DC \"" + longName + ".txt\" \"\"", "", longName + ".txt\r\rFile does not exist."},
      {"DC \"tool\" \"" + longName + "\"", "[{DIR}/tool] [" + longName + "]", ""},
  };
  for (const StartCase& c : cases) {
    RunFresh(c.script);
    std::string want = c.started;
    // Replaces every "{DIR}", 5 characters long, with the real program folder.
    for (size_t at; (at = want.find("{DIR}")) != std::string::npos;) want.replace(at, 5, dir);
    // Only the first 60 characters label a failure, which keeps the 10000-character cases
    // readable.
    EXPECT_EQ(Started(), want) << c.script.substr(0, 60);
    EXPECT_EQ(Messages(), c.message) << c.script.substr(0, 60);
  }
}

// A program starts in its own folder, while a document opened through viewer starts in the program
// folder.
TEST_F(ProgramCommandsTest, ProgramsStartInTheirFolder) {
  mkdir(Path("bin").c_str(), 0755);
  Write("bin/run", "#!/bin/sh\n", 0755);
  RunFresh(R"(DC "bin\run" "")");
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].workingDir, Path("bin"));
  RunFresh(R"(DC "readme.txt" "")");
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0].workingDir, ProgramDir());
}

TEST_F(ProgramCommandsTest, WithoutAHandlerOrAStartTheMessageFits) {
  // Without a Windows handler, a .exe gets the other-system message instead of a start.
  shell.windowsHandler.clear();
  RunFresh(R"(DC "setup.exe" "")");
  EXPECT_EQ(Messages(), std::string("setup.exe\r\r") + kOtherSystem);
  EXPECT_EQ(Started(), "");

  // kStartFailed stays set for both runs below, so the document case fails too and is reported
  // under the application's name, viewer.
  shell.startResult = kStartFailed;  // the program would not start
  RunFresh(R"(DC "tool" "")");
  EXPECT_EQ(Messages(),
            "tool\r\rYou do not have enough memory or the\rprogram is corrupt or invalid.");
  RunFresh(R"(DC "readme.txt" "")");  // named by the program that failed
  EXPECT_EQ(Messages(),
            "viewer\r\rYou do not have enough memory or the\rprogram is corrupt or invalid.");
}

TEST_F(ProgramCommandsTest, InternetLinkOpensWebAndMailAddressesOnly) {
  struct Case {
    std::string address;
    std::string opened;  // "" when refused with the publication's L_INTERNETERROR
  };
  const Case cases[] = {
      {"https://example.org/a b?q=1", "https://example.org/a b?q=1"},
      {" http://example.org/ ", "http://example.org/"},
      {"www.example.org", "http://www.example.org"},
      {"FTP://files.example.org/x", "FTP://files.example.org/x"},
      {"mailto:ann@example.org", "mailto:ann@example.org"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"c:\\help\\index.htm", ""},
      {"index.htm", ""},
      {"http://example.org/\tX", ""},
      {"https://example.org/" + std::string(10000, 'p'),
       "https://example.org/" + std::string(10000, 'p')},
  };
  for (const Case& c : cases) {
    RunFresh("InternetLink \"" + c.address + "\"");
    if (c.opened.empty()) {
      EXPECT_EQ(Started(), "") << c.address;
      ASSERT_EQ(ui.dialogs.size(), 1u) << c.address;
      EXPECT_EQ(ui.dialogs[0].title, "Error");
      EXPECT_EQ(ui.dialogs[0].message, "No browser here.");
      EXPECT_EQ(ui.dialogs[0].buttons, "OK");
    } else {
      EXPECT_EQ(Started(), "[browser] [" + c.opened + "]") << c.address;
      EXPECT_EQ(Messages(), "") << c.address;
    }
  }
  RunFresh(R"(InternetLink "  ")");
  EXPECT_EQ(Started() + Messages(), "");  // nothing asked, nothing shown

  // The first pass makes the start fail, and the second also clears the browser while the failing
  // start result stays set; both show the publication's message.
  for (int withoutBrowser = 0; withoutBrowser < 2; ++withoutBrowser) {
    if (withoutBrowser)
      shell.browser.clear();
    else
      shell.startResult = kStartFailed;
    RunFresh(R"(InternetLink "https://example.org/")");
    EXPECT_EQ(Messages(), "No browser here.");
  }
}

// Each start writes a "run" event with the program and its split parameters. A command that starts
// nothing, such as the missing file, writes none.
TEST_F(ProgramCommandsTest, EveryStartIsTraced) {
  const std::string path = ::testing::TempDir() + "program_trace.jsonl";
  ASSERT_TRUE(OpenTrace(path));
  Run(R"(DC "tool" "'a b' c")");
  Run(R"(IL "https://example.org/")");
  Run(R"(DC "missing" "")");
  CloseTrace();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  EXPECT_NE(text.str().find("\"ev\":\"run\""), std::string::npos) << text.str();
  EXPECT_NE(
      text.str().find("\"program\":" + JsonQuote(Path("tool")) + ",\"parameters\":[\"a b\",\"c\"]"),
      std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("\"program\":\"browser\",\"parameters\":[\"https://example.org/\"]"),
            std::string::npos)
      << text.str();
  EXPECT_EQ(text.str().find("missing"), std::string::npos) << text.str();  // nothing started
}

// Unlisted codes, -1 included, fall back to "Unable to load this application.", and several codes
// share one message, such as 6 and 8.
TEST(ProgramStartMessages, EveryCodeHasItsMessage) {
  const std::pair<std::vector<int>, const char*> table[] = {
      {{0}, "You do not have enough memory or the\rprogram is corrupt or invalid."},
      {{2}, "File does not exist."},
      {{3}, "Path does not exist."},
      {{5},
       "An attempt was made to dynamically link to a task,\ror there was a sharing or "
       "network-protection error."},
      {{6, 8}, "There is insufficient memory to start this application."},
      {{10}, "This application requires a different version of Windows."},
      {{11},
       "The application's executable file is invalid. Either\rit is not a Windows application "
       "or the file is corrupt."},
      {{12, 13, 14, 15}, kOtherSystem},
      {{16}, "This application is already running and cannot be loaded twice."},
      {{19},
       "This application is compressed. The file must\rbe decompressed before it can be loaded."},
      {{20}, "A dynamic-link library (DLL) required by this application was invalid."},
      {{21}, "This application requires Windows 32-bit extensions."},
      {{31}, "No application is associated with this file!"},
      {{1, 4, 7, 9, 17, 18, 22, 30, 32, -1}, "Unable to load this application."},
  };
  for (const auto& [codes, message] : table)
    for (int code : codes) EXPECT_STREQ(ProgramStartMessage(code), message) << code;
}

// Interpreter words match in any case, but quoting them makes them a program name. .exe, .bat,
// .lnk and .com mark a Windows program, trailing blanks allowed, and only the last path part
// counts, so c:\x.y\tool is a program.
TEST(ProgramStartRules, ApostrophesInterpreterWordsAndExtensions) {
  struct Case {
    const char* command;
    CommandKind kind;
  };
  const Case cases[] = {
      {"dir", CommandKind::Interpreter},
      {"VOL", CommandKind::Interpreter},
      {"chDir", CommandKind::Interpreter},
      {"d", CommandKind::Program},
      {"'dir'", CommandKind::Program},
      {"dir.exe", CommandKind::WindowsProgram},
      {"a.bat", CommandKind::WindowsProgram},
      {"a.LNK", CommandKind::WindowsProgram},
      {"a.com ", CommandKind::WindowsProgram},
      {"a.exe.txt", CommandKind::Document},
      {"a.ex", CommandKind::Document},
      {"a.sh", CommandKind::Document},
      {"a.", CommandKind::Document},
      {"c:\\x.y\\tool", CommandKind::Program},
      {"", CommandKind::Nothing},
      {"  ", CommandKind::Nothing},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadProgramCommand(c.command, "").kind, c.kind) << c.command;
  // Outer apostrophes are removed from the name, and every apostrophe in the parameters becomes a
  // double quote.
  const ProgramCommand read = ReadProgramCommand("'my tool'", "'a' b'");
  EXPECT_EQ(read.name, "my tool");
  EXPECT_EQ(read.parameters, "\"a\" b\"");
}

}  // namespace
}  // namespace folvane
