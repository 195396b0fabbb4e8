// Effect numbers from names, and the trace line of a run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/trace.h"
#include "transition_test_support.h"

namespace folvane {
namespace {

// TransitionNumber compares case-insensitively against the start of the given name and keeps the
// last table entry that matches; a name shorter than every entry, or with a leading space, gives
// 0.
TEST(TransitionNumber, LastTableNameTheNameBeginsWithWins) {
  struct Case {
    const char* name;
    int number;
  } cases[] = {
      {"wipe right and more", 13},
      {"WIPE RIGHT", 13},
      {"Dissolve", 1},
      {"slide upwards", 4},
      {"Split Vertically", 11},
      {"Wipe", 0},  // shorter than every wipe name
      {"None", 0},
      {"", 0},
      {"unknown", 0},
      {" Wipe Right", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TransitionNumber(c.name), c.number) << c.name;
}

// Index 0 is part of the table, so its name maps back to 0 just as the effects' names do.
TEST(TransitionNumber, EveryTableNameGivesItsNumber) {
  for (int i = 0; i <= kTransitionEffectCount; ++i)
    EXPECT_EQ(TransitionNumber(kTransitionEffectNames[i]), i) << kTransitionEffectNames[i];
}

TEST(TransitionTrace, RunWritesEffectSpeedInEffectAndWaits) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = QDir(dir.path()).filePath("trace.jsonl");
  ASSERT_TRUE(OpenTrace(path.toStdString()));
  QImage screen(7, 5, QImage::Format_RGB32);
  Canvas surface(screen);
  test::RecordingWaiter waiter;
  RunTransition(surface, {0, 0, 7, 5}, test::NewPage(7, 5), 25, 13, waiter);
  CloseTrace();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::string line = file.readAll().toStdString();
  EXPECT_NE(line.find("{\"ev\":\"transition\",\"t\":"), std::string::npos) << line;
  // Speed 25 is traced as 10, the slowest end, and wipe right at that speed shows the 7-wide page
  // in 7 one-pixel strips.
  EXPECT_NE(line.find("\"effect\":13,\"speed\":10,\"steps\":7,\"ms\":"), std::string::npos) << line;
}

}  // namespace
}  // namespace folvane
