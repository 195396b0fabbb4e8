#include "app/popup_windows.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <optional>

#include "app/main_form.h"
#include "app/popup_window.h"
#include "imaging/picture_cache.h"
#include "page/page_view.h"
#include "page/picture_drawing.h"
#include "page/transitions.h"
#include "platform/services.h"
#include "text/popup_painting.h"
#include "text/popup_placement.h"

namespace folvane {

namespace {

// How long one round of the showing loop waits for an event before it looks at the application
// again (closing, the focus gone).
constexpr int kLoopWaitMs = 100;

TPopupWindow* shownPopup = nullptr;
std::optional<QPoint> replayedPointer;

// The effect's steps shown in the popup window as they are drawn.
class WindowTransitionWaiter : public TransitionWaiter {
 public:
  explicit WindowTransitionWaiter(QWidget& window) : window_(window) {}
  void Present(const Rect& r) override {
    window_.repaint(QRect(r.left, r.top, r.Width(), r.Height()));
  }
  void Wait(int ms) override { TheServices().Waiter->Sleep(ms); }

 private:
  QWidget& window_;
};

// The page surface's place on the screen (empty without a page).
Rect PageOnScreen(PageView* page) {
  if (!page) return {};
  const Point origin = TheServices().Screen->PageToScreen({0, 0});
  const Size size = page->PageAreaSize();
  return Rect::FromSize(origin.x, origin.y, size.cx, size.cy);
}

bool IsLeftOrRight(const QEvent* event) {
  const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
  return button == Qt::LeftButton || button == Qt::RightButton;
}

}  // namespace

// A popup made ready to show: its picture, place and effect.
struct PopupWindows::Popup {
  QString title;
  QImage picture;  // what the window finally shows
  bool stayOnTop = true;
  Point at;        // screen
  int effect = 0;  // the picture is brought in by this transition (1..15)
  int effectSpeed = 0;
};

struct PopupWindows::Showing {
  QPointer<TPopupWindow> window;
  int result = 0;
  bool timed = false;     // a display time runs
  bool captured = false;  // a button was held when it showed: its release is not a click
  // Esc under a display time goes on to the main window's key hook once the popup is gone (the
  // hook may close the window and ask for the exit password).
  std::optional<Qt::KeyboardModifiers> passEscape;
  Showing* outer = nullptr;

