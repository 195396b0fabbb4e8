/*
 * Runs the page view: creating its timers, starting a run, tracking input for the automatic
 * return, and drawing the current page into its back buffer. The constructor makes two timers
 * whose callbacks go to TimerTick and RepeatScrollBar. Start builds a black back buffer, resets
 * the run's state, sets each object's starting state and writes its value into a variable, then
 * starts the one-second timer. Renderer creates the PageRenderer on first use and, on every call,
 * points it again at the master page, the current page and the surface. Drawing goes into
 * surface_, and Present hands each changed rectangle to the screen service.
 */
#include "page/page_view.h"

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "imaging/picture_cache.h"
#include "page/object_runtime.h"
#include "page/page_renderer.h"
#include "platform/services.h"
#include "platform/trace.h"

namespace folvane {

PageView::PageView(Publication& pub, ScreenService& screen, EditBox& edit)
    : pub_(pub), screen_(screen), edit_(edit) {
  timer_ = TheServices().Timers->CreateTimer([this] { TimerTick(); });
  barRepeat_ = TheServices().Timers->CreateTimer([this] { RepeatScrollBar(); });
}

// The edit box outlives the view, so its change callback is cleared here; otherwise a later change
// would call into a destroyed view.
PageView::~PageView() {
  edit_.OnChange = nullptr;
}

void PageView::Start(Size pageSize) {
  surface_ = QImage(pageSize.cx, pageSize.cy, QImage::Format_RGB32);
  surface_.fill(Qt::black);
  currentPage_ = nullptr;
  firstPaintPending_ = true;
  autoReturnArmed_ = true;
  ClearScriptState();
  previousRefresh_ = TheServices().Clock->Now();
  InitObjectStates(pub_,
                   [](const std::string& name, const std::string& value) { SetVar(name, value); });
  // The timer runs every 1000 ms; each tick goes to TimerTick.
  timer_->Start(1000);
}

void PageView::Close() {
  closing_ = true;
  timer_->Stop();
  barRepeat_->Stop();
}

void PageView::RequestClose() {
  if (OnCloseRequest) OnCloseRequest();
}

// The tick is recorded only while the automatic return is on; otherwise lastInputTick_ keeps its
// old value.
void PageView::NoteInput() {
  if (pub_.Settings.AutoReturn) lastInputTick_ = TheServices().Clock->Ticks();
}

// The empty name tells OnVariableChanged that the timer ticked rather than a variable changing.
// ReturnTime is in minutes, so it is multiplied by 60000 to get ticks: with ReturnTime 2 and
// lastInputTick_ 10000, the return action runs once Ticks reaches 130000. The sum is formed in 64
// bits, so it cannot wrap around at 32 bits.
void PageView::TimerTick() {
  OnVariableChanged(std::string());
  const PublicationSettings& s = pub_.Settings;
  if (autoReturnArmed_ && s.AutoReturn && s.ReturnTime > 0 && !s.ReturnAction.empty() &&
      static_cast<int64_t>(TheServices().Clock->Ticks()) >=
          static_cast<int64_t>(s.ReturnTime) * 60000 + static_cast<int64_t>(lastInputTick_)) {
    RunActionScript(s.ReturnAction);
  }
}

// The context's hooks are set only when the renderer is created. The page, size and surface fields
// are set again on every call, so a page change or a new surface takes effect the next time
// Renderer is called.
PageRenderer& PageView::Renderer() {
  if (!renderer_) {
    PageRenderContext context;
    context.UpdateScreen = [this](const Rect& r) { Present(r); };
    context.DrawFocusMark = [this](Canvas& surface, int originX, int originY) {
      if (focusedObject_ && !editing_ && IsOnCurrentPage(*focusedObject_))
        DrawFocusMark(surface, originX, originY, *focusedObject_);
    };
    context.OnObjectScroll = [this](TFolvaneScrollBar& bar) { OnScroll(bar); };
    context.FormattedText = formattedText_;
    renderer_ = std::make_unique<PageRenderer>(std::move(context));
    // The compression setting is copied into the shared picture cache only once, when the renderer
    // is first created.
    ThePictureCache().Settings().CompressImages = pub_.Settings.CompressImages;
  }
  PageRenderContext& context = renderer_->Context();
  context.MasterPage = &pub_.MasterPage;
  context.CurrentPage = currentPage_;
  context.PageWidth = surface_.width();
  context.PageHeight = surface_.height();
  context.Surface = &surface_;
  return *renderer_;
}

// The hooks are kept here so that a renderer created later receives them, and they are also pushed
// into a renderer that already exists.
void PageView::SetFormattedText(FormattedTextHooks hooks) {
  formattedText_ = std::move(hooks);
  if (renderer_) renderer_->Context().FormattedText = formattedText_;
}

void PageView::RepaintPage() {
  PageRenderer& renderer = Renderer();
  if (!surface_.isNull()) {
    Canvas surface(surface_);
    renderer.DrawPageBackground(surface, 0, 0, false, surface_.height(), surface_.width());
    renderer.DrawPage(surface, 0, 0, true);
  }
  PresentAll();
}

// The picture is stretched over the whole of where without going through the renderer. The next
// repaint of that area draws the page over it again.
void PageView::DrawOverPage(const Rect& where, const QImage& picture) {
  if (surface_.isNull() || picture.isNull() || where.Width() <= 0 || where.Height() <= 0) return;
  Canvas surface(surface_);
  surface.StretchBlt(where.left, where.top, where.Width(), where.Height(), &picture, 0, 0,
                     picture.width(), picture.height(), SRCCOPY);
  Present(where);
}

void PageView::RepaintArea(const Rect& where) {
  if (surface_.isNull()) return;
  PageRenderer& renderer = Renderer();
  Canvas surface(surface_);
  // Only the clip limits this repaint; the background and objects are given the full surface size.
  surface.SetClipRect(where);
  renderer.DrawPageBackground(surface, 0, 0, false, surface_.height(), surface_.width());
  renderer.DrawPage(surface, 0, 0, true);
  Present(where);
}

// The surface getter returns nullptr while the view has no surface. Both callbacks capture this
// view.
AnimationSurface PageView::PlayerSurface() {
  return {[this] { return surface_.isNull() ? nullptr : &surface_; },
          [this](const Rect& changed) { Present(changed); }};
}

void PageView::Present(const Rect& pageRect) {
  screen_.Present(pageRect);
}

void PageView::PresentAll() {
  screen_.Present(Rect::FromSize(0, 0, surface_.width(), surface_.height()));
}

}  // namespace folvane
