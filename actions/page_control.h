// The pages as scripts reach them: the publication, the current page and page changes. The page
// view implements it (page/page_view.h); the interpreter never sees a window.
//
// Every call comes on the user-interface thread, from inside RunActionScript.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas_types.h"

class QImage;

namespace folvane {

class Publication;
struct Page_Rec;

class PageControl {
 public:
  virtual ~PageControl() = default;

  // The running publication (settings, interface texts, pages).
  virtual Publication& Pub() = 0;
  // The page shown now, or nullptr before the first page.
  virtual Page_Rec* CurrentPage() = 0;
  // The page change with the exit script: nothing when target is null or the current page;
  // when the current page has an exit script, RunActionScript(ExitAction, target) and nothing
  // else (the interpreter shows target when that script ends); otherwise ShowPage(target).
  virtual void GoToPage(Page_Rec* target) = 0;
  // Shows the page without an exit script: the page shown before becomes its return page, it
  // becomes current, it is drawn and, when it has a page script, RunActionScript(PageAction) runs
  // once the page is on the screen.
  virtual void ShowPage(Page_Rec* page) = 0;
  // The page area (the publication's page size).
  virtual Size PageAreaSize() = 0;
  // Resets the idle time of the automatic return.
  virtual void NoteInput() = 0;
  // Asks the main window to close, as its close box would (the exit password is asked).
  virtual void RequestClose() = 0;
  // Draws a picture stretched into a rectangle of the page area and shows it (a video frame).
  virtual void DrawOverPage(const Rect& where, const QImage& picture) = 0;
  // Draws the page again inside a rectangle (where a video was) and shows it.
  virtual void RepaintArea(const Rect& where) = 0;
};

// Pages without a window and without page scripts, for tools, fuzzing and benchmarks: page
// changes only make the target current. Tests of page changes use the page view itself.
class StillPages : public PageControl {
 public:
  StillPages();                           // an empty publication of its own
  explicit StillPages(Publication& pub);  // pub must outlive this
  ~StillPages() override;

  Publication& Pub() override { return *pub_; }
  Page_Rec* CurrentPage() override { return current; }
  void GoToPage(Page_Rec* target) override;
  void ShowPage(Page_Rec* page) override;
  Size PageAreaSize() override;
  void NoteInput() override {}
  void RequestClose() override;
  void DrawOverPage(const Rect& where, const QImage& picture) override;
  void RepaintArea(const Rect& where) override { repainted.push_back(where); }

  Page_Rec* current = nullptr;
  std::vector<Rect> drawnOver, repainted;  // where pictures were drawn, where the page was
  int closeRequests = 0;
  std::function<void()> onClose;  // a window closing (ends the running scripts)

 private:
  std::unique_ptr<Publication> ownPub_;
  Publication* pub_;
};

}  // namespace folvane
