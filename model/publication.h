// The publication: its settings, interface texts, master page and pages.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/load_warnings.h"
#include "model/page_model.h"

namespace folvane {

class Archive;

constexpr int kMaxPages = 9999;
constexpr int kMaxObjects = 32000;
constexpr const char* kMasterPageName = "Master Page";
// Load result when the publication file creates no page at all (only the master page): there is
// no start page, so the publication cannot run.
constexpr int kErrNoPages = 10010;

// The 30 interface texts, in key order.
enum LanguageElement {
  L_OK,
  L_CANCEL,
  L_YES,
  L_NO,
  L_CLOSE,
  L_ERRORTITLE,
  L_FINDTITLE,
  L_FINDPROMPT,
  L_FINDFIRST,
  L_FINDNEXT,
  L_FINDERROR,
  L_PWORDTITLE,
  L_PWORDMSG,
  L_PWORDPROMPT,
  L_PWORDERROR,
  L_MEDIAERROR,
  L_INTERNETERROR,
  L_PAGEPROMPT,
  L_ABORTFUNCTION,
  L_EXTRACTERROR,
  L_INSTDIRPROMPT,
  L_INSTFOLDERPROMPT,
  L_INSTRUNPROMPT,
  L_INSTDISKPROMPT,
  L_INSTDISKERROR,
  L_INSTGENERROR,
  L_INSTEXITPROMPT,
  L_INSTWINTITLE,
  L_INSTPROGTITLE,
  L_INSTSUBTITLE,
  kLanguageElementCount
};
using LanguageElementArray = std::array<std::string, kLanguageElementCount>;

enum class WindowFrame : uint8_t { Sizeable, Fixed, None };

struct PublicationSettings {
  int32_t ScreenColors = 0;
  int32_t PubWidth = 640;
  int32_t PubHeight = 480;
  std::string Title, Author, Password;
  bool AllowESC = false, AllowPageUpDn = false, TabWindows = false, TabButtons = false;
  bool AutoReturn = false, FullScreen = false, CompressImages = false;
  bool StayOnTop = false;
  WindowFrame Frame = WindowFrame::Sizeable;
  int32_t ReturnTime = 0;
  std::string ReturnAction;
  uint8_t ExtractOp = 0;
  std::string ExtractDir, AppCursor, HotspotCursor;
  LanguageElementArray Language;                     // as the publication file gives them
  std::bitset<kLanguageElementCount> LanguageGiven;  // the file has the key
};

// Switches of the command line: "-X..." or "/X..."; the last argument with a letter gives its
// value. args are the publication's arguments, without the program name (a host path such as
// "/bin/..." would read as a switch).
struct CommandLineSwitches {
  bool Has(char letter) const;
  std::string Value(char letter) const;  // upper-cased rest after the letter; "" when absent
  std::vector<std::string> args;
};

struct LoadOptions {
  int RunMode = 0;
  PaletteTable InitialPalette{};  // the global palette; every page starts with a copy
  CommandLineSwitches Switches;
  std::function<void(const std::string& title)> OnTitle;  // "TITLE=" sets the caption at once
  LoadWarnings* Warnings = nullptr;                       // collects what was skipped, when given
};

class Publication {
 public:
  Publication();
  PublicationSettings Settings;
  Page_Rec MasterPage;
  std::vector<std::unique_ptr<Page_Rec>> Pages;  // file order
  Page_Rec* StartPage = nullptr;
  int ObjectCount = 0;
  bool PrintWithoutSetup = false;  // switch "B"

  // Upper-cased comparison; "Master Page" finds the master page; the first of equal names wins.
  Page_Rec* FindPage(std::string_view name);
  // The first and last page of the list (nullptr without pages).
  Page_Rec* FirstPage();
  Page_Rec* LastPage();
  // The page before or after page in publication order: nullptr at either end, and for the master
  // page or a page not in the list.
  Page_Rec* PageBefore(const Page_Rec* page);
  Page_Rec* PageAfter(const Page_Rec* page);
  // The page's place in the list, or Pages.size() when it is not in the list.
  size_t IndexOf(const Page_Rec* page) const;
  // Creates a page at the end of the list (nullptr at the page limit).
  Page_Rec* CreatePage(const std::string& name);
  // Appends an object to the page (nullptr at the object limit).
  Object_Rec* CreateObject(Page_Rec& page, uint8_t type);
  void FreePublication();
  // The interface text to show: the publication's own, or DefaultInterfaceText when the file
  // lacks the key (or gives an empty button caption).
  const std::string& Text(LanguageElement e) const;
};

// The plain English text of an interface text the publication leaves out.
const std::string& DefaultInterfaceText(LanguageElement e);

// Reads RUNTIME.PUB from the archive into publication, chooses the start page. Returns the error
// code (0 = loaded): the reader's error, 8 at a limit, kErrNoPages when no page was created.
// Showing messages is the caller's part.
int LoadPublicationFile(Archive& archive, Publication& publication, const LoadOptions& options);
// Same over text already in memory, for tests and the fuzz target. The text is cut into lines as
// the line reader cuts an archive entry (2,048-byte blocks, the rest of a block after a NUL byte
// dropped, only CR LF ends a line, lines over about 30 KB in pieces).
int LoadPublicationText(std::string_view text, Publication& publication,
                        const LoadOptions& options);

// Sets the run-time state of every button from its stored initial values; setVar is called for
// the variables the buttons are bound to.
void InitObjectStates(Publication& publication,
                      const std::function<void(const std::string&, const std::string&)>& setVar);

// Model utilities.
std::string ReplaceBarsWithBreaks(std::string_view text);  // every '|' becomes a CR
std::string ValueAfterEquals(std::string_view line);
uint8_t ParseFontStyle(std::string_view text);

}  // namespace folvane
