// A balloon from its command to its first painted frame (the text measured, the balloon drawn,
// its window made, placed and shown, the first frame painted), beside drawing the balloon's
// picture alone.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "actions/interpreter.h"
#include "actions/page_control.h"
#include "actions/variables.h"
#include "app/popup_window.h"
#include "app/popup_windows.h"
#include "model/publication.h"
#include "platform/qt/qt_timers.h"
#include "platform/qt/qt_waiter.h"
#include "platform/services.h"
#include "text/popup_painting.h"

namespace {

using namespace folvane;
using Clock = std::chrono::steady_clock;

// The same count serves both loops, so each median is taken over 30 timings.
constexpr int kRounds = 30;
const char* const kText = "Click here|to go on";

// Takes the vector by value so sorting leaves the caller's copy alone; with 30 times it returns
// index 15, the upper of the two middle values.
double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Paints the popup's first frame itself, notes the time and dismisses the popup.
class FirstFrame : public QObject {
 public:
  Clock::time_point painted;

 protected:
  // Installed on the application, the filter sees every object's events; anything other than a
  // paint event of a TPopupWindow is passed on by returning false, and returning true keeps the
  // popup's own paint handling from running.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* popup = qobject_cast<TPopupWindow*>(watched);
    if (!popup || event->type() != QEvent::Paint) return false;
    {
      QPainter painter(popup);
      painter.drawImage(0, 0, popup->Picture());
    }
    painted = Clock::now();
    DismissShownPopup();
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets the bench run with no display attached.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QtWaiter waiter;
  QtTimers timers;
  PopupWindows popups;
  popups.Page = [] { return nullptr; };
  popups.Owner = [] { return nullptr; };
  // A fixed pointer position places the balloon in the same spot in every round.
  popups.Pointer = [] { return QPoint(400, 300); };
  ScopedServices services({.Waiter = &waiter, .Timers = &timers, .Popups = &popups});
  StillPages pages;
  VariableStore vars;
  Interpreter interp(pages, vars);
  FirstFrame firstFrame;
  app.installEventFilter(&firstFrame);

  const std::string script = std::string("Balloon \"") + kText + "\"";
  std::vector<double> shown, drawn;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    interp.RunActionScript(script);
    // The round counts only if the filter has painted a frame before RunActionScript returns,
    // since that paint is what sets painted.
    shown.push_back(std::chrono::duration<double, std::micro>(firstFrame.painted - start).count());
  }
  const std::string text = ReplaceBarsWithBreaks(kText);
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    // The style, the measuring and the drawing all fall inside the timed span, so the time of the
    // picture alone covers the same steps as a balloon's picture.
    const BalloonStyle style = PopupBalloonStyle();
    const QImage image =
        BalloonImage(BalloonClientSize(MeasureLabel(text, PopupFont()), style), text, style);
    drawn.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    // A null image stops the bench with exit code 1 instead of reporting a time.
    if (image.isNull()) return 1;
  }
  const double toFrame = Median(shown), picture = Median(drawn);
  std::printf(
      "popup_balloon: \"%s\" from the command to its first painted frame: %.0f us; its picture "
      "drawn alone: %.0f us (%.1fx, median of %d)\n",
      kText, toFrame, picture, picture > 0 ? toFrame / picture : 0.0, kRounds);
  return 0;
}
