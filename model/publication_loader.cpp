/*
 * Finishes a load and runs the parser over text in memory. FinishLoading passes on a reader or
 * parser error, applies switch B and refuses a publication without pages. It then picks the start
 * page: a page named Config in configure mode, else the page named by switch K, else the page the
 * parser recorded, else the first page.
 */
#include <new>

#include "model/publication_parser.h"
#include "store/line_reader.h"

namespace folvane {

namespace {
constexpr int kRunModeConfigure = 2;
}

int FinishLoading(Publication& publication, const LoadOptions& options, int error) {
  if (error) return error;
  // Switch B is applied before the page check, so it is set even when the result is kErrNoPages.
  if (options.Switches.Has('B')) publication.PrintWithoutSetup = true;
  if (publication.Pages.empty()) return kErrNoPages;
  Page_Rec* start = nullptr;
  if (options.RunMode == kRunModeConfigure) start = publication.FindPage("Config");
  if (!start) {
    std::string name = options.Switches.Value('K');
    if (!name.empty()) {
      // FindPage ignores case and also matches "Master Page", so the upper-cased /K value can name
      // any page or the master page.
      start = publication.FindPage(name);
      if (!start && options.Warnings)
        options.Warnings->Add(LoadWarningKind::StartPageMissing, 0,
                              "the publication has no page \"" + name +
                                  "\" (switch /K); it starts at its first page");
    }
  }
  // Pages is not empty at this point, so Pages[0] exists.
  if (!start) start = publication.StartPage ? publication.StartPage : publication.Pages[0].get();
  publication.StartPage = start;
  return 0;
}

int LoadPublicationText(std::string_view text, Publication& publication,
                        const LoadOptions& options) {
  PublicationParser parser(publication, options);
  Reader_Rec reader;
  try {
    // Cut into lines by the reader the player reads the archive's publication file with.
    OpenMemoryReader(reader, text);
    for (uint32_t cuts = 0; ReadNextLine(reader); cuts = reader.NulCuts) {
      if (reader.NulCuts != cuts) parser.NoteNulCut();
      // ApplyLine returns the parser's sticky error, so the loop stops at the first failure and
      // parser.Error() reports it below.
      if (parser.ApplyLine(reader.Line) != 0) break;
    }
  } catch (const std::bad_alloc&) {
    // An allocation failure that the parser does not catch gives code 8, and no start page is
    // chosen.
    return 8;
  }
  return FinishLoading(publication, options, parser.Error());
}

}  // namespace folvane
