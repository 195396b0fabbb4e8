// What reading a publication file skipped or could not honour. Publications rely on the reader
// going on quietly, so nothing here changes what is loaded; it lets an author running the player
// from a terminal see why an object vanished or the start page is another.
#pragma once

#include <string>
#include <vector>

namespace folvane {

enum class LoadWarningKind {
  BareLineFeeds,           // a line holds LF without CR: the file was saved with Linux line ends
  NulByte,                 // the rest of a 2,048-byte block after a NUL byte is skipped
  NotAKey,                 // a line that is no key
  PageKeyOutsidePage,      // a page key before any NewPage= or MasterPage
  ObjectKeyWithoutObject,  // an object key before any ObjectType=
  KeyNotForObjectType,     // an object key that the current object's type does not take
  UnknownObjectType,       // an object of a type that is never drawn
  StartPageMissing,        // the page named by /K does not exist
};

struct LoadWarning {
  LoadWarningKind Kind;
  int Line = 0;  // the first line with this cause (1-based); 0 when it has no line
  std::string Text;
  int Count = 1;  // how many lines had this cause
};

// Keeps the first occurrence of each cause and counts the rest.
class LoadWarnings {
 public:
  void Add(LoadWarningKind kind, int line, std::string text);
  const std::vector<LoadWarning>& List() const { return list_; }
  bool Has(LoadWarningKind kind) const;
  // One line per cause: "RUNTIME.PUB line 12: ..." with how many more lines had it.
  std::vector<std::string> Lines(const std::string& fileName) const;

 private:
  std::vector<LoadWarning> list_;
};

}  // namespace folvane
