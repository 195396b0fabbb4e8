#include "page/hyperlinks.h"

#include "actions/interpreter.h"
#include "platform/services.h"
#include "platform/trace.h"

namespace folvane {

const HyperLink_Rec* FindHyperLink(const HyperLinks& links, int x, int y) {
  for (const HyperLink_Rec& link : links)
    if (link.Region.contains(QPoint(x, y))) return &link;
  return nullptr;
}

void FreeHyperLinks(HyperLinks& links) {
  links.clear();
}

void FollowHyperLink(std::string target,
                     const std::function<int32_t(std::string_view target)>& findAnchor,
                     const std::function<void(int32_t line)>& scrollTo) {
  if (target.empty()) return;
  TraceEvent("link", {{"target", target}});
  if (target[0] != ':') {
    // The script may close the window the link was in: nothing of it is touched after it.
    RunActionScript(target);
    return;
  }
  const int32_t line = findAnchor ? findAnchor(target) : -1;
  if (line < 0) {
    TheServices().Ui->Beep();
    return;
  }
  scrollTo(line);
}

}  // namespace folvane
