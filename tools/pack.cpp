#include "tools/pack.h"

#include <sys/stat.h>
#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "store/ansi_text.h"
#include "store/archive.h"
#include "store/executable_image.h"
#include "store/host_path.h"
#include "store/io_errors.h"
#include "tools/font_face_name.h"

namespace folvane {

namespace fs = std::filesystem;

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

uint32_t Le16(const std::vector<uint8_t>& d, size_t at) {
  return at + 2 <= d.size() ? d[at] | (uint32_t(d[at + 1]) << 8) : 0;
}

// Width and height of a picture (or of the frames of a FLIC animation); 0 x 0 when unknown.
void PictureSize(const std::string& path, const std::string& ext, const std::vector<uint8_t>& d,
                 uint32_t& width, uint32_t& height) {
  width = height = 0;
  if (ext == ".PCX" && d.size() >= 12 && d[0] == 0x0A) {
    int32_t x0 = int32_t(Le16(d, 4)), y0 = int32_t(Le16(d, 6));
    int32_t x1 = int32_t(Le16(d, 8)), y1 = int32_t(Le16(d, 10));
    if (x1 >= x0 && y1 >= y0) width = uint32_t(x1 - x0 + 1), height = uint32_t(y1 - y0 + 1);
    return;
  }
  if ((ext == ".FLI" || ext == ".FLC") && d.size() >= 12) {
    width = Le16(d, 8);
    height = Le16(d, 10);
    return;
  }
  QImageReader reader(QString::fromStdString(path));
  QSize size = reader.size();
  if (size.isValid()) width = uint32_t(size.width()), height = uint32_t(size.height());
}

bool IsPictureExtension(const std::string& ext) {
  static const char* const kExts[] = {".PNG",  ".BMP", ".PCX", ".TIF", ".TIFF", ".JPG",
                                      ".JPEG", ".ICO", ".CUR", ".WMF", ".GIF"};
  return std::find(std::begin(kExts), std::end(kExts), ext) != std::end(kExts);
}

bool OwnImage(std::vector<uint8_t>& image, std::string& error) {
  std::string self;
  std::error_code ec;
  self = fs::read_symlink("/proc/self/exe", ec).string();
  if (ec || !ReadFile(self, image)) {
    error = "cannot read the player's own program file";
    return false;
  }
  // Without any archive the player carries.
  uint64_t size = ExecutableImageSize(self);
  ArchiveLayout layout;
  if (size > 0 && size <= image.size())
    image.resize(static_cast<size_t>(size));
  else if (ValidateArchiveBytes(image.data(), image.size(), layout) == 0)
    image.resize(static_cast<size_t>(layout.ImageSize));
  return true;
}

}  // namespace

unsigned char EntryKindForName(const std::string& name) {
  std::string upper = UpperAnsi(name);
  std::string ext = UpperAnsi(ExtensionPart(upper));
  if (upper == "RUNTIME.PUB") return kKindPublication;
  if (IsPictureExtension(ext)) return kKindPicture;
  static const char* const kMedia[] = {".WAV", ".MID", ".MIDI", ".RMI", ".AVI", ".MPG", ".MPEG",
                                       ".MOV", ".MP3", ".MP4",  ".OGG", ".FLI", ".FLC"};
  if (std::find(std::begin(kMedia), std::end(kMedia), ext) != std::end(kMedia)) return kKindSound;
  if (ext == ".CAR") return kKindCartoon;
  if (ext == ".TTF" || ext == ".OTF") return kKindFont;
  if (ext == ".DLL") return kKindLibrary;
  return kKindText;
}

int RunPack(const std::vector<std::string>& args) {
  std::string dir, out;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "-o" || args[i] == "--output") && i + 1 < args.size()) {
      out = args[++i];
    } else if (dir.empty()) {
      dir = args[i];
    } else {
      std::fprintf(stderr, "folvane pack: unexpected argument '%s'\n", args[i].c_str());
      return 2;
    }
  }
  if (dir.empty() || out.empty()) {
    std::fprintf(stderr, "usage: folvane pack DIR -o OUT\n");
    return 2;
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::fprintf(stderr, "folvane pack: %s is not a directory\n", dir.c_str());
    return 2;
  }
  std::vector<fs::path> files;
  fs::path outAbs = fs::absolute(out, ec);
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    if (fs::equivalent(entry.path(), outAbs, ec)) continue;
    files.push_back(entry.path());
  }
  if (ec) {
    std::fprintf(stderr, "folvane pack: cannot read %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());

  std::vector<uint8_t> image;
  std::string error;
  if (!OwnImage(image, error)) {
    std::fprintf(stderr, "folvane pack: %s\n", error.c_str());
    return 1;
  }
  ArchiveWriter writer(std::move(image));
  bool hasPublication = false;
  uint64_t total = 0;
  for (const fs::path& file : files) {
    std::vector<uint8_t> data;
    std::string path = file.string();
    if (!ReadFile(path, data)) {
      std::fprintf(stderr, "folvane pack: cannot read %s\n", path.c_str());
      return 1;
    }
    total += data.size();
    if (total > 0xFFFF0000ull) {
      std::fprintf(stderr, "folvane pack: the files of %s exceed 4 GB\n", dir.c_str());
      return 1;
    }
    std::string name = UpperAnsi(Utf8ToCp1252(file.filename().string()));
    std::string ext = UpperAnsi(ExtensionPart(name));
    unsigned char kind = EntryKindForName(name);
    uint32_t width = 0, height = 0;
    if (kind == kKindPicture || ext == ".FLI" || ext == ".FLC")
      PictureSize(path, ext, data, width, height);
    if (kind == kKindFont) {
      std::string face = UpperAnsi(FontFaceName(data));
      name = face.empty() ? UpperAnsi(ChangeExtension(name, "")) : face;
    }
    if (name.size() > 255) {
      std::fprintf(stderr, "folvane pack: the name %s is longer than 255 characters\n",
                   path.c_str());
      return 1;
    }
    hasPublication |= name == "RUNTIME.PUB";
    writer.Add(name, kind, data, width, height);
  }
  if (!hasPublication)
    std::fprintf(stderr,
                 "folvane pack: warning: %s has no RUNTIME.PUB; the program will not start\n",
                 dir.c_str());
  int code = writer.WriteTo(out);
  if (code != 0) {
    std::fprintf(stderr, "folvane pack: cannot write %s: %s\n", out.c_str(),
                 IoErrorText(code).c_str());
    return 1;
  }
  chmod(out.c_str(), 0755);
  std::printf("packed %zu files (%llu bytes) into %s\n", files.size(),
              static_cast<unsigned long long>(total), out.c_str());
  return 0;
}

int RunList(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: folvane list FILE\n");
    return 2;
  }
  ArchiveLayout layout;
  int code = ValidateArchive(args[0], layout);
  if (code != 0) {
    std::fprintf(stderr, "folvane list: %s: %s\n", args[0].c_str(),
                 code == kErrInvalidFormat ? "carries no readable publication archive"
                                           : IoErrorText(code).c_str());
    return 1;
  }
  std::printf("%-32s %4s %10s %10s %6s %6s\n", "name", "kind", "offset", "size", "width", "height");
  for (const LibRec& r : layout.Records)
    std::printf("%-32s %4u %10u %10u %6u %6u\n", Cp1252ToUtf8(r.Name).c_str(), unsigned(r.Kind),
                uint32_t(r.Offset), uint32_t(r.Size), uint32_t(r.Width), uint32_t(r.Height));
  return 0;
}

}  // namespace folvane
