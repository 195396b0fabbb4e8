/*
 * Implements the cartoon subcommand, which writes a cartoon file made of a 12-byte header followed
 * by the PNG unchanged. RunCartoon works in order: it parses with ParseArgs and ParseFrames,
 * checks the output path, reads the strip with ReadToolInput, builds the bytes with
 * BuildCartoonFile and writes them through ReplaceFileContents. BuildCartoonFile prints nothing
 * itself; it reports its Problem and Note in the result. Exit codes are 0 on success, 2 for bad
 * arguments, and 1 for any other failure.
 */
#include "tools/cartoon_tool.h"

#include <QImage>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "imaging/qt_image_decoder.h"
#include "store/io_errors.h"
#include "store/replace_file.h"
#include "tools/input_file.h"

namespace folvane {

namespace {

constexpr const char* kCartoonUsage = R"(usage: folvane cartoon STRIP.PNG FRAMES -o OUT.CAR

Makes the cartoon file OUT.CAR, which PlayCartoonFile plays, from the PNG picture STRIP.PNG:
its FRAMES frames drawn side by side, left to right, all of one size. Each frame is the
strip's width divided by FRAMES (pixels left over at the right are never shown) and the
strip's height. The colour of the strip's bottom-left pixel is transparent in every frame:
the page shows through wherever a frame has exactly that colour.

  -o, --output OUT.CAR   the cartoon file to write
  -h, --help             this text

FRAMES is a whole number from 1 to 65535 and at most the strip's width. The PNG is stored
unchanged. OUT.CAR is written as a whole or not at all; STRIP.PNG is never written over.
)";

// Header layout, little-endian: "SN" at 0, the header size at 2 (4 bytes), the PNG's size at 6 (4
// bytes), and the frame count at 10 (2 bytes).
constexpr size_t kHeaderSize = 12;
constexpr long long kMostFrames = 65535;

void PutLe(std::string& bytes, size_t at, uint32_t value, int size) {
  // Lowest byte first: 12 with size 4 gives bytes 0C 00 00 00. Bytes must already be long enough
  // to hold at + size.
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct CartoonRequest {
  std::string strip, frames, output;
};

// The request, or what is wrong with the arguments.
std::string ParseArgs(const std::vector<std::string>& args, CartoonRequest& request) {
  std::vector<std::string> operands;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o" || arg == "--output") {
      if (i + 1 >= args.size()) return arg + " needs a value: the cartoon file to write";
      request.output = args[++i];
    } else if (arg.rfind("--output=", 0) == 0) {
      request.output = arg.substr(9);
    } else if (arg.size() > 1 && arg[0] == '-' &&
               !std::isdigit(static_cast<unsigned char>(arg[1]))) {
      return "unknown option " + arg;
    } else {
      operands.push_back(arg);
    }
  }
  // Operands may sit before, between or after the options.
  if (operands.size() != 2) return "STRIP.PNG and FRAMES are needed, and nothing else";
  if (request.output.empty()) return "the option -o OUT.CAR is missing";
  request.strip = operands[0];
  request.frames = operands[1];
  return {};
}

// The frame count, or -1 when text is no whole number (a huge number reads as more than
// kMostFrames).
long long ParseFrames(const std::string& text) {
  if (text.empty()) return -1;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // Trailing text such as "12a", or no digits at all, leaves end off the string's terminator.
  // Leading spaces and a '+' are accepted by strtoll.
  if (*end != '\0') return -1;
  // When the number is out of range, a negative overflow becomes -1 and a positive one becomes
  // kMostFrames + 1, so both fail the later range check.
  return errno == ERANGE ? (value < 0 ? -1 : kMostFrames + 1) : value;
}

int CartoonError(const std::string& message) {
  std::fprintf(stderr, "folvane cartoon: %s\n", message.c_str());
  return 1;
}

}  // namespace

