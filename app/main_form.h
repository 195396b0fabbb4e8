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

namespace folvane {

class TMainForm;
class PageRenderer;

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
  // Shows the start page if the first paint is still pending.
  void ShowFirstPage();
  // Marks a rectangle of the back buffer (page coordinates) for display.
  void UpdateScreen(const QRect& pageRect);
  void UpdateScreen();
  // The key hook: returns true when the key was consumed.
  bool HandleKey(int qtKey, Qt::KeyboardModifiers modifiers);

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
  bool LoadPublication();
  void SetCursors();
  void FormDestroy();
  bool destroyed_ = false;
  int lastLoadError_ = 0;
  bool forceClose_ = false;
};

// The main window of the running publication (nullptr outside a run).
TMainForm* MainForm();

}  // namespace folvane
