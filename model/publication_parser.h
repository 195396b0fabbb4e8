// Applies the lines of a publication file to a publication, one at a time. Both the archive
// loader and the in-memory loader feed their lines through it.
#pragma once

#include <memory>
#include <string_view>

#include "model/key_table.h"
#include "model/publication.h"

namespace folvane {

class PublicationParser {
 public:
  // The palette buffer starts as options.InitialPalette with every flags byte 4.
  PublicationParser(Publication& publication, const LoadOptions& options);

  // Matches the line and applies it. Returns the error so far: 8 when a page or object could
  // not be created (limit reached or memory exhausted); once set, further lines are ignored.
  int ApplyLine(std::string_view line);
  int Error() const { return error_; }
  // The line reader dropped the rest of a block after a NUL byte within the next line.
  void NoteNulCut() { nulCut_ = true; }

 private:
  // value: the line after its first '='.
  void ApplyKey(PubKey key, std::string_view value);
  void ApplySetting(PubKey key, std::string_view value);
  void ApplyPageKey(PubKey key, std::string_view value);
  void ApplyObjectKey(PubKey key, std::string_view value);
  void ApplyButtonKey(Button_Rec& button, PubKey key, std::string_view value);
  void ApplyPagePalette(std::string_view value);
  void NoteOddities(std::string_view line);
  void Warn(LoadWarningKind kind, std::string text);
  // The line's key as the file spells it ("Text="), for messages.
  std::string KeyAsWritten() const;

  Publication& pub_;
  const LoadOptions& options_;
  Page_Rec* page_ = nullptr;                     // the current page
  Object_Rec* object_ = nullptr;                 // the object created last; survives page changes
  std::shared_ptr<const PaletteTable> palette_;  // the palette every new page starts with
  int error_ = 0;
  int lineNumber_ = 0;
  std::string_view line_;  // the line being applied
  bool nulCut_ = false;
};

// The steps after the last line: returns error when set; otherwise sets PrintWithoutSetup from
// switch "B", chooses the start page and returns 0, or kErrNoPages when no page was created.
int FinishLoading(Publication& publication, const LoadOptions& options, int error);

}  // namespace folvane
