// The hyperlinks of a drawn formatted text: where each link's label was drawn and what it does.
// The drawing of formatted text fills the list; the text window that owns it hit-tests clicks
// and pointer moves against it.
#pragma once

#include <QRegion>
#include <deque>
#include <string>

namespace folvane {

struct HyperLink_Rec {
  // The union of the rectangles of every drawn piece of the label, relative to the top-left
  // corner of the rectangle the text was drawn into. A label that wraps gives two or more.
  QRegion Region;
  // What a click does (Windows-1252): ":name" scrolls to the anchor name, anything else is a
  // script.
  std::string Target;
};

// The links of one drawing, newest first.
using HyperLinks = std::deque<HyperLink_Rec>;

// The first link in list order whose region holds the point (relative to the drawing rectangle),
// or nullptr.
const HyperLink_Rec* FindHyperLink(const HyperLinks& links, int x, int y);
void FreeHyperLinks(HyperLinks& links);

}  // namespace folvane
