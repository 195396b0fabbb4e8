/*
 * Cuts the list at each '|' into at most 50 captions and drops any text beyond the fiftieth:
 * "Yes||No|" gives "Yes", "" and "No".
 */
#include "platform/button_captions.h"

#include <string_view>

namespace folvane {

std::vector<std::string> SplitButtonCaptions(const std::string& buttons) {
  std::vector<std::string> captions;
  std::string_view rest = buttons;
  while (!rest.empty() && captions.size() < static_cast<size_t>(kMaxQueryButtons)) {
    const size_t bar = rest.find('|');
    captions.emplace_back(rest.substr(0, bar));
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
  }
  return captions;
}

}  // namespace folvane
