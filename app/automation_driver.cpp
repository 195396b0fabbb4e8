/*
 * Replays parsed automation events one at a time through the Qt event loop. Start schedules Next,
 * which runs a single event and then reschedules itself with a zero-delay timer, or with the delay
 * of a Wait, so the input an event posts is delivered before the next event runs. Mouse and key
 * events go to the page viewport or the focused widget of the main form, or to the top-level
 * window whose title the last Window event chose (windowTitle_). Other events fill the
 * Automation() queues, save screenshots, write variables or close the form. Once all events are
 * consumed, FinishWhenIdle polls until no script runs and then calls EndRun.
 */
#include "app/automation_driver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <fstream>

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "app/main_form.h"
#include "app/popup_window.h"
#include "app/popup_windows.h"
#include "page/page_view.h"
#include "platform/automation_queues.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// Maps a key name to a Qt key code and sets text to the character the key types. A single
// character uses its upper-cased code: "a" gives Qt::Key_A (65) with text "a", and "7" gives
// Qt::Key_7 with text "7". An unmatched name returns 0.
int QtKeyForName(const std::string& name, QString& text) {
  std::string n = UpperAnsi(name);
  if (n.size() == 1) {
    text = QString(QChar(n[0])).toLower();
    return n[0];  // Qt::Key_A.. and Key_0.. equal their ASCII codes
  }
  struct Named {
    const char* name;
    int key;
    const char* text;
  };
  static const Named kKeys[] = {
      {"ENTER", Qt::Key_Return, "\r"},
      {"ESC", Qt::Key_Escape, "\x1b"},
      {"TAB", Qt::Key_Tab, "\t"},
      {"SPACE", Qt::Key_Space, " "},
      {"BACKSPACE", Qt::Key_Backspace, "\b"},
      {"PGUP", Qt::Key_PageUp, ""},
      {"PGDN", Qt::Key_PageDown, ""},
      {"HOME", Qt::Key_Home, ""},
      {"END", Qt::Key_End, ""},
      {"LEFT", Qt::Key_Left, ""},
      {"RIGHT", Qt::Key_Right, ""},
      {"UP", Qt::Key_Up, ""},
      {"DOWN", Qt::Key_Down, ""},
      {"PAUSE", Qt::Key_Pause, ""},
  };
  for (const Named& k : kKeys)
    if (n == k.name) {
      text = QString::fromLatin1(k.text);
      return k.key;
    }
  // Qt's F-key codes are consecutive, so "F3" gives Key_F1 + 3 - 1 = Key_F3. F keys type no text.
  if (n.size() >= 2 && n[0] == 'F') {
    text.clear();
    return Qt::Key_F1 + std::stoi(n.substr(1)) - 1;
  }
  return 0;
}

}  // namespace

AutomationDriver::AutomationDriver(TMainForm* form, std::vector<AutomationEvent> events)
    : QObject(form), form_(form), events_(std::move(events)) {}

// A second call does nothing. The first event runs from the event loop only after Start has
// returned.
void AutomationDriver::Start() {
  if (started_) return;
  started_ = true;
  QTimer::singleShot(0, this, [this] { Next(); });
}

// Runs at most one event per call. Each path either reschedules Next or falls through to
// FinishWhenIdle, except when the form is closing, which leaves the replay stopped.
void AutomationDriver::Next() {
  while (next_ < events_.size()) {
    if (form_->Closing) return;
    // Input replayed faster than any reader types would otherwise pile script upon nested
    // script: beyond a few levels the next input waits until the scripts unwind.
    const AutomationEvent& peek = events_[next_];
    bool input = peek.kind == AutomationEvent::Click || peek.kind == AutomationEvent::Down ||
                 peek.kind == AutomationEvent::Up || peek.kind == AutomationEvent::Key ||
                 peek.kind == AutomationEvent::Type;
    // next_ is not advanced here, so the same input event is retried 1 ms later until the script
    // depth drops below kMaxNestedInputScripts.
    if (input && ScriptDepth() >= kMaxNestedInputScripts) {
      QTimer::singleShot(1, this, [this] { Next(); });
      return;
    }
    const AutomationEvent& ev = events_[next_++];
    if (ev.kind == AutomationEvent::Wait) {
      // ev.x holds the Wait's milliseconds: "wait 250" resumes 250 ms later. A precise timer keeps
      // the delay close to that value.
      QTimer::singleShot(ev.x, Qt::PreciseTimer, this, [this] { Next(); });
      return;
    }
    Run(ev);
    // Let the event loop deliver what was posted before the next event.
    QTimer::singleShot(0, this, [this] { Next(); });
    return;
  }
  FinishWhenIdle();
}

