// TEMPORARY STUB until the search lands
#include "text/anchor_search.h"
namespace folvane {
std::optional<int32_t> FindAnchorLine(std::string_view, bool, std::string_view, Archive*) {
  return std::nullopt;
}
}  // namespace folvane
namespace folvane {
std::optional<int32_t> FindAnchorLine(Reader_Rec&, std::string_view) {
  return std::nullopt;
}
}  // namespace folvane
