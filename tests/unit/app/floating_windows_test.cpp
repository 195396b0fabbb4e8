// The floating windows of a run: opened, raised, placed, found, closed by the commands and by the
// reader, the trace they write and the laid-out files they leave behind (none).
#include "app/floating_windows.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/floating_window_form.h"
#include "imaging/picture_cache.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "store/archive.h"

namespace folvane {
namespace {

namespace fs = std::filesystem;

// Encodes a solid red picture as BMP bytes in memory through Qt, so the archive holds a real,
// decodable picture.
std::vector<uint8_t> BmpBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Each test gets a fresh temporary folder holding an archive with a 30-line help text, an empty
// text and a 40 x 30 picture. The picture cache and the windows read from that archive, a trace
// file is open, and null services stand in for the platform.
class FloatingWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array, not a string
    // literal.
    char pattern[] = "/tmp/folvane_floating_windows_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    laidOut_ = folder_ + "/laid-out";
    fs::create_directory(laidOut_);
    ArchiveWriter writer;
    auto add = [&](const std::string& name, const std::string& text) {
      writer.Add(name, 0, std::vector<uint8_t>(text.begin(), text.end()));
    };
    std::string text;
    // Thirty CRLF-ended lines; the fitted-height test relies on this count.
    for (int n = 1; n <= 30; ++n) text += "Line " + std::to_string(n) + " of the help.\r\n";
    add("HELP.TXT.V", text);
    add("EMPTY.TXT.V", "");
    // Unlike the text entries, the picture is added with its 40 x 30 size on record. The help
    // text, which has no size, opens no image window.
    writer.Add("PIC.BMP", 0, BmpBytes(40, 30), 40, 30);
    ASSERT_EQ(writer.WriteTo(folder_ + "/program"), 0);
    ASSERT_EQ(archive_.Open(folder_ + "/program"), 0);
    ThePictureCache().Settings().Source = &archive_;
    // No owner widget, so the floating windows are top-level.
    windows_.Owner = [] { return nullptr; };
    // Laid-out files are written into this folder, which is why FilesLaidOut can count what each
    // window leaves behind.
    windows_.Directory = [this] { return laidOut_; };
    windows_.Source = &archive_;
    ASSERT_TRUE(OpenTrace(folder_ + "/trace.jsonl"));
  }
  void TearDown() override {
    // Windows are closed while the trace is still open, because closing writes "close" events. The
    // forms' deferred deletions are flushed before the cache and the archive they draw from go
    // away.
    windows_.CloseAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseTrace();
    ThePictureCache().Clear();
    ThePictureCache().Settings().Source = nullptr;
    archive_.Close();
    fs::remove_all(folder_);
  }
  // Centred (-1, -1) and 200 high. The tests show the key is the width when wrapping and 0 when
  // not.
  TextWindowRequest Text(const std::string& file, int32_t width = 300, bool wrap = true) {
    return {"Help", -1, -1, width, 200, file, wrap};
  }
  // The trace's window events as "action kind file".
  std::vector<std::string> WindowEvents() {
    std::ifstream in(folder_ + "/trace.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
      if (line.find("\"ev\":\"window\"") == std::string::npos) continue;
      auto field = [&](const std::string& key) {
        // The value starts key.size() + 4 characters after the match: two quotes, the colon and
        // the opening quote. For "action":"open" this yields open.
        const size_t at = line.find("\"" + key + "\":\"") + key.size() + 4;
        return line.substr(at, line.find('"', at) - at);
      };
      events.push_back(field("action") + " " + field("kind") + " " + field("file"));
    }
    return events;
  }
  size_t FilesLaidOut() const {
    // Counts the directory entries, which are the files still laid out.
    return static_cast<size_t>(std::distance(fs::directory_iterator(laidOut_), {}));
  }

  std::string folder_, laidOut_;
  Archive archive_;
  NullScreen screen_;
  NullSystem system_;
  NullUiService ui_;
  NullWaiter waiter_;
  // Members are built in declaration order, so the null services exist before ScopedServices
  // installs them. windows_ comes after and is destroyed first, while the services are still in
  // place.
  ScopedServices services_{
      {.Ui = &ui_, .Screen = &screen_, .Waiter = &waiter_, .System = &system_}};
  FloatingWindows windows_;
};

