/*
 * Implements the layout command. ParseOptions fills LayoutOptions from the arguments. RunLayout
 * reads SOURCE whole, checks that OUT is neither SOURCE nor a folder and that OUT's folder exists,
 * then lays the text out with the chosen font. LayoutTextFile writes its result into OUT's folder,
 * and PlaceOutput renames that file over OUT, so OUT is touched only after a successful layout.
 * Usage errors exit with 2, other failures with 1, and success with 0.
 */
#include "tools/layout_tool.h"

#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/canvas.h"
#include "store/file_utils.h"
#include "store/io_errors.h"
#include "store/line_reader.h"
#include "store/replace_file.h"
#include "text/layout_text_file.h"
#include "tools/input_file.h"

namespace folvane {

namespace {

constexpr const char* kLayoutUsage =
    R"(usage: folvane layout SOURCE -o OUT [--font FACE] [--size PT] [--style bius]
                      [--width PX | --no-wrap]

Lays out the formatted source text SOURCE (one paragraph per line, codes after '^') as the
player lays out text for a text window, and writes the laid-out file OUT: one display line
per line, each opened by its height and ascent, all of one length. Pack OUT with the
publication and name it in the text window's FileName=.

  --font FACE    the text window's font (default Arial)
  --size PT      its size in points (default 10)
  --style bius   any of b bold, i italic, u underline, s strike-out (default none)
  --width PX     wrap lines at PX pixels: the window's inner width (default 200)
  --no-wrap      one line per paragraph

Prints the numbers the text window's keys take: YRange= (the line count), MaxLineHeight=
(the tallest line) and XRange= (the widest line; the wrap width when wrapping). OUT is
written whole or not at all; SOURCE is never written over.
)";

// The defaults match the usage text: Arial, 10 points, no style, 200-pixel wrap.
struct LayoutOptions {
  std::string source, output, face = "Arial";
  int size = 10, style = 0, width = 200;
  bool wrap = true;
};

int LayoutError(const std::string& message) {
  std::fprintf(stderr, "folvane layout: %s\n", message.c_str());
  return 1;
}

// Accepts only a whole decimal number within low..high. The errno check catches overflow past
// long, and value is left unchanged on any failure.
bool ParseNumber(const std::string& text, int low, int high, int& value) {
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

// The options, or a message saying what is wrong with them.
std::string ParseOptions(const std::vector<std::string>& args, LayoutOptions& options) {
  bool widthGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // An option that takes a value consumes the next argument whatever it is, so "-o --font" makes
    // "--font" the output.
    if (arg == "-o" || arg == "--font" || arg == "--size" || arg == "--style" || arg == "--width") {
      if (!hasValue) return arg + " needs a value";
      const std::string& value = args[++i];
      if (arg == "-o") {
        options.output = value;
      } else if (arg == "--font") {
        if (value.empty()) return "--font needs a face name";
        options.face = value;
      } else if (arg == "--size") {
        if (!ParseNumber(value, 1, 1500, options.size)) return "--size takes points from 1 to 1500";
      } else if (arg == "--style") {
        // Each --style resets the bits, so only the last one counts; b, i, u and s give 1, 2, 4
        // and 8, and "bu" is 5.
        options.style = 0;
        for (char c : value) {
          const char* letters = "bius";
          const char* at = std::strchr(letters, c);
          // strchr would find the terminator of "bius" for a '\0' character, hence the explicit
          // check.
          if (c == '\0' || !at) return "--style takes the letters b, i, u and s";
          options.style |= 1 << (at - letters);
        }
      } else {
        if (!ParseNumber(value, 1, 1 << 20, options.width))
          return "--width takes pixels from 1 to 1048576";
        widthGiven = true;
      }
    } else if (arg == "--no-wrap") {
      options.wrap = false;
    } else if (!arg.empty() && arg[0] == '-') {
      return "unknown option " + arg;
    } else if (options.source.empty()) {
      options.source = arg;
    } else {
      return "more than one SOURCE";
    }
  }
  // These checks run after the loop, so the options may come in any order.
  if (widthGiven && !options.wrap) return "--width and --no-wrap exclude each other";
  if (options.source.empty() || options.output.empty()) return "SOURCE and -o OUT are needed";
  return {};
}

// Moves the finished file over OUT, or makes OUT empty when there are no lines; what went wrong,
// "" when nothing did.
std::string PlaceOutput(const std::string& made, const std::string& output) {
  if (made.empty()) {
    const int code = ReplaceFileContents(output, "");
    return code == 0 ? std::string() : IoErrorText(code);
  }
  std::error_code ec;
  // When the rename fails, the made file is deleted rather than left beside OUT.
  std::filesystem::rename(made, output, ec);
  if (!ec) return {};
  DeleteFileRetry(made, false);
  return ec.message();
}

}  // namespace

