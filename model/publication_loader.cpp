#include <new>

#include "model/memory_lines.h"
#include "model/publication_parser.h"

namespace folvane {

namespace {
constexpr int kRunModeConfigure = 2;
}

int FinishLoading(Publication& publication, const LoadOptions& options, int error) {
  if (error) return error;
  if (options.Switches.Has('B')) publication.PrintWithoutSetup = true;
  if (publication.Pages.empty()) return kErrNoPages;
  Page_Rec* start = nullptr;
  if (options.RunMode == kRunModeConfigure) start = publication.FindPage("Config");
  if (!start) {
    std::string name = options.Switches.Value('K');
    if (!name.empty()) {
      start = publication.FindPage(name);
      if (!start && options.Warnings)
        options.Warnings->Add(LoadWarningKind::StartPageMissing, 0,
                              "the publication has no page \"" + name +
                                  "\" (switch /K); it starts at its first page");
    }
  }
  if (!start) start = publication.StartPage ? publication.StartPage : publication.Pages[0].get();
  publication.StartPage = start;
  return 0;
}

int LoadPublicationText(std::string_view text, Publication& publication,
                        const LoadOptions& options) {
  PublicationParser parser(publication, options);
  try {
    MemoryLineReader lines(text);
    std::string_view line;
    size_t cuts = 0;
    while (lines.Next(line)) {
      if (lines.NulCuts() != cuts) parser.NoteNulCut();
      cuts = lines.NulCuts();
      if (parser.ApplyLine(line) != 0) break;
    }
  } catch (const std::bad_alloc&) {
    return 8;
  }
  return FinishLoading(publication, options, parser.Error());
}

}  // namespace folvane
