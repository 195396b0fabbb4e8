/*
 * A page control that shows nothing: it records the page asked for, the rectangles drawn over it
 * and each close request. It reads the page area from a publication that it owns or is given.
 */
#include "actions/page_control.h"
#include "model/publication.h"

namespace folvane {

StillPages::StillPages() : ownPub_(std::make_unique<Publication>()), pub_(ownPub_.get()) {}

StillPages::StillPages(Publication& pub) : pub_(&pub) {}

StillPages::~StillPages() = default;

void StillPages::GoToPage(Page_Rec* target) {
  // A null target leaves the current page as it was.
  if (target) current = target;
}

void StillPages::ShowPage(Page_Rec* page) {
  if (page) current = page;
}

Size StillPages::PageAreaSize() {
  return {pub_->Settings.PubWidth, pub_->Settings.PubHeight};
}

// The image is ignored; only where it would have been drawn is kept.
void StillPages::DrawOverPage(const Rect& where, const QImage&) {
  drawnOver.push_back(where);
}

void StillPages::RequestClose() {
  ++closeRequests;
  if (onClose) onClose();
}

}  // namespace folvane
