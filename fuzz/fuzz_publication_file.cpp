// Any bytes as a publication file: loading must end with a result, never crash or hang; so must
// the reader's warnings and the packer's look at what the publication names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/publication.h"
#include "tools/line_ends.h"
#include "tools/publication_references.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  folvane::Publication publication;
  folvane::LoadWarnings warnings;
  folvane::LoadOptions options;
  options.RunMode = size % 4;  // reach the screen-saver and configure rules too
  options.Switches.args = {"/KCONFIG", "-b"};
  options.Warnings = size % 2 ? &warnings : nullptr;
  if (size % 3 == 0) {
    size_t converted = 0;
    std::string crlf = folvane::WithCrLfLineEnds(text, converted);
    folvane::LoadPublicationText(crlf, publication, options);
  } else {
    folvane::LoadPublicationText(text, publication, options);
  }
  warnings.Lines("RUNTIME.PUB");
  folvane::PublicationReferences(publication);
  folvane::InitObjectStates(publication, [](const std::string&, const std::string&) {});
  for (size_t i = 0; i < publication.Pages.size() && i < 64; ++i)
    publication.FindPage(publication.Pages[i]->Name);
  publication.FreePublication();
  return 0;
}
