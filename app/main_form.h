// The main window: opens the publication, sizes and frames itself from its settings, and hosts
// the page view: it turns the window's mouse and key events into page-view calls and shows the
// view's surface. Closing asks for the exit password and shuts down in order.
#pragma once

#include <QAbstractScrollArea>
#include <QCursor>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "model/publication.h"
#include "platform/services.h"

namespace folvane {

class TMainForm;
class FindController;
class PageView;
class MainWindowScreen;
class QtEditBox;

// Where the page surface lies and the scroll bars that move it when the page is larger than the
// window. Its viewport shows the page view's surface with the window background around it.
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
  bool FormCloseQuery();
  void FormClose();
  // Closes the window without asking for the exit password (the automation's end of run).
  void EndRun();

  // The work area point where page coordinate (0, 0) lies (the window's scroll offsets included).
  QPoint PageOrigin() const;
  // Shows the start page if the first paint is still pending.
  void ShowFirstPage();
  // The key hook: returns true when the key was consumed.
  bool HandleKey(int qtKey, Qt::KeyboardModifiers modifiers);

  // The Find dialog over the publication (the Find command), and its end (CloseWindow).
  void ShowFind(const std::string& scope);
  void CloseFind();

  // The page view: the current page, its surface and everything that happens on it.
  PageView& View() { return *view_; }
  const PageView& View() const { return *view_; }

  // State read across the player.
  int RunMode = 0;
  std::string ProgramPath;
  std::vector<std::string> Switches;
  ScreenSize Screen;
  bool Closing = false;
  Publication Pub;
  QCursor ApplicationCursor;
  QCursor HotspotCursor;
  WorkArea* Work = nullptr;
  QPoint PageSurfacePos;  // the page surface's place in the scrolled area (centring)
  QSize PageSize;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class WorkArea;
  bool LoadPublication();
  void SetCursors();
  void FormDestroy();

  std::unique_ptr<MainWindowScreen> screen_;
  std::unique_ptr<QtEditBox> edit_;
  std::unique_ptr<PageView> view_;
  std::unique_ptr<FindController> find_;
  Services previousServices_;
  bool destroyed_ = false;
  int lastLoadError_ = 0;
  LoadWarnings loadWarnings_;
  bool forceClose_ = false;
};

// The main window of the running publication (nullptr outside a run).
TMainForm* MainForm();

}  // namespace folvane