// File names match regardless of case and directory. A repeat of the same name and key raises the
// existing window instead of opening another. The trace shows three opens, so raising writes no
// event, and each open window leaves one laid-out file.
TEST_F(FloatingWindowsTest, TheSameFileAndKeyRaisesTheWindowAnotherKeyOpensOne) {
  windows_.OpenTextWindow(Text("help.txt"));
  windows_.OpenTextWindow(Text("HELP.TXT"));
  ASSERT_EQ(windows_.Windows().size(), 1u);
  EXPECT_EQ(windows_.Windows().front().Key, 300);
  EXPECT_EQ(windows_.Windows().front().FileName, "HELP.TXT");
  windows_.OpenTextWindow(Text("help.txt", 250));
  windows_.OpenTextWindow(Text("help.txt", 250, false));  // key 0
  windows_.OpenTextWindow(Text("help.txt", 400, false));  // key 0 again: raised
  ASSERT_EQ(windows_.Windows().size(), 3u);
  EXPECT_EQ(windows_.Windows().front().Key, 0);  // newest first
  EXPECT_EQ(FilesLaidOut(), 3u);
  // The second window in the list is the one keyed 250. A key of -1 matches any key and returns
  // the newest window.
  EXPECT_EQ(windows_.FindWindow("docs\\Help.txt", 250), &*std::next(windows_.Windows().begin()));
  EXPECT_EQ(windows_.FindWindow("help.txt", -1), &windows_.Windows().front());
  EXPECT_EQ(windows_.FindWindow("help.txt", 123), nullptr);
  EXPECT_EQ(WindowEvents(), (std::vector<std::string>{"open text help.txt", "open text help.txt",
                                                      "open text help.txt"}));
}

// CloseWindowsOf removes every window of a file whatever its key, leaves other files' windows and
// deletes their laid-out files. A close from the window itself is handled the same way, and every
// close is traced.
TEST_F(FloatingWindowsTest, ClosingByNameByAllAndByTheReader) {
  windows_.OpenTextWindow(Text("help.txt"));
  windows_.OpenTextWindow(Text("help.txt", 250));
  windows_.OpenImageWindow("Picture", 10, 10, "pic.bmp");
  ASSERT_EQ(windows_.Windows().size(), 3u);
  windows_.CloseWindowsOf("other.txt");
  EXPECT_EQ(windows_.Windows().size(), 3u);
  windows_.CloseWindowsOf("c:\\pub\\HELP.TXT");  // every key
  ASSERT_EQ(windows_.Windows().size(), 1u);
  EXPECT_EQ(FilesLaidOut(), 0u);
  windows_.CloseAllWindows();
  EXPECT_TRUE(windows_.Windows().empty());

  windows_.OpenTextWindow(Text("help.txt"));
  ASSERT_EQ(windows_.Windows().size(), 1u);
  // close() is what the reader's close button does; the list entry and its laid-out file go at
  // once.
  windows_.Windows().front().Window->close();  // the reader's close button
  EXPECT_TRUE(windows_.Windows().empty());
  EXPECT_EQ(FilesLaidOut(), 0u);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(WindowEvents(), (std::vector<std::string>{
                                "open text help.txt", "open text help.txt", "open image pic.bmp",
                                "close text help.txt", "close text help.txt", "close image pic.bmp",
                                "open text help.txt", "close text help.txt"}));
}

// Each request fails: a missing file, an empty file, an empty name, a missing picture, and an
// entry without a picture size. None leaves a window, a trace line, a dialog or a file.
TEST_F(FloatingWindowsTest, WhatCannotBeShownOpensNothingAndSaysNothing) {
  windows_.OpenTextWindow(Text("missing.txt"));
  windows_.OpenTextWindow(Text("empty.txt"));
  windows_.OpenTextWindow(Text(""));
  windows_.OpenImageWindow("Picture", -1, -1, "missing.bmp");
  windows_.OpenImageWindow("Picture", -1, -1, "help.txt.v");  // no picture size on record
  EXPECT_TRUE(windows_.Windows().empty());
  EXPECT_TRUE(WindowEvents().empty());
  EXPECT_TRUE(ui_.dialogs.empty());
  EXPECT_EQ(FilesLaidOut(), 0u);
}

TEST_F(FloatingWindowsTest, PlacesAndSizesWithinTheScreen) {
  struct Case {
    int32_t x, y, width, height;
    QPoint position;  // of the frame
    QSize client;
  };
  // 1024 x 768 screen; the frame adds 8 x 27.
  const Case cases[] = {
      {-1, -1, 300, 200, {(1024 - 300) / 2, (768 - 200) / 2}, {292, 173}},
      {15, 25, 300, 200, {15, 25}, {292, 173}},
      {-1, 40, 100000, 100000, {0, 40}, {1024 - 8, 768 - 27}},
      {5, -1, 0, -5, {5, (768 - 59) / 2}, {32, 32}},  // the least: room for both bars' arrows
  };
  for (const Case& c : cases) {
    // The one-window check holds because each case ends with CloseAllWindows.
    windows_.OpenTextWindow({"Help", c.x, c.y, c.width, c.height, "help.txt", false});
    ASSERT_EQ(windows_.Windows().size(), 1u);
    TFloatingWindowForm* form = windows_.Windows().front().Window;
    EXPECT_EQ(form->size(), c.client) << c.width;
    EXPECT_EQ(form->pos(), c.position) << c.width;
    windows_.CloseAllWindows();
  }
}

