// The line reader against a plain rendering of its rules, over entries that put line ends, NUL
// bytes and long lines on the edges of the 2,048-byte blocks and of the reader's read-ahead.
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <random>

#include "store/archive.h"
#include "store/io_errors.h"
#include "store/line_reader.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

constexpr size_t kBlock = 2048;
constexpr size_t kBufferLimit = 32768;
constexpr size_t kReadAhead = 64 * 1024;  // the reader's read-ahead, whose edges are tested

// What one ReadNextLine call leaves behind.
struct Step {
  bool Got = false;
  std::string Line;
  int32_t Position = 0;
  int32_t Error = 0;
  bool operator==(const Step&) const = default;
};

void PrintTo(const Step& s, std::ostream* os) {
  *os << (s.Got ? "line of " : "no line, last of ") << s.Line.size() << " bytes \""
      << s.Line.substr(0, 20) << "\" position " << s.Position << " error " << s.Error;
}

// The rules written out plainly over an entry in memory: fill with 2,048-byte blocks while no
// CR LF is buffered and a block still fits under 32,768 bytes, each block cut at its first NUL.
// A block reaching beyond the first `readable` bytes fails with readError.
class ReferenceReader {
 public:
  ReferenceReader(const std::string& entry, size_t readable, int32_t readError)
      : entry_(entry), readable_(readable), readError_(readError) {}

  Step Next() {
    while (buffer_.find("\r\n") == std::string::npos && !atEnd_ &&
           buffer_.size() + kBlock <= kBufferLimit) {
      int32_t result = ReadPart();
      if (result < 0) {
        if (error_ == 0) error_ = result;
        break;
      }
      if (result == 0) {
        atEnd_ = true;
        break;
      }
      std::string block = entry_.substr(static_cast<size_t>(position_), result);
      position_ += result;
      buffer_ += block.substr(0, block.find('\0'));
    }
    if (buffer_.empty()) return {false, line_, position_, error_};
    size_t end = buffer_.find("\r\n");
    line_ = buffer_.substr(0, end);
    buffer_.erase(0, end == std::string::npos ? end : end + 2);
    return {true, line_, position_, error_};
  }

  void Seek(int32_t position) {
    buffer_.clear();
    line_.clear();
    position_ = position;
  }

 private:
  // ReadEntryPart(position, 2048).
  int32_t ReadPart() const {
    if (position_ < 0 || static_cast<size_t>(position_) >= entry_.size()) return 0;
    size_t n = std::min(kBlock, entry_.size() - static_cast<size_t>(position_));
    if (static_cast<size_t>(position_) + n > readable_) return readError_;
    return static_cast<int32_t>(n);
  }

  const std::string& entry_;
  size_t readable_;
  int32_t readError_;
  std::string buffer_;
  std::string line_;
  int32_t position_ = 0;
  bool atEnd_ = false;
  int32_t error_ = 0;
};

// Something done between two reads.
struct Event {
  size_t AfterCall;
  enum { Seek, CloseArchive, TruncateFile } What;
  int32_t Value = 0;  // the position to seek to, or the bytes of the entry left by truncating
};

struct Case {
  const char* Name;
  std::string Entry;
  std::vector<Event> Events = {};
};

// Lines of varying lengths, CR LF ended.
std::string Lines(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    text.append(random() % 40, static_cast<char>('a' + random() % 26));
    text += "\r\n";
  }
  text.resize(size);
  return text;
}

// text with piece written at each offset.
std::string With(std::string text, std::initializer_list<size_t> offsets, std::string_view piece) {
  for (size_t at : offsets) text.replace(at, piece.size(), piece);
  return text;
}

// Letters with CR LF pairs, lone CRs and LFs, and NULs, each so many per thousand bytes; long
// stretches without CR LF appear by chance.
std::string Mixture(size_t size, uint32_t seed, int pairs, int lone, int nuls) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    int roll = static_cast<int>(random() % 1000);
    if (roll < nuls)
      text += '\0';
    else if ((roll -= nuls) < pairs)
      text += "\r\n";
    else if ((roll -= pairs) < lone)
      text += random() % 2 ? '\r' : '\n';
    else
      text += static_cast<char>('a' + roll % 26);
  }
  return text;
}