int RunLayout(const std::vector<std::string>& args) {
  // Help is given only when it is the sole argument; among others, -h is reported as an unknown
  // option.
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    std::fputs(kLayoutUsage, stdout);
    return 0;
  }
  LayoutOptions options;
  if (std::string problem = ParseOptions(args, options); !problem.empty()) {
    std::fprintf(stderr, "folvane layout: %s\n%s", problem.c_str(), kLayoutUsage);
    // Usage problems print the usage and return 2; later failures go through LayoutError and
    // return 1.
    return 2;
  }
  std::string text, problem;
  if (!ReadToolInput(options.source, text, problem))
    return LayoutError(options.source + ": " + problem);

  namespace fs = std::filesystem;
  std::error_code ec;
  // equivalent returns false while OUT does not exist yet, so a new OUT passes.
  if (fs::equivalent(options.source, options.output, ec))
    return LayoutError(options.output + ": is SOURCE; the laid-out file goes elsewhere");
  fs::path folder = fs::path(options.output).parent_path();
  // A bare file name has an empty parent, which stands for the current folder.
  if (folder.empty()) folder = ".";
  if (fs::is_directory(options.output, ec)) return LayoutError(options.output + ": a folder");
  if (!fs::is_directory(folder, ec)) return LayoutError(folder.string() + ": no such folder");

  // A 1 x 1 image is enough to back the canvas that carries the chosen font into the layout
  // surface.
  QImage image(1, 1, QImage::Format_RGB32);
  Canvas canvas(image);
  canvas.SetFont(FontSpec::FromPointSize(options.face, options.size, options.style));
  CanvasLayoutSurface surface(canvas);
  Reader_Rec reader;
  // The layout reads from memory: text is the whole source read above.
  OpenMemoryReader(reader, text);
  LayoutRequest request;
  request.wrapWidth = options.width;
  request.wrap = options.wrap;
  request.directory = folder.string();  // beside OUT, so that it is moved over OUT whole
  const LayoutResult result = LayoutTextFile(surface, reader, request);
  if (!result.success)
    return LayoutError(options.output + ": cannot be written in " + folder.string() +
                       ", or the laid-out text would pass 512 MB");
  // PlaceOutput runs only after a successful layout, so a failed layout leaves OUT as it was.
  if (std::string failure = PlaceOutput(result.outputFileName, options.output); !failure.empty())
    return LayoutError(options.output + ": " + failure);
  std::printf("%s: %lld lines, the tallest %lld pixels\n", options.output.c_str(),
              static_cast<long long>(result.lineCount),
              static_cast<long long>(result.maxLineHeight));
  // MaxLineHeight is printed as at least 1: with no lines the output is YRange=0 and
  // MaxLineHeight=1.
  std::printf("YRange=%lld\nMaxLineHeight=%lld\nXRange=%lld\n",
              static_cast<long long>(result.lineCount),
              static_cast<long long>(std::max<int64_t>(1, result.maxLineHeight)),
              static_cast<long long>(result.maxLineWidth));
  return 0;
}

}  // namespace folvane
