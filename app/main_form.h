// The main window: holds the publication, the current page and the back buffer the page is drawn
// into, sizes itself from the publication settings, runs the one-second timer and shuts down in
// order.
#pragma once

#include <QAbstractScrollArea>
#include <QCursor>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/publication.h"
#include "platform/clock.h"

namespace folvane {

class TMainForm;
class PageRenderer;
class Canvas;
class TFolvaneEdit;
class TFolvaneScrollBar;

// Where the page surface lies and the scroll bars that move it when the page is larger than the
// window. Its viewport shows the back buffer with the window background around it.
class WorkArea : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit WorkArea(TMainForm* form);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  // The viewport's mouse events (viewport coordinates).
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TMainForm* form_;
};

struct ScreenSize {
  int width = 1024, height = 768;
};

class TMainForm : public QWidget {
  Q_OBJECT
 public:
  TMainForm(int runMode, const std::string& programPath, std::vector<std::string> switches,
            ScreenSize screen);
  ~TMainForm() override;

  // Everything the window needs before it is shown; false when start-up failed (the message has
  // been shown and the window must not be shown).
  bool FormCreate();
  void SizeWindow(int width, int height);
  void NoteInput();
  bool FormCloseQuery();
  void FormClose();
  void TimerTimer();
  // Closes the window without asking for the exit password (the automation's end of run).
  void EndRun();

  // The work area point where page coordinate (0, 0) lies (the window's scroll offsets included).
  QPoint PageOrigin() const;
  // Shows the page: it becomes the current page and is drawn into the back buffer.
  void ShowPage(Page_Rec* page);
  // Draws the current page into the back buffer again (background and every object) and shows it.
  void RepaintPage();
  // Shows the current page with its transition effect; false when there was none to run.
  bool RunPageTransition(const Page_Rec& page);
  // The renderer, pointed at the current page and the back buffer.
  void PrepareRenderer();
  // Shows the start page if the first paint is still pending.
  void ShowFirstPage();
  // Marks a rectangle of the back buffer (page coordinates) for display.
  void UpdateScreen(const QRect& pageRect);
  void UpdateScreen();
  // The key hook: returns true when the key was consumed.
  bool HandleKey(int qtKey, Qt::KeyboardModifiers modifiers);

  // Object interaction (interaction_*.cpp).
  // The object under a work-area point (the last hit, the page's objects over the master's).
  Object_Rec* HitTest(int x, int y) const;
  void OnMouseDown(Qt::MouseButton button, QPoint workPoint);
  void OnMouseMove(QPoint workPoint);
  void OnMouseUp(Qt::MouseButton button, QPoint workPoint);
  // Moves the keyboard focus; edit: show the edit control over the edit field.
  void SetFocusObject(Object_Rec* object, bool edit);
  void FocusNext(bool forward);
  // A press by the keyboard: the pressed look for 150 ms, then the release's effects.
  void ActivateButton(Object_Rec& object);
  // Deselects the other buttons of a radio group on every page.
  void UncheckGroup(Object_Rec& object, const std::string& varName);
  // A variable changed (name without brackets), or the timer ticked (empty name).
  void OnVariableChanged(const std::string& name);
  // A picture's or text window's scroll bar moved.
  void OnScroll(TFolvaneScrollBar& bar);
  void OnEditChange();
  // Places the edit control over the focused edit field again (after the page surface moved).
  void PlaceEditControl();

  Object_Rec* FocusedObject = nullptr;
  bool Editing = false;          // the edit control is shown over the focused edit field
  TFolvaneEdit* Edit = nullptr;  // the one edit control, a child of the work area's viewport

  // State read across the player.
  int RunMode = 0;
  std::string ProgramPath;
  std::string TempDir;
  std::vector<std::string> Switches;
  ScreenSize Screen;
  bool FirstPaintPending = true;
  bool AutoReturnArmed = true;
  uint32_t LastInputTick = 0;
  bool Closing = false;
  Publication Pub;
  Page_Rec* CurrentPage = nullptr;
  QImage BackBuffer;  // the page, exactly as on screen
  QCursor ApplicationCursor;
  QCursor HotspotCursor;
  QTimer Timer;
  WorkArea* Work = nullptr;
  std::function<void()> OnFirstPageShown;
  QPoint PageSurfacePos;  // the page surface's place in the scrolled area (centring)
  QSize PageSize;
  std::unique_ptr<PageRenderer> Renderer;  // draws the pages into the back buffer

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class PressMode { None, ButtonPress, EditFieldClick };
  enum class CursorKind { Application, Hotspot, IBeam };

  bool LoadPublication();
  bool ApplyKeyRules(int virtualKey, int modifiers);
  bool ScrollFocusedWindow(int virtualKey);
  void GoToPageIndex(int64_t index);
  bool IsOnCurrentPage(const Object_Rec& object) const;
  bool Overlapped(const Object_Rec& object) const;
  // Draws the object again on the back buffer when it is on the current page.
  void Redraw(Object_Rec& object, bool full);
  void DrawFocusMark(Canvas& surface, int originX, int originY, const Object_Rec& object);
  void ToggleFocusMark(const Object_Rec& object);
  void HideEditControl();
  void ShowEditControl(Object_Rec& field);
  // After a release or keyboard press: the bound variable, the radio group and the action.
  void FinishButtonRelease(Object_Rec& object);
  bool OfferClickToScrollBars(Object_Rec& object, QPoint pagePoint);
  void RepeatScrollBar();
  void ShowObjectChange(const Object_Rec& object);
  void SetWorkCursor(CursorKind kind);
  bool OnScrollBar(const Object_Rec& object, QPoint pagePoint) const;
  void ScrollTextWindow(Object_Rec& window, TFolvaneScrollBar& bar);
  void ResetPress();

  Object_Rec* pressedObject_ = nullptr;
  PressMode pressMode_ = PressMode::None;
  uint8_t savedState_ = 0;
  bool pressFullRedraw_ = false;
  TFolvaneScrollBar* trackedBar_ = nullptr;
  Object_Rec* trackedBarOwner_ = nullptr;
  QTimer barRepeat_;
  DateTime previousRefresh_;
  int editChangeDepth_ = 0;  // OnEditChange calls on the stack
  bool editTextFromOwnAction_ = false;
  QRect editPlacement_;  // page coordinates
  void SetCursors();
  void FormDestroy();
  bool destroyed_ = false;
  int lastLoadError_ = 0;
  bool forceClose_ = false;
};

// The main window of the running publication (nullptr outside a run).
TMainForm* MainForm();

}  // namespace folvane
