// The page view: the one place page state lives. It holds the current page and its surface (the
// back buffer, exactly as on screen), the renderer and the object runtimes, navigation between
// pages, and the interaction of the page's objects with the mouse and the keyboard (presses,
// focus, keys, scroll bars, text-window scrolling). It has no window of its own: a host window
// turns its events into calls here (page coordinates, virtual keys) and shows the surface through
// the screen it gave; the edit control it shows over edit fields is the host's too.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "actions/page_control.h"
#include "model/publication.h"
#include "page/render_context.h"
#include "platform/animation.h"
#include "platform/clock.h"
#include "platform/edit_box.h"
#include "platform/screen.h"
#include "platform/timers.h"

namespace folvane {

class Canvas;
class PageRenderer;
class TFolvaneScrollBar;

enum class MouseButton { Left, Other };

class PageView : public PageControl {
 public:
  // pub, screen and edit must outlive the view.
  PageView(Publication& pub, ScreenService& screen, EditBox& edit);
  ~PageView() override;
  PageView(const PageView&) = delete;
  PageView& operator=(const PageView&) = delete;

  // --- PageControl: what scripts reach (page/navigation.cpp) ----------------------------------
  Publication& Pub() override { return pub_; }
  Page_Rec* CurrentPage() override { return currentPage_; }
  const Page_Rec* CurrentPage() const { return currentPage_; }
  void GoToPage(Page_Rec* target) override;
  void ShowPage(Page_Rec* page) override;
  Size PageAreaSize() override { return {surface_.width(), surface_.height()}; }
  void NoteInput() override;
  void RequestClose() override;
  void DrawOverPage(const Rect& where, const QImage& picture) override;
  void RepaintArea(const Rect& where) override;

  // --- The run --------------------------------------------------------------------------------
  // A new surface of this size (black), the object states and variables of a starting
  // publication, and the one-second timer started.
  void Start(Size pageSize);
  // Shows the start page (through the page change, so that its script runs) when the first paint
  // is still pending.
  void ShowFirstPage();
  bool FirstPaintPending() const { return firstPaintPending_; }
  // The window is closing: timers stop, nothing is drawn or pressed any more.
  void Close();
  bool Closing() const { return closing_; }
  // Called when the start page is on the screen, before its script runs (automation starts).
  std::function<void()> OnFirstPageShown;
  // Asked to close the window, as its close box would (Escape, the Exit command).
  std::function<void()> OnCloseRequest;
  // Escape closes the window even when the publication does not allow it (screen-saver runs).
  void SetEscapeAlwaysCloses(bool on) { escapeAlwaysCloses_ = on; }
  // The automatic return is held while a popup waits for the reader, and armed again after it.
  void SetAutoReturnArmed(bool armed) { autoReturnArmed_ = armed; }

  // --- The surface ----------------------------------------------------------------------------
  const QImage& Surface() const { return surface_; }
  // The surface as the animation players draw on it: the back buffer and its showing. Valid while
  // this view lives.
  AnimationSurface PlayerSurface();
  // The renderer, pointed at the current page and the surface.
  PageRenderer& Renderer();
  // How text windows draw their formatted text and find its anchors (none: frame, fill and bars
  // only, and no anchor).
  void SetFormattedText(FormattedTextHooks hooks);
  // Draws the current page into the surface again (background and every object) and shows it.
  void RepaintPage();

  // --- Input (page coordinates; page/page_view_mouse.cpp, page_view_keys.cpp) ------------------
  void MouseDown(MouseButton button, Point page);
  void MouseMove(Point page);
  void MouseUp(MouseButton button, Point page);
  // The key rules; modifiers as kModShift | kModAlt | kModCtrl. True when the key was consumed.
  bool KeyDown(int virtualKey, int modifiers);
  // The object under a page point (the page's objects over the master's), or nullptr.
  Object_Rec* HitTest(Point page) const;

  // --- Focus (page/page_view_focus.cpp) -------------------------------------------------------
  // Moves the keyboard focus; edit: show the edit control over an edit field.
  void SetFocusObject(Object_Rec* object, bool edit);
  void FocusNext(bool forward);
  Object_Rec* FocusedObject() const { return focusedObject_; }
  bool Editing() const { return editing_; }
  // A press by the keyboard: the pressed look for 150 ms, then the release's effects.
  void ActivateButton(Object_Rec& object);