CartoonBuild BuildCartoonFile(std::string_view png, long long frames) {
  CartoonBuild build;
  // Checked again here because BuildCartoonFile can also be called without RunCartoon.
  if (frames < 1 || frames > kMostFrames) {
    build.Problem = "FRAMES must be a whole number from 1 to 65535";
    return build;
  }
  QImage strip;
  if (png.empty() ||
      !ReadImageWithQt(reinterpret_cast<const uint8_t*>(png.data()), png.size(), "png", strip)) {
    build.Problem =
        "not a PNG picture the player can show (damaged, another format, or larger "
        "than the player's picture limits)";
    return build;
  }
  build.StripWidth = strip.width();
  build.StripHeight = strip.height();
  // The mask keeps the red, green and blue of the bottom-left pixel and drops the alpha byte.
  build.Transparent = strip.pixel(0, strip.height() - 1) & 0xFFFFFFu;
  // The width and height are already recorded, so the caller has them even when this problem is
  // returned.
  if (frames > strip.width()) {
    build.Problem = "the strip is " + std::to_string(strip.width()) +
                    " pixels wide: too narrow for " + std::to_string(frames) +
                    " frames of at least 1 pixel";
    return build;
  }
  // Example: a strip 100 wide with 3 frames gives frames 33 wide and a note that its last 1 pixel
  // is never shown.
  if (const long long unused = strip.width() % frames; unused != 0) {
    build.Note = "the strip's width " + std::to_string(strip.width()) + " is not a multiple of " +
                 std::to_string(frames) + ": its last " + std::to_string(unused) + " pixel" +
                 (unused > 1 ? "s are" : " is") + " never shown";
  }
  build.Bytes.assign(kHeaderSize, '\0');
  build.Bytes[0] = 'S';
  build.Bytes[1] = 'N';
  PutLe(build.Bytes, 2, kHeaderSize, 4);
  PutLe(build.Bytes, 6, static_cast<uint32_t>(png.size()), 4);  // tool inputs: at most 256 MB
  PutLe(build.Bytes, 10, static_cast<uint32_t>(frames), 2);
  build.Bytes.append(png);
  return build;
}

int RunCartoon(const std::vector<std::string>& args) {
  // Help is shown only when it is the sole argument. Alongside other arguments, -h is an unknown
  // option and exits with 2.
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    std::fputs(kCartoonUsage, stdout);
    return 0;
  }
  CartoonRequest request;
  if (std::string problem = ParseArgs(args, request); !problem.empty()) {
    std::fprintf(stderr, "folvane cartoon: %s\n%s", problem.c_str(), kCartoonUsage);
    return 2;
  }
  const long long frames = ParseFrames(request.frames);
  if (frames < 1 || frames > kMostFrames)
    return CartoonError("FRAMES is " + request.frames +
                        ": it must be a whole number from 1 to 65535");

  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overloads do not throw; on an error they return false.
  if (fs::is_directory(request.output, ec))
    return CartoonError(request.output + ": a folder; name the cartoon file to write");
  fs::path folder = fs::path(request.output).parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return CartoonError(folder.string() + ": no such folder");
  // When the output does not exist yet, equivalent returns false and sets ec, so a new file passes
  // this check.
  if (fs::equivalent(request.strip, request.output, ec))
    return CartoonError(request.output + ": is STRIP.PNG; the cartoon file goes elsewhere");

  std::string png, problem;
  if (!ReadToolInput(request.strip, png, problem))
    return CartoonError(request.strip + ": " + problem);
  const CartoonBuild build = BuildCartoonFile(png, frames);
  if (!build.Problem.empty()) return CartoonError(request.strip + ": " + build.Problem);
  if (!build.Note.empty())
    std::fprintf(stderr, "folvane cartoon: warning: %s\n", build.Note.c_str());
  // A nonzero code is an error number, which IoErrorText turns into words.
  if (const int code = ReplaceFileContents(request.output, build.Bytes); code != 0)
    return CartoonError(
        "cannot write " + request.output + ": " + IoErrorText(code) +
        (fs::exists(request.output, ec) ? " (the existing file is unchanged)" : ""));
  // The frame width is the same integer division as in BuildCartoonFile's note, so leftover pixels
  // are not counted.
  std::printf("%s: %lld frames of %d x %d pixels, transparent colour #%06X\n",
              request.output.c_str(), frames, build.StripWidth / static_cast<int>(frames),
              build.StripHeight, static_cast<unsigned>(build.Transparent));
  return 0;
}

}  // namespace folvane