std::vector<Case> Cases() {
  const std::string lines = Lines(3 * kReadAhead + 777, 1);
  const std::string noLines(3 * kReadAhead + 5, 'L');
  return {
      {"CR at a block end, LF at the next start",
       With(lines, {kBlock - 1, 5 * kBlock - 1, kReadAhead - 1, 2 * kReadAhead - 1}, "\r\n")},
      {"NULs at block and read-ahead edges",
       With(lines,
            {0, kBlock - 1, kBlock, 3 * kBlock - 1, kReadAhead - 1, kReadAhead, 2 * kReadAhead + 1},
            std::string(1, '\0'))},
      {"CR before a NUL meets the LF after its block",
       With(With(lines, {kBlock - 10, kReadAhead - 10}, std::string("\r\0", 2)),
            {kBlock, kReadAhead}, "\n")},
      {"empty lines across the read-ahead",
       [] {
         std::string t;
         for (size_t i = 0; i < kReadAhead; ++i) t += "\r\n";
         return t;
       }()},
      {"one long line in pieces", noLines},
      {"long lines starting off the block edges",
       With(With(noLines, {13, 40000, 70001, 140000}, "\r\n"), {50000, kReadAhead + 3},
            std::string(1, '\0'))},
      {"entry of exactly one block", Lines(kBlock, 2)},
      {"entry of exactly one read-ahead", Lines(kReadAhead, 3)},
      {"entry one byte over a read-ahead", Lines(kReadAhead + 1, 4)},
      {"empty entry", ""},
      {"rare line ends", Mixture(5 * kReadAhead, 5, 1, 1, 0)},
      {"dense line ends and NULs", Mixture(3 * kReadAhead, 6, 100, 50, 2)},
      {"lone CRs and LFs, many NULs", Mixture(3 * kReadAhead, 7, 2, 200, 30)},
      {"seek inside and beyond the read-ahead",
       lines,
       {{3, Event::Seek, 7},
        {8, Event::Seek, static_cast<int32_t>(kReadAhead + 100)},
        {12, Event::Seek, static_cast<int32_t>(kBlock - 1)}}},
      {"seek past the end, then back",
       lines,
       {{2, Event::Seek, static_cast<int32_t>(lines.size() + 9)}, {4, Event::Seek, 0}}},
      {"seek before the start", lines, {{2, Event::Seek, -1}}},
      {"file cut inside a read-ahead",
       lines,
       {{0, Event::TruncateFile, static_cast<int32_t>(kReadAhead + 3 * kBlock + 5)}}},
      {"file cut after the first block",
       lines,
       {{0, Event::TruncateFile, static_cast<int32_t>(kBlock)}}},
      {"archive closed after the first line", lines, {{1, Event::CloseArchive}}},
  };
}

TEST(LineReaderReference, GivesTheLinesPositionsAndErrorsOfThePlainRules) {
  testing::TempDir dir;
  const std::string program = dir / "prog.exe";
  const std::string image = "image";
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    ArchiveWriter writer(testing::Bytes(image));
    writer.Add("TEXT.TXT", kKindText, testing::Bytes(c.Entry));
    ASSERT_EQ(writer.WriteTo(program), 0);
    Archive archive;
    ASSERT_EQ(archive.Open(program), 0);

    size_t readable = c.Entry.size();
    int32_t readError = -kErrDiskRead;
    for (const Event& e : c.Events) {
      if (e.What == Event::TruncateFile) readable = static_cast<size_t>(e.Value);
      if (e.What == Event::CloseArchive) readable = kBlock, readError = kErrNotInArchive;
    }
    ReferenceReader expected(c.Entry, readable, readError);
    Reader_Rec reader;
    ASSERT_TRUE(OpenReader(reader, "TEXT.TXT", false, &archive));

    for (size_t call = 0;; ++call) {
      for (const Event& e : c.Events) {
        if (e.AfterCall != call) continue;
        if (e.What == Event::Seek) {
          SeekReader(reader, e.Value);
          expected.Seek(e.Value);
        } else if (e.What == Event::CloseArchive) {
          archive.Close();
        } else {
          ASSERT_EQ(truncate(program.c_str(), static_cast<off_t>(image.size() + readable)), 0);
        }
      }
      Step want = expected.Next();
      bool got = ReadNextLine(reader);
      ASSERT_EQ((Step{got, reader.Line, reader.Position, reader.Error}), want) << "call " << call;
      if (!got) break;
    }
  }
}

}  // namespace
}  // namespace folvane