void AutomationDriver::FinishWhenIdle() {
  if (form_->Closing) return;
  // Polls every 20 ms and calls DismissShownPopup on each poll, until no script is running.
  if (ScriptsRunning()) {
    // No event is left to dismiss a popup: it goes as an action elsewhere would end it.
    DismissShownPopup();
    QTimer::singleShot(20, this, [this] { FinishWhenIdle(); });
    return;
  }
  form_->EndRun();
}

bool AutomationDriver::ChosenWindow(const AutomationEvent& ev, QWidget*& window) const {
  window = nullptr;
  if (windowTitle_.empty()) return true;
  window = TopLevelWindowTitled(windowTitle_);
  if (!window)
    std::fprintf(stderr, "folvane: events line %d: no window titled \"%s\" is shown\n", ev.line,
                 windowTitle_.c_str());
  return window != nullptr;
}

// point: page coordinates for the main window, client coordinates for a chosen window.
void AutomationDriver::PostMouse(int type, QPoint point) {
  // Next has already advanced next_ before calling Run, so next_ - 1 is the event being run.
  // PostMouse is only meaningful when called from Run.
  const AutomationEvent& ev = events_[next_ - 1];
  QWidget* window = nullptr;
  if (!ChosenWindow(ev, window)) return;
  QWidget* target = form_->Work->viewport();
  // PageOrigin converts page coordinates to viewport coordinates. For example, point (10,20) with
  // origin (5,40) becomes (15,60).
  QPointF local = point + form_->PageOrigin();
  if (window) {
    // The child under the point takes it, as a real press would reach it.
    QWidget* child = window->childAt(point);
    target = child ? child : window;
    local = target->mapFrom(window, point);
  }
  QPointF global = target->mapToGlobal(local);
  NoteReplayedPointer(global.toPoint());
  // A move carries no button. A press reports the left button both as the cause and as held. A
  // release reports the left button as the cause, with no buttons held afterwards.
  Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QCoreApplication::postEvent(target, new QMouseEvent(static_cast<QEvent::Type>(type), local,
                                                      global, button, buttons, Qt::NoModifier));
}

