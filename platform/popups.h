// Popups over the page: a speech balloon at the pointer, a sticky note and a picture. Each shows
// for one command and the script waits until the reader dismisses it (or its display time ends),
// unless the display time is -1: then the popup's image is left on the page and the script goes
// on at once.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace folvane {

enum class PopupKind { Balloon, Note, Image };

// How a popup ended.
enum PopupResult : int {
  kPopupDismissed = 1,  // a click on it, Enter or another key (and a display time of -1)
  kPopupOutside = 2,    // Esc, a click elsewhere, its display time, the application left
  kPopupNoPicture = -1  // an image popup whose picture cannot be had: nothing was shown
};

struct PopupRequest {
  PopupKind kind = PopupKind::Balloon;
  std::string text;        // balloon and note (Windows-1252; line breaks are CRs)
  std::string file;        // image: the picture's name
  int32_t x = -1, y = -1;  // note and image: page coordinates, -1 centres on the page
  // Milliseconds; 0 until dismissed; -1 (note and image) leaves the image on the page.
  int32_t displayMs = 0;
  std::string effect;       // image: a transition effect name ("" none)
  int32_t effectParam = 0;  // image: the effect's speed
};

class PopupService {
 public:
  virtual ~PopupService() = default;
  // Shows the popup and returns how it ended.
  virtual int ShowPopup(const PopupRequest& request) = 0;
};

// Records the requests and answers from its queue (kPopupDismissed once it is empty); a picture
// named in missingPictures is not found.
class NullPopupService : public PopupService {
 public:
  int ShowPopup(const PopupRequest& request) override {
    requests.push_back(request);
    if (request.kind == PopupKind::Image)
      for (const std::string& name : missingPictures)
        if (name == request.file) return kPopupNoPicture;
    if (request.displayMs == -1 || results.empty()) return kPopupDismissed;
    const int result = results.front();
    results.pop_front();
    return result;
  }

  std::vector<PopupRequest> requests;
  std::deque<int> results;
  std::vector<std::string> missingPictures;
};

}  // namespace folvane
