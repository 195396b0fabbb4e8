// A floating text window's logic without its window: the text laid out for it, its scroll bars'
// arithmetic, key scrolling, showing a line, and the laid-out file that goes with it.
#include "text/floating_text_view.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "store/archive.h"
#include "text/find_search.h"
#include "text/floating_window_metrics.h"

namespace folvane {
namespace {

namespace fs = std::filesystem;

TEST(FloatingWindowMetrics, KeyAndWrapWidth) {
  struct Case {
    int32_t width;
    bool wrap;
    int32_t key;
    int wrapWidth;
  };
  const Case cases[] = {
      {300, true, 300, 300 - 8 - 16 - 12},
      {300, false, 0, 300 - 8 - 16 - 12},
      {-1, true, 0, 0},
      {0, true, 0, 0},
      {-5, true, 0, 0},
      {20, true, 20, 0},  // narrower than the frame, bar and margins: no room to wrap in
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextWindowKey(c.width, c.wrap), c.key) << c.width;
    EXPECT_EQ(TextWindowWrapWidth(c.width), c.wrapWidth) << c.width;
  }
  TextWindowCommand command;
  command.width = 250;
  command.wrap = true;
  EXPECT_EQ(TextWindowKey(command), 250);
}

class FloatingTextViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/folvane_floating_view_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    laidOut_ = folder_ + "/laid-out";
    fs::create_directory(laidOut_);
    ArchiveWriter writer;
    auto add = [&](const std::string& name, const std::string& text) {
      writer.Add(name, 0, std::vector<uint8_t>(text.begin(), text.end()));
    };
    std::string long_text;
    for (int n = 1; n <= 40; ++n) long_text += "Line " + std::to_string(n) + " of the text.\r\n";
    add("LONG.TXT.V", long_text);
    add("EMPTY.TXT.V", "");
    add("TALL.TXT.V", "small\r\n^F30~tall line\r\nsmall again\r\nlast\r\n");
    ASSERT_EQ(writer.WriteTo(folder_ + "/program"), 0);
    ASSERT_EQ(archive_.Open(folder_ + "/program"), 0);
  }
  void TearDown() override {
    archive_.Close();
    fs::remove_all(folder_);
  }
  FloatingTextSource Source(const std::string& file, int32_t width = -1, bool wrap = false) {
    return {file, width, wrap, FontSpec::FromPointSize("Arial", 9), laidOut_, &archive_};
  }
  size_t FilesLaidOut() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(laidOut_), {}));
  }

  std::string folder_, laidOut_;
  Archive archive_;
};

TEST_F(FloatingTextViewTest, TheLaidOutFileGoesWithTheView) {
  std::string file;
  {
    FloatingTextView view;
    ASSERT_TRUE(view.Open(Source("long.txt")));
    file = view.LaidOutFile();
    EXPECT_EQ(fs::path(file).parent_path(), fs::path(laidOut_));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(view.LineCount(), 40);
    view.Close();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(view.IsOpen());
    ASSERT_TRUE(view.Open(Source("long.txt")));
    file = view.LaidOutFile();
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(FilesLaidOut(), 0u);
}

// A text with no line has nothing to show: it opens no window, as one that cannot be laid out.
TEST_F(FloatingTextViewTest, NoLineOrNoSourceOpensNothing) {
  for (const char* name : {"empty.txt", "missing.txt", ""}) {
    FloatingTextView view;
    EXPECT_FALSE(view.Open(Source(name))) << name;
    EXPECT_FALSE(view.IsOpen());
    view.Resize(100, 100);  // drawn empty, without dividing by a line height of 0
    EXPECT_EQ(view.TopLine(), 0);
  }
  FloatingTextView view;
  FloatingTextSource nowhere = Source("long.txt");
  nowhere.directory.clear();
  EXPECT_FALSE(view.Open(nowhere));
  EXPECT_EQ(FilesLaidOut(), 0u);
}

TEST_F(FloatingTextViewTest, WrappingFollowsTheWidth) {
  FloatingTextView narrow, wide, unwrapped;
  ASSERT_TRUE(narrow.Open(Source("long.txt", 80, true)));
  ASSERT_TRUE(wide.Open(Source("long.txt", 600, true)));
  ASSERT_TRUE(unwrapped.Open(Source("long.txt", 80, false)));
  EXPECT_GT(narrow.LineCount(), 40);
  EXPECT_EQ(wide.LineCount(), 40);
  EXPECT_EQ(unwrapped.LineCount(), 40);
}

TEST_F(FloatingTextViewTest, FittingSizes) {
  FloatingTextView view;
  ASSERT_TRUE(view.Open(Source("long.txt")));
  const int width = static_cast<int>(view.MaxLineWidth()) + 16 + 12;
  const int height = static_cast<int>(40 * view.MaxLineHeight()) + 16;
  struct Case {
    int32_t width, height;
    Size client;
  };
  const Case cases[] = {
      {-1, -1, {width, height}},
      {300, 200, {300 - 8, 200 - 27}},
      {0, -5, {0, 0}},                 // the window service gives such windows their least size
      {100000, 100000, {8192, 8192}},  // the service then limits the window to the screen
  };
  for (const Case& c : cases) {
    const Size client = view.FittingClientSize(c.width, c.height);
    EXPECT_EQ(client.cx, c.client.cx) << c.width;
    EXPECT_EQ(client.cy, c.client.cy) << c.height;
  }
}

TEST_F(FloatingTextViewTest, ScrollBarsFollowTheClientSize) {
  FloatingTextView view;
  ASSERT_TRUE(view.Open(Source("long.txt")));
  const int h = static_cast<int>(view.MaxLineHeight());
  const int w = static_cast<int>(view.MaxLineWidth());
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{200, 5 * h + 3}, Case{w + 40, 60 * h}, Case{1, 1}}) {
    view.Resize(c.width, c.height);
    const int page = std::max(1, c.height / h);
    const TFolvaneScrollBar& v = view.VerticalBar();
    const TFolvaneScrollBar& hb = view.HorizontalBar();
    EXPECT_EQ(view.PaintBox().Width(), std::max(0, c.width - 16)) << c.width;
    EXPECT_EQ(view.PaintBox().Height(), std::max(0, c.height - 16)) << c.height;
    // The furthest position is LineCount - page + 1; the thumb is page of LineCount + 1 long.
    EXPECT_EQ(v.Max() - v.LargeChange(), 41 - page) << c.height;
    EXPECT_EQ(v.LargeChange(), page) << c.height;
    EXPECT_EQ(v.Left(), view.PaintBox().right);
    EXPECT_EQ(v.Height(), view.PaintBox().Height());
    EXPECT_EQ(hb.Max(), w + 12);
    EXPECT_EQ(hb.LargeChange(), std::max(1, view.PaintBox().Width()));
    EXPECT_EQ(hb.Top(), view.PaintBox().bottom);
    EXPECT_EQ(view.SizeGrip().left, view.PaintBox().right);
    EXPECT_EQ(view.Surface().size(), QSize(c.width, c.height));
  }
}