void AutomationDriver::PostKey(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
  QWidget* window = nullptr;
  if (!ChosenWindow(events_[next_ - 1], window)) return;
  QWidget* target = nullptr;
  // Falls back from the window's focus widget to the window itself. For the main form, it falls
  // back from the application's focus widget to the active modal widget and then to the form. The
  // release is posted right after the press, so both go to the same target.
  if (window) {
    target = window->focusWidget() ? window->focusWidget() : window;
  } else {
    target = QApplication::focusWidget();
    if (!target) target = QApplication::activeModalWidget();
    if (!target) target = form_;
  }
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

void AutomationDriver::Run(const AutomationEvent& ev) {
  AutomationQueues& q = Automation();
  switch (ev.kind) {
    case AutomationEvent::Wait:
      break;
    case AutomationEvent::Click:
      PostMouse(QEvent::MouseMove, {ev.x, ev.y});
      PostMouse(QEvent::MouseButtonPress, {ev.x, ev.y});
      PostMouse(QEvent::MouseButtonRelease, {ev.x, ev.y});
      break;
    case AutomationEvent::Down:
      PostMouse(QEvent::MouseButtonPress, {ev.x, ev.y});
      break;
    case AutomationEvent::Up:
      PostMouse(QEvent::MouseButtonRelease, {ev.x, ev.y});
      break;
    case AutomationEvent::Move:
      PostMouse(QEvent::MouseMove, {ev.x, ev.y});
      break;
    case AutomationEvent::Key: {
      QString text;
      int key = QtKeyForName(ev.text, text);
      Qt::KeyboardModifiers mods;
      // Shift upper-cases the typed text, while Ctrl or Alt clear it. So "key a shift" posts Key_A
      // with "A", and "key a ctrl" posts Key_A with no text.
      if (ev.shift) mods |= Qt::ShiftModifier, text = text.toUpper();
      if (ev.ctrl) mods |= Qt::ControlModifier, text.clear();
      if (ev.alt) mods |= Qt::AltModifier, text.clear();
      PostKey(key, text, mods);
      break;
    }
    case AutomationEvent::Type:
      // Letters use their upper-case code as the key and carry Shift when they are upper case.
      // "Hi" posts Key_H with Shift and text "H", then Key_I with text "i".
      for (QChar c : QString::fromStdString(ev.text)) {
        int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        PostKey(key, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
      }
      break;
    case AutomationEvent::Answer:
      // Answer, Menu, Password and Print post nothing themselves: they only queue a value in the
      // Automation() queues. A Password without text queues nullopt, and its text is converted
      // from UTF-8 to Windows-1252.
      q.Answers.push_back(ev.x);
      break;
    case AutomationEvent::Menu:
      q.Menus.push_back(ev.x);
      break;
    case AutomationEvent::Password:
      q.Passwords.push_back(ev.hasText ? std::optional<std::string>(Utf8ToCp1252(ev.text))
                                       : std::nullopt);
      break;
    case AutomationEvent::Print:
      q.Prints.push_back(ev.hasText);
      break;
    case AutomationEvent::Screenshot: {
      QWidget* window = nullptr;
      if (!ChosenWindow(ev, window)) break;
      if (window)
        SaveWindowScreenshot(*window, ev.text);
      else
        SaveScreenshot(*form_, ev.text);
      break;
    }
    case AutomationEvent::Window: {
      // As a reader would click into it first: keys then reach it through the focus.
      windowTitle_ = ev.text;
      QWidget* window = windowTitle_.empty() ? form_ : TopLevelWindowTitled(windowTitle_);
      if (window) window->activateWindow();
      break;
    }
    case AutomationEvent::Vars:
      WriteVariables(ev.text);
      break;
    case AutomationEvent::Quit:
      // The close is deferred to the event loop instead of being done inside Run.
      QTimer::singleShot(0, form_, [f = form_] { f->close(); });
      break;
  }
}

// Draws a shown popup over a copy of the page surface. The popup's global top-left minus the page
// origin's global position gives its page position: a popup at (300,200) with the page origin at
// (100,150) lands at (200,50).
bool SaveScreenshot(const TMainForm& form, const std::string& path) {
  QImage surface = form.View().Surface();
  // A popup showing now is seen over the page, as on the screen.
  if (const TPopupWindow* popup = ShownPopup(); popup && !surface.isNull()) {
    const QPoint page = form.Work->viewport()->mapToGlobal(form.PageOrigin());
    QPainter painter(&surface);
    painter.drawImage(popup->geometry().topLeft() - page, popup->Picture());
  }
  if (surface.isNull() || !surface.save(QString::fromStdString(path), "PNG")) {
    std::fprintf(stderr, "folvane: cannot save the screenshot %s\n", path.c_str());
    return false;
  }
  return true;
}

bool SaveWindowScreenshot(QWidget& window, const std::string& path) {
  const QImage image = window.grab().toImage();
  if (image.isNull() || !image.save(QString::fromStdString(path), "PNG")) {
    std::fprintf(stderr, "folvane: cannot save the screenshot %s\n", path.c_str());
    return false;
  }
  return true;
}

QWidget* TopLevelWindowTitled(const std::string& title) {
  const QString wanted = QString::fromStdString(title);
  QWidget* active = QApplication::activeWindow();
  // The active window wins when its title matches. Otherwise the first visible match in
  // topLevelWidgets order is returned.
  if (active && active->isVisible() && active->windowTitle() == wanted) return active;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isWindow() && window->isVisible() && window->windowTitle() == wanted) return window;
  return nullptr;
}

bool WriteVariables(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    std::fprintf(stderr, "folvane: cannot write the variables to %s\n", path.c_str());
    return false;
  }
  // Writes names and values converted from Windows-1252 to UTF-8, one NAME=VALUE per line in
  // Snapshot order. The return value reflects the stream state after all writes.
  for (const VarRec& v : Variables().Snapshot())
    out << Cp1252ToUtf8(v.Name) << '=' << Cp1252ToUtf8(v.Value) << '\n';
  return static_cast<bool>(out);
}

}  // namespace folvane
