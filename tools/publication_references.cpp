/*
 * Walks a publication's settings, then its master page, then each page in order, and gathers the
 * file names that their fields and scripts name, each tagged with a kind and a readable place. A
 * Collector keeps the results along with a set of (kind, upper-cased name) pairs, so a name is
 * kept once per kind and its first occurrence wins. Scripts are split into lines, and each line is
 * matched against a table of commands whose given argument is a file name. Take moves the list
 * out, so it belongs at the end.
 */
#include "tools/publication_references.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "actions/command_table.h"
#include "actions/script_text.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// The argument of each script command that names a file from the archive. Texts laid out when
// they are shown or printed are read from their source, the entry of the name with ".V" added.
struct FileArgument {
  ScriptCommand Command;
  int Arg;
  ReferenceKind Kind;
  const char* Suffix = "";
};
// Arg counts from 1 and is read at index Arg-1. For example, a cmdPrintTextFile line whose third
// argument is "a.txt" records "a.txt.V" as Text.
constexpr FileArgument kFileArguments[] = {
    {cmdImageWindow, 4, ReferenceKind::Picture},      {cmdPopupImage, 3, ReferenceKind::Picture},
    {cmdPrintImageFile, 1, ReferenceKind::Picture},   {cmdPlaySoundFile, 1, ReferenceKind::Media},
    {cmdPlayVideoFile, 5, ReferenceKind::Media},      {cmdPlayCartoonFile, 5, ReferenceKind::Media},
    {cmdPlayFlicFile, 5, ReferenceKind::Media},       {cmdTextWindow, 6, ReferenceKind::Text, ".V"},
    {cmdPrintTextFile, 3, ReferenceKind::Text, ".V"},
};

class Collector {
 public:
  void Add(ReferenceKind kind, const std::string& name, const std::string& where) {
    // The check runs on the name before any suffix is added, so "[v].txt" is dropped rather than
    // kept as "[v].txt.V".
    if (name.empty() || name.find('[') != std::string::npos) return;
    // Because the key is upper-cased, "Logo.bmp" and "LOGO.BMP" of one kind count once. The stored
    // spelling and place are those of the first one seen.
    if (seen_.insert({kind, UpperAnsi(name)}).second) list_.push_back({kind, name, where});
  }

  void AddScript(const std::string& script, const std::string& where) {
    if (script.empty()) return;
    ScriptLines lines(script);
    // Lines are numbered from 1 up to Count inclusive.
    for (size_t n = 1; n <= lines.Count(); ++n) {
      std::string_view line = lines.Line(static_cast<int64_t>(n));
      int command = FindCommand(line);
      for (const FileArgument& f : kFileArguments) {
        if (f.Command != command) continue;
        // A line with the wrong number of arguments stops with a script error before any file.
        QuotedArgs args = ReadQuotedArgs(line);
        const std::string& name = args.arg[static_cast<size_t>(f.Arg - 1)];
        if (args.count == CommandAt(command).Args && !name.empty())
          Add(f.Kind, name + f.Suffix, where);
      }
    }
  }

  void AddPage(const Page_Rec& page, const std::string& where) {
    Add(ReferenceKind::Picture, page.Wallpaper, where);
    AddScript(page.PageAction, where);
    AddScript(page.ExitAction, where);
    // Each As check stands alone, so an object that answers more than one contributes the
    // references of each.
    for (const auto& object : page.Objects) {
      if (const Picture_Rec* p = object->AsPicture())
        Add(ReferenceKind::Picture, p->FileName, where);
      if (const Article_Rec* a = object->AsArticle()) {
        Add(ReferenceKind::Text, a->FileName, where);
        Add(ReferenceKind::Font, a->Font, where);
      }
      if (const Button_Rec* b = object->AsButton()) {
        Add(ReferenceKind::Picture, b->UpImage, where);
        Add(ReferenceKind::Picture, b->DownImage, where);
        Add(ReferenceKind::Font, b->Font, where);
        AddScript(b->Action, where);
      }
      if (const Text_Rec* t = object->AsText()) Add(ReferenceKind::Font, t->Font, where);
    }
  }

  // seen_ is not cleared, and list_ is left moved-from, so Take belongs once, after all adding.
  std::vector<FileReference> Take() { return std::move(list_); }

 private:
  std::set<std::pair<ReferenceKind, std::string>> seen_;
  std::vector<FileReference> list_;
};

}  // namespace

std::vector<FileReference> PublicationReferences(const Publication& publication) {
  Collector collector;
  const PublicationSettings& s = publication.Settings;
  collector.Add(ReferenceKind::Cursor, s.AppCursor, "the settings");
  collector.Add(ReferenceKind::Cursor, s.HotspotCursor, "the settings");
  collector.AddScript(s.ReturnAction, "the settings");
  collector.AddPage(publication.MasterPage, "the master page");
  for (const auto& page : publication.Pages)
    collector.AddPage(*page, "page \"" + Cp1252ToUtf8(page->Name) + "\"");
  return collector.Take();
}

const char* ReferenceKindName(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::Picture:
      return "picture";
    case ReferenceKind::Media:
      return "sound, video or animation";
    case ReferenceKind::Text:
      return "text";
    case ReferenceKind::Font:
      return "font";
    case ReferenceKind::Cursor:
      return "cursor";
  }
  // Reached only for a value outside the five enumerators, since each case returns.
  return "file";
}

bool IsStandardWindowsFont(const std::string& face) {
  static const char* const kFaces[] = {
      "ARIAL",    "ARIAL BLACK",     "COMIC SANS MS", "COURIER",        "COURIER NEW",
      "FIXEDSYS", "GEORGIA",         "IMPACT",        "LUCIDA CONSOLE", "LUCIDA SANS UNICODE",
      "MARLETT",  "MODERN",          "MS SANS SERIF", "MS SERIF",       "ROMAN",
      "SCRIPT",   "SMALL FONTS",     "SYMBOL",        "SYSTEM",         "TAHOMA",
      "TERMINAL", "TIMES NEW ROMAN", "TREBUCHET MS",  "VERDANA",        "WEBDINGS",
      "WINGDINGS"};
  // The whole face is compared after upper-casing, so "Arial" matches but "Arial Bold" does not.
  std::string upper = UpperAnsi(face);
  return std::find(std::begin(kFaces), std::end(kFaces), upper) != std::end(kFaces);
}

}  // namespace folvane
