// Any bytes as a publication file: loading must end with a result, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/publication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  folvane::Publication publication;
  folvane::LoadOptions options;
  options.RunMode = size % 4;  // reach the screen-saver and configure rules too
  options.Switches.args = {"/KCONFIG", "-b"};
  folvane::LoadPublicationText(std::string_view(reinterpret_cast<const char*>(data), size),
                               publication, options);
  folvane::InitObjectStates(publication, [](const std::string&, const std::string&) {});
  for (size_t i = 0; i < publication.Pages.size() && i < 64; ++i)
    publication.FindPage(publication.Pages[i]->Name);
  publication.FreePublication();
  return 0;
}
