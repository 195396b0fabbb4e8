// Moving between pages: the page change with the exit script, showing a page with its transition
// effect and its page script, and the first page of a run.
#include "actions/interpreter.h"
#include "page/object_runtime.h"
#include "page/page_renderer.h"
#include "page/page_view.h"
#include "page/transitions.h"
#include "platform/canvas.h"
#include "platform/services.h"
#include "platform/trace.h"

namespace folvane {

void PageView::GoToPage(Page_Rec* target) {
  if (!target || target == currentPage_ || closing_) return;
  if (currentPage_ && !currentPage_->ExitAction.empty())
    RunActionScript(currentPage_->ExitAction, target);  // the target is shown when it ends
  else
    ShowPage(target);
}

void PageView::ShowPage(Page_Rec* page) {
  if (closing_) return;
  if (page) {
    // The focus leaves with the old page and goes to the new page's first eligible object.
    SetFocusObject(nullptr, false);
    page->ReturnPage = currentPage_;
    ShowNewPage(page);
    FocusNext(true);
    // The automation starts once the start page is on screen, while its script may still run.
    if (OnFirstPageShown) {
      auto started = std::move(OnFirstPageShown);
      OnFirstPageShown = nullptr;
      started();
    }
    if (!page->PageAction.empty()) {
      // The page is on the screen before its script starts.
      screen_.PresentNow(Rect::FromSize(0, 0, surface_.width(), surface_.height()));
      RunActionScript(page->PageAction);
    }
  }
  NoteInput();
}

void PageView::ShowFirstPage() {
  if (!firstPaintPending_) return;
  firstPaintPending_ = false;
  ShowPage(pub_.StartPage);
}

// The page becomes current and is drawn: with its transition effect, or repainted.
void PageView::ShowNewPage(Page_Rec* page) {
  // A press, a scroll-bar drag and the focus of the page being left end with it (a page change
  // has already taken the focus away with its mark; the new page is drawn without one).
  ResetPress();
  if (editing_) CloseEditControl();
  focusedObject_ = nullptr;
  currentPage_ = page;
  TraceEvent("page", {{"name", page->Name}, {"number", page->Number}});
  PageRenderer::ApplyPagePalette(*page, pub_.Settings.ScreenColors);
  if (page->PageEffect == 0 || !RunPageTransition(*page)) RepaintPage();
  NoteInput();
}

bool PageView::RunPageTransition(const Page_Rec& page) {
  if (surface_.isNull()) return false;
  const QImage image = Renderer().RenderPageOffscreen();
  Canvas surface(surface_);
  // Each step is on the screen at once; the waits between steps handle no events.
  ScreenTransitionWaiter waiter(screen_, *TheServices().Waiter);
  const Rect pageRect{0, 0, surface_.width(), surface_.height()};
  if (!RunTransition(surface, pageRect, image, page.EffectSpeed, page.PageEffect, waiter))
    return false;
  PresentAll();
  return true;
}

}  // namespace folvane