TEST_F(FloatingTextViewTest, KeysScroll) {
  FloatingTextView view;
  ASSERT_TRUE(view.Open(Source("long.txt")));
  const int h = static_cast<int>(view.MaxLineHeight());
  view.Resize(60, 10 * h + 16);
  const int last = 41 - (10 * h + 16) / h;
  struct Step {
    int key;
    int32_t top, left;
  };
  const Step steps[] = {
      {kVkDown, 1, 0}, {kVkDown, 2, 0},  {kVkUp, 1, 0},     {kVkEnd, last, 0}, {kVkDown, last, 0},
      {kVkHome, 0, 0}, {kVkRight, 0, 8}, {kVkRight, 0, 16}, {kVkLeft, 0, 8},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(view.Key(s.key));
    EXPECT_EQ(view.TopLine(), s.top) << s.key;
    EXPECT_EQ(view.HorizontalScroll(), s.left) << s.key;
  }
  // A page is the lines the last drawing showed, at least one.
  const int page = std::max(1, view.LinesShown());
  EXPECT_TRUE(view.Key(kVkPageDown));
  EXPECT_EQ(view.TopLine(), page);
  EXPECT_FALSE(view.Key('A'));
}

// Find shows a match: a line above the top or ending below the paint box becomes the top line
// (as far as the bar goes); the rectangle shown is where the line lies.
TEST_F(FloatingTextViewTest, ShowLineScrollsOnlyWhenTheLineIsNotWhole) {
  FloatingTextView view;
  ASSERT_TRUE(view.Open(Source("long.txt")));
  const int h = static_cast<int>(view.MaxLineHeight());
  view.Resize(200, 10 * h + 16);
  struct Case {
    int32_t line;
    int32_t top;
    int offset;
  };
  const int last = 41 - (10 * h + 16) / h;
  const Case cases[] = {
      {3, 0, 3 * h},                // within the paint box: no scrolling
      {9, 0, 9 * h},                // the last whole line
      {10, 10, 0},                  // would end below: becomes the top line
      {5, 5, 0},                    // above the top
      {39, last, (39 - last) * h},  // the bar ends before the last line can reach the top
  };
  for (const Case& c : cases) {
    const Rect shown = view.ShowLine(c.line, h);
    EXPECT_EQ(view.TopLine(), c.top) << c.line;
    EXPECT_EQ(shown.top, c.offset) << c.line;
    EXPECT_EQ(shown.left, 0);
    EXPECT_EQ(shown.right, view.PaintBox().right);
  }
  EXPECT_TRUE(view.ShowLine(40, h).IsEmpty());
  EXPECT_TRUE(view.ShowLine(-1, h).IsEmpty());
}

TEST_F(FloatingTextViewTest, ShowLineAddsTheHeightsOfTheLinesAbove) {
  FloatingTextView view;
  ASSERT_TRUE(view.Open(Source("tall.txt")));
  view.Resize(300, 400);
  const Rect shown = view.ShowLine(2, 10);
  EXPECT_EQ(view.TopLine(), 0);
  // The tall line is taller than the first.
  EXPECT_GT(shown.top, 2 * 15);
}

}  // namespace
}  // namespace folvane
