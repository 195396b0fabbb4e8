#include <new>

#include "model/publication_parser.h"
#include "store/line_reader.h"

namespace folvane {

int LoadPublicationFile(Archive& archive, Publication& publication, const LoadOptions& options) {
  PublicationParser parser(publication, options);
  Reader_Rec reader;
  try {
    // The model's own failure goes into the reader's Error, so the first failure stops reading.
    if (OpenReader(reader, "RUNTIME.PUB", false, &archive))
      for (uint32_t cuts = 0; ReadNextLine(reader) && reader.Error == 0; cuts = reader.NulCuts) {
        if (reader.NulCuts != cuts) parser.NoteNulCut();
        reader.Error = parser.ApplyLine(reader.Line);
      }
  } catch (const std::bad_alloc&) {
    reader.Error = 8;
  }
  int error = reader.Error;
  CloseReader(reader);
  return FinishLoading(publication, options, error);
}

}  // namespace folvane
