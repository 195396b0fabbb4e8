// The popups' showing loop: how each popup ends for Enter, Esc, another key, a click on it and a
// click elsewhere (which the other window never receives), its display time, and the time -1
// that shows no window.
#include "app/popup_windows.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "app/automation_driver.h"
#include "imaging/picture_cache.h"
#include "platform/qt/qt_timers.h"
#include "platform/qt/qt_waiter.h"
#include "platform/services.h"
#include "store/archive.h"

namespace folvane {
namespace {

// A window standing for the page: counts the presses that reach it.
class PageStandIn : public QWidget {
 public:
  // Any click that leaks through to the page shows up here; the tests expect it to stay 0.
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Posted, not sent, so the press and release wait in the queue until ShowPopup's event loop
// delivers them. The release carries no pressed buttons.
void PostClick(QWidget* target, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const QPointF global = target->mapToGlobal(QPointF(at));
    QCoreApplication::postEvent(
        target, new QMouseEvent(type, QPointF(at), global, Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
  }
}

// Posts a press and a release so both reach the target through the running loop.
void PostKey(QWidget* target, int key) {
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// Each test gets a temporary archive with a 40 x 30 blue picture. The pointer is pinned at (300,
// 300) and every key the popup passes on is recorded in passed_. The real Qt waiter and timers are
// used so that display times actually elapse.
class PopupWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/folvane_popup_windows_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    ArchiveWriter writer;
    writer.Add("BLUE.BMP", 0, std::vector<uint8_t>(bytes.begin(), bytes.end()), 40, 30);
    ASSERT_EQ(writer.WriteTo(folder_ + "/program"), 0);
    ASSERT_EQ(archive_.Open(folder_ + "/program"), 0);
    ThePictureCache().Settings().Source = &archive_;
    popups_.Page = [] { return nullptr; };
    popups_.Owner = [] { return nullptr; };
    popups_.Pointer = [] { return QPoint(300, 300); };
    popups_.PassKey = [this](int key, Qt::KeyboardModifiers) { passed_.push_back(key); };
    page_.setGeometry(600, 500, 200, 150);
    page_.show();
  }
  void TearDown() override {
    ThePictureCache().Clear();
    ThePictureCache().Settings().Source = nullptr;
    archive_.Close();
    std::filesystem::remove_all(folder_);
  }
  // Shows the popup; input is given once it shows, to the popup window when there is one.
  int Show(const PopupRequest& request, std::function<void(QWidget* popup)> input) {
    // A zero-delay timer fires once ShowPopup's loop is running. It looks for the popup by each
    // title in turn and gives nullptr when none is showing.
    QTimer::singleShot(0, [input] {
      QWidget* popup = nullptr;
      for (const char* title : {"Balloon", "Sticky note", "Popup image"})
        if (!popup) popup = TopLevelWindowTitled(title);
      input(popup);
    });
    // Blocks until the popup ends and returns how it ended.
    return popups_.ShowPopup(request);
  }

  std::string folder_;
  Archive archive_;
  NullScreen screen_;
  NullSystem system_;
  QtWaiter waiter_;
  QtTimers timers_;
  ScopedServices services_{
      {.Screen = &screen_, .Waiter = &waiter_, .System = &system_, .Timers = &timers_}};
  PopupWindows popups_;
  PageStandIn page_;
  std::vector<int> passed_;
};

// Three popup kinds meet six inputs each, 18 runs in all. Enter, any other key and a click on the
// popup end with 1, while Esc and a click elsewhere end with 2. The popup swallows them all: the
// page gets no press and nothing is passed on.
TEST_F(PopupWindowsTest, EachPopupEndsByKeysAndClicks) {
  struct Input {
    const char* name;
    std::function<void(QWidget* popup, QWidget* page)> give;
    int result;
  };
  const Input inputs[] = {
      {"Enter", [](QWidget*, QWidget* page) { PostKey(page, Qt::Key_Return); }, 1},
      {"Esc", [](QWidget*, QWidget* page) { PostKey(page, Qt::Key_Escape); }, 2},
      {"another key", [](QWidget*, QWidget* page) { PostKey(page, Qt::Key_A); }, 1},
      {"a key given to the popup", [](QWidget* popup, QWidget*) { PostKey(popup, Qt::Key_B); }, 1},
      {"a click on the popup",
       [](QWidget* popup, QWidget*) {
         PostClick(popup, {3, 3});
       },
       1},
      {"a click elsewhere",
       [](QWidget*, QWidget* page) {
         PostClick(page, {10, 10});
       },
       2},
  };
  PopupRequest balloon{.kind = PopupKind::Balloon, .text = "Hello\rworld"};
  PopupRequest note{.kind = PopupKind::Note, .text = "Note", .x = 5, .y = 5};
  PopupRequest image{.kind = PopupKind::Image, .file = "blue.bmp", .x = -1, .y = -1};
  for (const PopupRequest* request : {&balloon, &note, &image})
    for (const Input& input : inputs) {
      SCOPED_TRACE(std::to_string(static_cast<int>(request->kind)) + " " + input.name);
      bool shown = false;
      const int result = Show(*request, [&](QWidget* popup) {
        shown = popup != nullptr;
        if (popup) input.give(popup, &page_);
      });
      EXPECT_TRUE(shown);
      EXPECT_EQ(result, input.result);
      // No popup may remain shown after ShowPopup returns.
      EXPECT_EQ(ShownPopup(), nullptr);
    }
  EXPECT_EQ(page_.presses, 0);  // no click meant for the page reached it
  EXPECT_TRUE(passed_.empty());
}

TEST_F(PopupWindowsTest, DisplayTimeEndsItAndEscIsPassedOnUnderIt) {
  PopupRequest note{.kind = PopupKind::Note, .text = "Timed", .displayMs = 30};
  // With no input, the 30 ms display time ends the popup with 2.
  EXPECT_EQ(Show(note, [](QWidget*) {}), 2);
  note.displayMs = 5000;
  // Under a display time, Esc ends the popup with 2 and is also passed on. In the first test, with
  // displayMs left unset, it was not.
  EXPECT_EQ(Show(note, [&](QWidget*) { PostKey(&page_, Qt::Key_Escape); }), 2);
  EXPECT_EQ(passed_, std::vector<int>{Qt::Key_Escape});
  // Pause is passed on and leaves the popup showing.
  note.displayMs = 0;
  // With a display time of 0, Pause is passed on without ending the popup, and the following
  // Return ends it with 1.
  EXPECT_EQ(Show(note,
                 [&](QWidget*) {
                   PostKey(&page_, Qt::Key_Pause);
                   PostKey(&page_, Qt::Key_Return);
                 }),
            1);
  EXPECT_EQ(passed_, (std::vector<int>{Qt::Key_Escape, Qt::Key_Pause}));
}

TEST_F(PopupWindowsTest, TimeMinusOneShowsNoWindowAndAMissingPictureNothing) {
  bool shown = true;
  PopupRequest note{.kind = PopupKind::Note, .text = "Left", .displayMs = -1};
  // A display time of -1 returns 1 at once, without showing a window or running a loop.
  EXPECT_EQ(Show(note, [&](QWidget* popup) { shown = popup != nullptr; }), 1);
  // Runs the queued timer, which would otherwise never fire, so that it can confirm no popup
  // window exists. shown starts true so that a skipped check fails.
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  PopupRequest missing{.kind = PopupKind::Image, .file = "gone.bmp"};
  // A picture missing from the archive returns kPopupNoPicture.
  EXPECT_EQ(popups_.ShowPopup(missing), kPopupNoPicture);
}

}  // namespace
}  // namespace folvane