TEST_F(FloatingWindowsTest, FittingTextAndPictureSizes) {
  // A width and height of -1 ask for a fitted window. It is as wide as the longest line plus the
  // allowances checked below, and as high as the 30 lines plus 16, capped at the screen height
  // less the frame.
  windows_.OpenTextWindow({"Help", -1, -1, -1, -1, "help.txt", false});
  ASSERT_EQ(windows_.Windows().size(), 1u);
  TFloatingWindowForm* form = windows_.Windows().front().Window;
  const FloatingTextView& view = *form->View();
  EXPECT_EQ(form->width(), view.MaxLineWidth() + 16 + 12);
  EXPECT_EQ(form->height(), std::min<int64_t>(30 * view.MaxLineHeight() + 16, 768 - 27));
  // The window's font is the current text font.
  EXPECT_EQ(windows_.TextWindowFont("help.txt", 0), FontSpec::FromPointSize("Arial", 9));
  // There is no text window for help.txt with key 300 in this test, so no font is returned.
  EXPECT_FALSE(windows_.TextWindowFont("help.txt", 300));

  // An image window takes its client size from the picture, and its bottom-right pixel keeps the
  // picture's red.
  windows_.OpenImageWindow("Picture", 0, 0, "pic.bmp");
  TFloatingWindowForm* picture = windows_.Windows().front().Window;
  EXPECT_EQ(picture->Kind(), TFloatingWindowForm::kImageWindow);
  EXPECT_EQ(picture->size(), QSize(40, 30));
  EXPECT_EQ(picture->Picture().pixel(39, 29), QColor(Qt::red).rgb());
}

// Find's match is scrolled to and flashed: eight inversions, the pauses handling events.
TEST_F(FloatingWindowsTest, ShowTextWindowLineFlashes) {
  windows_.OpenTextWindow(Text("help.txt"));
  FloatingTextView& view = *windows_.Windows().front().Window->View();
  const int h = static_cast<int>(view.MaxLineHeight());
  EXPECT_TRUE(windows_.ShowTextWindowLine("help.txt", 300, 25, h));
  EXPECT_GT(view.TopLine(), 0);
  EXPECT_EQ(waiter_.waits, std::vector<int>(7, 50));
  // An even count of inversions leaves the text as drawn.
  const QImage flashed = view.Surface().copy();
  view.Repaint();
  EXPECT_EQ(flashed, view.Surface());
  // It returns false when there is no window for that file and key.
  EXPECT_FALSE(windows_.ShowTextWindowLine("help.txt", 0, 2, h));
  EXPECT_FALSE(windows_.ShowTextWindowLine("other.txt", 300, 2, h));
}

// The window hands the reader's keys, presses and wheel to its view and shows its surface.
TEST_F(FloatingWindowsTest, TheWindowForwardsInputAndShowsTheSurface) {
  windows_.OpenTextWindow(Text("help.txt"));
  TFloatingWindowForm& form = *windows_.Windows().front().Window;
  const FloatingTextView& view = *form.View();
  auto key = [&](int qtKey) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &press);
  };
  auto mouse = [&](QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, form.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &event);
  };
  // Each arrow key moves the top line by one. Later, a single wheel notch down moves it by three,
  // from 2 to 5.
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  EXPECT_EQ(view.TopLine(), 2);
  key(Qt::Key_Up);
  EXPECT_EQ(view.TopLine(), 1);
  // The down arrow at the foot of the vertical bar, above the size grip.
  const QPoint arrow(form.width() - 8, form.height() - 16 - 8);
  mouse(QEvent::MouseButtonPress, arrow);
  mouse(QEvent::MouseButtonRelease, arrow);
  EXPECT_EQ(view.TopLine(), 2);
  QWheelEvent wheel(QPointF(20, 20), form.mapToGlobal(QPointF(20, 20)), QPoint(),
                    QPoint(0, -QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&form, &wheel);
  EXPECT_EQ(view.TopLine(), 5);
  // A press on the size grip or on text without a link changes nothing.
  mouse(QEvent::MouseButtonPress, QPoint(form.width() - 2, form.height() - 2));
  mouse(QEvent::MouseButtonPress, QPoint(20, 20));
  EXPECT_EQ(view.TopLine(), 5);
  // The painted window matches the view's surface pixel for pixel.
  EXPECT_EQ(form.grab().toImage().convertToFormat(QImage::Format_RGB32), view.Surface());
  // A new size lays the bars out again.
  form.resize(200, 150);
  EXPECT_EQ(view.Surface().size(), QSize(200, 150));
  // After the resize, the surface takes the new client size and the vertical bar sits 16 pixels in
  // from the right edge.
  EXPECT_EQ(view.VerticalBar().Left(), 200 - 16);
}

}  // namespace
}  // namespace folvane
