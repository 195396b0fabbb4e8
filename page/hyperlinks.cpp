#include "page/hyperlinks.h"

namespace folvane {

const HyperLink_Rec* FindHyperLink(const HyperLinks& links, int x, int y) {
  for (const HyperLink_Rec& link : links)
    if (link.Region.contains(QPoint(x, y))) return &link;
  return nullptr;
}

void FreeHyperLinks(HyperLinks& links) {
  links.clear();
}

}  // namespace folvane
