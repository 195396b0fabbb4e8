// The hyperlinks of a drawn formatted text: where each link's label was drawn and what it does.
// The drawing of formatted text fills the list; the text window that owns it hit-tests clicks
// and pointer moves against it.
#pragma once

#include <QRegion>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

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

// A click on a link with that target (not empty), as every text window takes it: traced; a
// script runs; an anchor's line, when findAnchor finds it (-1: not there), is scrolled to,
// otherwise the default beep sounds. The link list may be rebuilt meanwhile: target is a copy.
void FollowHyperLink(std::string target,
                     const std::function<int32_t(std::string_view target)>& findAnchor,
                     const std::function<void(int32_t line)>& scrollTo);

}  // namespace folvane