  void Set(int value) {
    if (result == 0) result = value;
  }
};

PopupWindows::PopupWindows() {
  Page = []() -> PageView* {
    TMainForm* form = MainForm();
    return form ? &form->View() : nullptr;
  };
  Owner = [] { return static_cast<QWidget*>(MainForm()); };
  PassKey = [](int key, Qt::KeyboardModifiers modifiers) {
    if (TMainForm* form = MainForm()) form->HandleKey(key, modifiers);
  };
  Pointer = [] { return replayedPointer ? *replayedPointer : QCursor::pos(); };
}

PopupWindows::~PopupWindows() {
  if (showing_) qApp->removeEventFilter(this);
}

int PopupWindows::ShowPopup(const PopupRequest& request) {
  const Size screen = TheServices().System->ScreenSize();
  PageView* page = Page ? Page() : nullptr;
  const Rect pageRect = PageOnScreen(page);
  Popup popup;
  switch (request.kind) {
    case PopupKind::Balloon: {
      BalloonStyle style = PopupBalloonStyle();
      const Size client =
          LimitToScreen(BalloonClientSize(MeasureLabel(request.text, PopupFont()), style), screen);
      const QPoint pointer = Pointer ? Pointer() : QPoint();
      const BalloonPlacement placed = PlaceBalloon({pointer.x(), pointer.y()}, client, screen);
      style.stemSide = placed.stemSide;
      style.stemOffset = placed.stemOffset;
      popup = {"Balloon", BalloonImage(client, request.text, style), true, placed.topLeft};
      break;
    }
    case PopupKind::Note: {
      const NoteStyle style = PopupNoteStyle();
      const Size client =
          LimitToScreen(NoteClientSize(MeasureLabel(request.text, PopupFont()), style), screen);
      popup = {"Sticky note", StickyNoteImage(client, request.text, style), true,
               NotePosition(request.x, request.y, client, pageRect, screen)};
      break;
    }
    case PopupKind::Image: {
      const Page_Rec* current = page ? page->CurrentPage() : nullptr;
      const CachedPicture cached = ThePictureCache().GetPicture(
          request.file, current ? &current->Palette.Table() : nullptr, false);
      if (!cached.Found || !cached.Image || cached.Image->IsEmpty()) return kPopupNoPicture;
      const Size client = LimitToScreen({cached.Image->Width(), cached.Image->Height()}, screen);
      QImage picture(client.cx, client.cy, QImage::Format_RGB32);
      picture.fill(Qt::white);
      Canvas canvas(picture);
      DrawPictureImage(canvas, *cached.Image,
                       Rect::FromSize(0, 0, cached.Image->Width(), cached.Image->Height()));
      popup = {"Popup image",
               std::move(picture),
               false,
               ImagePosition(request.x, request.y, client, pageRect),
               TransitionNumber(request.effect),
               request.effectParam};
      break;
    }
  }
  popup.at = KeepOnScreen(popup.at, {popup.picture.width(), popup.picture.height()}, screen);
  if (request.displayMs == -1) {
    LeaveOnPage(page, pageRect, popup);
    return kPopupDismissed;
  }
  return Show(popup, request.displayMs);
}

// The image goes into the page's back buffer where the popup would show (through its effect
// there) and stays until that part of the page is drawn again.
void PopupWindows::LeaveOnPage(PageView* page, const Rect& pageRect, const Popup& popup) {
  if (!page) return;
  const Rect where = Rect::FromSize(popup.at.x - pageRect.left, popup.at.y - pageRect.top,
                                    popup.picture.width(), popup.picture.height());
  QImage* surface = page->PlayerSurface().image();
  if (popup.effect > 0 && surface) {
    Canvas canvas(*surface);
    ScreenTransitionWaiter waiter(*TheServices().Screen, *TheServices().Waiter);
    if (RunTransition(canvas, where, popup.picture, popup.effectSpeed, popup.effect, waiter))
      return;
  }
  page->DrawOverPage(where, popup.picture);
}

int PopupWindows::Show(const Popup& popup, int displayMs) {
  QImage first = popup.picture;
  if (popup.effect > 0) first.fill(Qt::white);  // the effect brings the picture in
  auto* window = new TPopupWindow(Owner ? Owner() : nullptr, popup.title, first, popup.stayOnTop);
  Showing state;
  state.window = window;
  const QPointer<TPopupWindow>& guard = state.window;
  state.outer = showing_;
  state.captured = QGuiApplication::mouseButtons() != Qt::NoButton;
  window->OnClick = [&state] { state.Set(kPopupDismissed); };
  window->OnDismiss = [&state] { state.Set(kPopupOutside); };
  window->move(popup.at.x, popup.at.y);
  // A window system without a window manager activates every window shown: the window active
  // before is active again afterwards.
  QPointer<QWidget> wasActiveWindow = QApplication::activeWindow();
  TPopupWindow* outerShown = shownPopup;
  shownPopup = window;
  window->show();
  if (!showing_) qApp->installEventFilter(this);
  showing_ = &state;
  if (PageView* page = Page ? Page() : nullptr) page->SetAutoReturnArmed(false);

  // Precise: the popup never goes before its time is up.
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&state] { state.Set(kPopupOutside); });
  if (displayMs > 0) {
    timer.start(displayMs);
    state.timed = true;
  }
  if (popup.effect > 0) {
    Canvas canvas(window->Picture());
    WindowTransitionWaiter waiter(*window);
    if (!RunTransition(canvas, {0, 0, first.width(), first.height()}, popup.picture,
                       popup.effectSpeed, popup.effect, waiter))
      window->Picture() = popup.picture;
    window->update();
  }

  const bool wasActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
  while (state.result == 0) {
    TheServices().Waiter->WaitForEvents(kLoopWaitMs);
    const TMainForm* form = MainForm();
    if (!guard || (form && form->Closing) || QCoreApplication::closingDown() ||
        (wasActive && QGuiApplication::applicationState() != Qt::ApplicationActive))
      state.Set(kPopupOutside);
  }

  timer.stop();
  showing_ = state.outer;
  shownPopup = outerShown;
  if (!showing_) {
    qApp->removeEventFilter(this);
    if (PageView* page = Page ? Page() : nullptr) page->SetAutoReturnArmed(true);
  }
  if (guard) {
    guard->hide();
    delete guard.data();
  }
  if (wasActiveWindow && QApplication::activeWindow() != wasActiveWindow)
    wasActiveWindow->activateWindow();
  if (state.passEscape && PassKey) PassKey(Qt::Key_Escape, *state.passEscape);
  return state.result;
}

bool PopupWindows::OnPopup(QObject* watched) const {
  if (!showing_->window) return false;
  if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == showing_->window;
  if (auto* window = qobject_cast<QWindow*>(watched))
    return window == showing_->window->windowHandle();
  return false;
}

// Input meant for other windows never reaches them while a popup shows.
bool PopupWindows::eventFilter(QObject* watched, QEvent* event) {
  if (!showing_) return false;
  switch (event->type()) {
    case QEvent::MouseMove:
      return !OnPopup(watched);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
      if (OnPopup(watched) || !IsLeftOrRight(event)) return false;
      // The popup took over the press that was going on when it showed: its release ends it.
      if (showing_->captured) {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::NonClientAreaMouseButtonPress)
          showing_->captured = false;
        return true;
      }
      showing_->Set(kPopupOutside);
      return true;
    case QEvent::KeyPress: {
      const auto* key = static_cast<const QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Escape:
          showing_->Set(kPopupOutside);
          if (showing_->timed) showing_->passEscape = key->modifiers();
          break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          showing_->Set(kPopupDismissed);
          break;
        case Qt::Key_Pause:
          if (PassKey) PassKey(key->key(), key->modifiers());
          break;
        default:
          showing_->Set(kPopupDismissed);
          break;
      }
      return true;
    }
    default:
      return false;
  }
}

const TPopupWindow* ShownPopup() {
  return shownPopup;
}

void NoteReplayedPointer(QPoint screen) {
  replayedPointer = screen;
}

void DismissShownPopup() {
  if (shownPopup && shownPopup->OnDismiss) shownPopup->OnDismiss();
}

}  // namespace folvane
