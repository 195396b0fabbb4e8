// The popup service of a run: each popup is a window of its own, made for one command, shown
// over the page without taking the focus and destroyed when dismissed. While it shows, the
// command waits in a loop that handles the application's events, and an application-wide filter
// keeps the input meant for other windows from them: a click elsewhere dismisses the popup
// (result 2) and never reaches the page, Esc gives 2, Enter and any other key 1, as does a click
// on the popup. The automatic return waits meanwhile. A display time ends it with 2; the
// application losing the focus or closing ends it with 2 as well. A note or picture with the
// display time -1 is drawn into the page's back buffer instead and stays until that part of the
// page is drawn again.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <functional>

#include "platform/canvas_types.h"
#include "platform/popups.h"

class QWidget;

namespace folvane {

class PageView;
class TPopupWindow;

class PopupWindows : public QObject, public PopupService {
  Q_OBJECT
 public:
  PopupWindows();
  ~PopupWindows() override;

  int ShowPopup(const PopupRequest& request) override;

  // The page the popups show over (default: the main window's); none: placed from the screen's
  // top-left corner, and -1 popups are not drawn.
  std::function<PageView*()> Page;
  // The owner of the popup windows (default: the main window).
  std::function<QWidget*()> Owner;
  // The key hook of the main window, given the keys a popup passes on (Esc under a display time,
  // Pause).
  std::function<void(int qtKey, Qt::KeyboardModifiers modifiers)> PassKey;
  // The pointer on the screen (default: the replayed pointer in automated runs, else the
  // system's).
  std::function<QPoint()> Pointer;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Popup;
  struct Showing;
  static void LeaveOnPage(PageView* page, const Rect& pageRect, const Popup& popup);
  // The showing loop: returns the result once the popup is dismissed.
  int Show(const Popup& popup, int displayMs);
  bool OnPopup(QObject* watched) const;

  Showing* showing_ = nullptr;
};

// The popup window shown now, or null (screenshots compose it over the page).
const TPopupWindow* ShownPopup();
// Where replayed input last put the pointer (screen coordinates); automated runs have no pointer
// of their own to read.
void NoteReplayedPointer(QPoint screen);
// Ends the popup shown now as an action elsewhere would (result 2): the automation's end of its
// events.
void DismissShownPopup();

}  // namespace folvane