  // --- Text windows and flashes (page/page_view_text_windows.cpp) ----------------------------
  // The text area of a text window (page coordinates): inside the frame, without the bars.
  Rect TextWindowArea(const Object_Rec& window);
  // The line at the top of a text window (0 without a vertical bar).
  int32_t TextWindowTopLine(const Object_Rec& window) const;
  // Scrolls a text window so that line is at its top and draws it; false without a vertical bar.
  bool ScrollTextWindowTo(Object_Rec& window, int32_t line);
  // Inverts a rectangle of the page 8 times, 50 ms apart, handling events while it waits (an
  // even count leaves the page as it was). A flash asked for while one runs is ignored.
  void Flash(const Rect& pageRect);

  // --- Objects following variables, the clock and scroll bars (page/page_view_updates.cpp) ----
  // A variable changed (name without brackets), or the timer ticked (empty name).
  void OnVariableChanged(const std::string& name);
  // The one-second timer: texts showing the time, and the automatic return.
  void TimerTick();

 private:
  enum class PressMode { None, ButtonPress, EditFieldClick };

  bool RunPageTransition(const Page_Rec& page);
  void ShowNewPage(Page_Rec* page);
  void Present(const Rect& pageRect);
  void PresentAll();
  bool IsOnCurrentPage(const Object_Rec& object) const;
  bool Overlapped(const Object_Rec& object) const;
  // Draws the object again on the surface when it is on the current page.
  void Redraw(Object_Rec& object, bool full);
  void ShowObjectChange(const Object_Rec& object);
  void DrawFocusMark(Canvas& surface, int originX, int originY, const Object_Rec& object);
  void ToggleFocusMark(const Object_Rec& object);
  void OpenEditControl(Object_Rec& field);
  void CloseEditControl();
  void OnEditChange();
  // After a release or keyboard press: the bound variable, the radio group and the action.
  void FinishButtonRelease(Object_Rec& object);
  void UncheckGroup(Object_Rec& object, const std::string& varName);
  bool OfferClickToScrollBars(Object_Rec& object, Point page);
  bool OnScrollBar(const Object_Rec& object, Point page) const;
  void RepeatScrollBar();
  void OnScroll(TFolvaneScrollBar& bar);
  // Text windows (page/page_view_text_windows.cpp).
  const HyperLink_Rec* HyperLinkAt(const Object_Rec& window, Point page);
  void ClickTextWindowLink(Object_Rec& window, Point page);
  void ScrollTextWindow(Object_Rec& window, TFolvaneScrollBar& bar);
  bool ScrollFocusedWindow(int virtualKey);
  void ResetPress();

  Publication& pub_;
  ScreenService& screen_;
  EditBox& edit_;
  QImage surface_;
  std::unique_ptr<PageRenderer> renderer_;
  FormattedTextHooks formattedText_;
  bool flashing_ = false;
  Page_Rec* currentPage_ = nullptr;
  bool firstPaintPending_ = true;
  bool closing_ = false;
  bool escapeAlwaysCloses_ = false;
  bool autoReturnArmed_ = true;
  uint32_t lastInputTick_ = 0;
  std::unique_ptr<Timer> timer_;      // the one-second timer
  std::unique_ptr<Timer> barRepeat_;  // repeats a held scroll-bar arrow or track
  DateTime previousRefresh_;

  Object_Rec* focusedObject_ = nullptr;
  bool editing_ = false;     // the edit control is shown over the focused edit field
  int editChangeDepth_ = 0;  // OnEditChange calls on the stack
  bool editTextFromOwnAction_ = false;

  Object_Rec* pressedObject_ = nullptr;
  PressMode pressMode_ = PressMode::None;
  uint8_t savedState_ = 0;
  bool pressFullRedraw_ = false;
  TFolvaneScrollBar* trackedBar_ = nullptr;
  Object_Rec* trackedBarOwner_ = nullptr;
};

}  // namespace folvane
