/*
 * Builds and inspects publication program files. RunPack checks DIR and OUT and collects the
 * regular files directly in DIR. It takes the running player's program image without any archive
 * it carries, then adds each file to an ArchiveWriter under an upper-case Windows-1252 name, with
 * fonts under their face name. OUT is written only after every entry is added and RUNTIME.PUB has
 * been checked for skipped lines and missing files. RunList opens an existing program file, prints
 * its entry directory and reports the loader's warnings about its RUNTIME.PUB.
 */
#include "tools/pack.h"

#include <sys/stat.h>
#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "model/load_warnings.h"
#include "model/publication.h"
#include "store/ansi_text.h"
#include "store/archive.h"
#include "store/executable_image.h"
#include "store/host_path.h"
#include "store/io_errors.h"
#include "store/program_file_check.h"
#include "tools/entry_names.h"
#include "tools/flic_size.h"
#include "tools/font_face_name.h"
#include "tools/line_ends.h"
#include "tools/publication_references.h"

namespace folvane {

namespace fs = std::filesystem;

namespace {

// Declared ahead so that PictureSize can warn; it is defined below beside PackError.
void PackNote(const std::string& message);

// Reads the whole file with no size limit; an empty file succeeds, and only a failed open or a bad
// stream fails.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Gives 0 when the two bytes lie past the end.
uint32_t Le16(const std::vector<uint8_t>& d, size_t at) {
  return at + 2 <= d.size() ? d[at] | (uint32_t(d[at + 1]) << 8) : 0;
}

// Width and height of a picture (or of the frames of a FLIC animation); 0 x 0 when unknown.
void PictureSize(const std::string& path, const std::string& ext, const std::vector<uint8_t>& d,
                 uint32_t& width, uint32_t& height) {
  width = height = 0;
  // PCX keeps inclusive corners at bytes 4 to 11, so 0,0 to 639,479 gives 640 x 480. Reversed
  // corners give 0 x 0, and a file without the 0x0A mark falls through to Qt.
  if (ext == ".PCX" && d.size() >= 12 && d[0] == 0x0A) {
    int32_t x0 = int32_t(Le16(d, 4)), y0 = int32_t(Le16(d, 6));
    int32_t x1 = int32_t(Le16(d, 8)), y1 = int32_t(Le16(d, 10));
    if (x1 >= x0 && y1 >= y0) width = uint32_t(x1 - x0 + 1), height = uint32_t(y1 - y0 + 1);
    return;
  }
  if (ext == ".FLI" || ext == ".FLC") {
    if (!FlicFrameSize(d, width, height))
      PackNote("warning: " + path +
               " has no FLI/FLC header (128 bytes, AF11 or AF12 at byte 4): stored without a "
               "picture size");
    return;
  }
  // Qt measures the other formats from the file on disk; a size it cannot read leaves 0 x 0.
  QImageReader reader(QString::fromStdString(path));
  QSize size = reader.size();
  if (size.isValid()) width = uint32_t(size.width()), height = uint32_t(size.height());
}

// ext is compared as given, with its dot, so callers pass it in upper case.
bool IsPictureExtension(const std::string& ext) {
  // Flic animations count as pictures: a page may show one's first frame.
  static const char* const kExts[] = {".PNG", ".BMP", ".PCX", ".TIF", ".TIFF", ".JPG", ".JPEG",
                                      ".ICO", ".CUR", ".WMF", ".GIF", ".FLI",  ".FLC"};
  return std::find(std::begin(kExts), std::end(kExts), ext) != std::end(kExts);
}

// Reads the running program through /proc/self/exe and trims it to the executable image. It uses
// the size ExecutableImageSize gives or, failing that, the image size a valid archive records;
// with neither, the whole file is kept.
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
  // A size of 0, or one past the file's end, is not used.
  if (size > 0 && size <= image.size())
    image.resize(static_cast<size_t>(size));
  else if (ValidateArchiveBytes(image.data(), image.size(), layout) == 0)
    image.resize(static_cast<size_t>(layout.ImageSize));
  return true;
}

}  // namespace

// Upper-cases before comparing, so "runtime.pub" and "Logo.png" match too. RUNTIME.PUB is tested
// before the extension lists, and any other extension, or none, is stored as text.
unsigned char EntryKindForName(const std::string& name) {
  std::string upper = UpperAnsi(name);
  std::string ext = UpperAnsi(ExtensionPart(upper));
  if (upper == "RUNTIME.PUB") return kKindPublication;
  if (IsPictureExtension(ext)) return kKindPicture;
  static const char* const kMedia[] = {".WAV",  ".MID", ".MIDI", ".RMI", ".AVI", ".MPG",
                                       ".MPEG", ".MOV", ".MP3",  ".MP4", ".OGG"};
  if (std::find(std::begin(kMedia), std::end(kMedia), ext) != std::end(kMedia)) return kKindSound;
  if (ext == ".CAR") return kKindCartoon;
  if (ext == ".TTF" || ext == ".OTF") return kKindFont;
  if (ext == ".DLL") return kKindLibrary;
  return kKindText;
}

namespace {

constexpr const char* kPackUsage = R"(usage: folvane pack DIR -o OUT

Builds the publication program file OUT: this player followed by an archive of every file
directly in the folder DIR, which must hold the publication file RUNTIME.PUB. Subfolders are
not packed.

  -o, --output OUT   the program file to write
  -h, --help         this text

OUT is written as a whole or not at all, and pack never writes over a file it reads. A
RUNTIME.PUB with Linux line ends (LF) is stored with CR LF. Lines of RUNTIME.PUB that the
player skips, and pictures, sounds, texts and fonts that it names but DIR lacks, are listed as
warnings.
)";

constexpr const char* kListUsage = R"(usage: folvane list FILE

Prints the archive directory of the publication program file FILE (name, kind, offset, size and
picture size of each entry) and warns of the lines of its RUNTIME.PUB that the player skips.
)";

int PackError(const std::string& message) {
  std::fprintf(stderr, "folvane pack: %s\n", message.c_str());
  return 1;
}

void PackNote(const std::string& message) {
  std::fprintf(stderr, "folvane pack: %s\n", message.c_str());
}

struct PackRequest {
  std::string dir, out;
  bool help = false;
};

// 0, or the exit status for a usage error (message printed).
int ParsePackArgs(const std::vector<std::string>& args, PackRequest& request) {
  // A -h anywhere wins once the loop ends, but an error met earlier in the loop still returns 2
  // first.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      request.help = true;
    } else if (arg == "-o" || arg == "--output" || arg.rfind("--output=", 0) == 0) {
      // Only "--output=" has '=' at index 8, so "--output=OUT" takes the text after it, while "-o"
      // and "--output" take the next argument.
      if (arg.size() > 8 && arg[8] == '=') {
        request.out = arg.substr(9);
      } else if (i + 1 < args.size()) {
        request.out = args[++i];
      } else {
        std::fprintf(stderr, "folvane pack: option %s needs a value: the program file to write\n",
                     arg.c_str());
        return 2;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "folvane pack: unknown option %s (see folvane pack --help)\n",
                   arg.c_str());
      return 2;
    } else if (request.dir.empty()) {
      request.dir = arg;
    } else {
      std::fprintf(stderr, "folvane pack: unexpected argument '%s' (see folvane pack --help)\n",
                   arg.c_str());
      return 2;
    }
  }
  if (request.help) return 0;
  if (request.dir.empty() || request.out.empty()) {
    // Without DIR the whole usage goes to stderr; with DIR but no OUT, only the missing option is
    // named.
    std::fprintf(stderr, "%s", request.dir.empty() ? kPackUsage : "");
    if (!request.dir.empty())
      std::fprintf(stderr,
                   "folvane pack: the option -o OUT is missing: name the program file to "
                   "write\n");
    return 2;
  }
  return 0;
}

// The archive's directory holds 32-bit signed offsets: nothing may lie past 2 GB.
constexpr uint64_t kArchiveLimit = 0x7FFFFFFF;

// Each entry is charged 273 bytes of directory, 255 of them for the longest name pack accepts, and
// 4 bytes are added. The test runs once with the listed sizes and again as each file is read.
bool TooLargeForTheArchive(uint64_t image, uint64_t data, size_t entries) {
  return image + data + entries * (1 + 255 + 1 + 16) + 4 > kArchiveLimit;
}

std::string ArchiveLimitMessage(const std::string& dir) {
  return "the files of " + dir +
         " are too large: a program file holds at most 2 GB (2,147,483,647 bytes) with the "
         "player";
}

// Resolves both paths through their links; the file counts as inside when its path relative to the
// folder is neither empty nor begins with "..". If the folder cannot be resolved, the file counts
// as outside.
bool InsideFolder(const fs::path& file, const fs::path& dir) {
  std::error_code ec;
  fs::path target = fs::canonical(file, ec);
  fs::path root = fs::canonical(dir, ec);
  if (ec) return false;
  auto rel = target.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

// A file at OUT counts as an earlier pack output only if it validates as carrying an archive.
bool CarriesArchive(const fs::path& path) {
  ArchiveLayout layout;
  return ValidateArchive(path.string(), layout) == 0;
}

// Prints the reader's warnings on RUNTIME.PUB and names the files it refers to that the folder
// lacks.
void CheckPublication(const std::string& text, const std::set<std::string>& names,
                      const std::set<std::string>& faces, const std::string& dir) {
  Publication publication;
  LoadWarnings warnings;
  LoadOptions options;
  options.Warnings = &warnings;
  int code = LoadPublicationText(text, publication, options);
  for (const std::string& line : warnings.Lines("RUNTIME.PUB")) PackNote("warning: " + line);
  // These are warnings only: a publication without pages is still packed.
  if (code == kErrNoPages)
    PackNote("warning: RUNTIME.PUB has no page (no NewPage= line): the program will not start");
  for (const FileReference& ref : PublicationReferences(publication)) {
    // Fonts are matched by face name against the stored faces or the standard Windows fonts. Other
    // files are matched by their name part alone, so a path in RUNTIME.PUB matches a file of that
    // name in DIR.
    bool present = ref.Kind == ReferenceKind::Font
                       ? faces.count(UpperAnsi(ref.Name)) || IsStandardWindowsFont(ref.Name)
                       : names.count(UpperAnsi(FileNamePart(ref.Name))) > 0;
    if (present) continue;
    std::string message = std::string("warning: RUNTIME.PUB names the ") +
                          ReferenceKindName(ref.Kind) + " \"" + Cp1252ToUtf8(ref.Name) + "\" (" +
                          ref.Where + "), which " + dir + " lacks";
    message += ref.Kind == ReferenceKind::Font
                   ? ": a similar installed font is drawn instead"
                   : ": the program finds it only if it lies beside the program file";
    PackNote(message);
  }
}

}  // namespace

int RunPack(const std::vector<std::string>& args) {
  PackRequest request;
  if (int status = ParsePackArgs(args, request); status != 0) return status;
  if (request.help) {
    std::fputs(kPackUsage, stdout);
    return 0;
  }
  const std::string& dir = request.dir;
  const std::string& out = request.out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec))
    return PackError(dir + (fs::exists(dir, ec) ? " is not a folder" : ": no such folder"));
  if (fs::is_directory(out, ec)) return PackError(out + " is a folder: name the file to write");
  // The equivalence checks need an existing OUT, so they run only when it exists.
  const bool outExists = fs::exists(out, ec);
  if (outExists && fs::equivalent(out, dir, ec))
    return PackError(out + " is the folder being packed");
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, this check is skipped, and OwnImage reports that failure
  // later.
  if (!ec && outExists && fs::equivalent(out, self, ec))
    return PackError(out + " is this player's own program file, which pack reads");

  std::vector<fs::path> files;
  uint64_t inputSize = 0;
  std::vector<std::string> skippedFolders;
  bool hasPublication = false;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::error_code kindError;
    // Subfolders are only named in a note. Anything that is neither a folder nor a regular file,
    // such as a broken link, is passed over in silence.
    if (entry.is_directory(kindError)) {
      skippedFolders.push_back(entry.path().filename().string() + "/");
      continue;
    }
    if (!entry.is_regular_file(kindError)) continue;
    // is_regular_file follows links, so a link to a file gets here; it is packed only when its
    // target lies inside DIR.
    if (entry.is_symlink(kindError) && !InsideFolder(entry.path(), dir)) {
      PackNote("warning: skipped " + entry.path().string() +
               ": a symbolic link to a file outside " + dir);
      continue;
    }
    std::error_code same;
    if (outExists && fs::equivalent(entry.path(), out, same)) {
      // An earlier output of pack in the folder is replaced, not packed; any other file there
      // is the publication's own and must not be overwritten.
      if (!CarriesArchive(entry.path()))
        return PackError("refusing to write " + out + ": it is the file " +
                         entry.path().filename().string() + " of " + dir +
                         ", which is being packed; choose an output outside " + dir +
                         " or another name");
      PackNote("leaving out " + entry.path().string() + ", an earlier output that is replaced");
      continue;
    }
    hasPublication |= UpperAnsi(entry.path().filename().string()) == "RUNTIME.PUB";
    files.push_back(entry.path());
    // These sizes feed the first limit check, made before any file is read.
    inputSize += entry.file_size(kindError);
  }
  if (ec) return PackError("cannot read the folder " + dir + ": " + ec.message());
  if (!hasPublication)
    return PackError(dir + " has no publication file RUNTIME.PUB; a publication needs one");
  // Sorting by path gives the archive a fixed entry order, whatever order the folder lists its
  // files in.
  std::sort(files.begin(), files.end());
  std::sort(skippedFolders.begin(), skippedFolders.end());
  if (!skippedFolders.empty()) {
    std::string list;
    for (const std::string& folder : skippedFolders) list += (list.empty() ? "" : ", ") + folder;
    PackNote("skipped the subfolder" + std::string(skippedFolders.size() > 1 ? "s " : " ") + list +
             " (only the files directly in " + dir + " are packed)");
  }

  std::vector<uint8_t> image;
  std::string error;
  if (!OwnImage(image, error)) return PackError(error);
  if (TooLargeForTheArchive(image.size(), inputSize, files.size()))
    return PackError(ArchiveLimitMessage(dir));
  // The size is kept because the image is moved into the writer.
  const size_t imageSize = image.size();
  ArchiveWriter writer(std::move(image));
  uint64_t total = 0;
  std::string publicationText;
  std::set<std::string> names, faces;
  std::map<std::string, std::string> storedAs;  // entry name -> the file stored under it
  for (const fs::path& file : files) {
    std::vector<uint8_t> data;
    std::string path = file.string();
    if (!ReadFile(path, data)) return PackError("cannot read " + path);
    // Names are stored as upper-case Windows-1252, so "logo.png" and "LOGO.PNG" collide and are
    // refused below.
    std::string name = UpperAnsi(Utf8ToCp1252(file.filename().string()));
    std::string ext = UpperAnsi(ExtensionPart(name));
    unsigned char kind = EntryKindForName(name);
    // Only RUNTIME.PUB is rewritten. publicationText keeps its CR LF text for the check after the
    // loop, and data is replaced only when some line end changed.
    if (kind == kKindPublication) {
      size_t converted = 0;
      publicationText = WithCrLfLineEnds(
          std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), converted);
      if (converted > 0) {
        data.assign(publicationText.begin(), publicationText.end());
        PackNote("RUNTIME.PUB: stored " + std::to_string(converted) + " line end" +
                 (converted > 1 ? "s" : "") +
                 " written as LF alone as CR LF, as the player reads them");
      }
    }
    // total counts the bytes actually stored, after line-end conversion, so the limit is tested
    // again on real sizes.
    total += data.size();
    if (TooLargeForTheArchive(imageSize, total, files.size()))
      return PackError(ArchiveLimitMessage(dir));
    uint32_t width = 0, height = 0;
    if (kind == kKindPicture) PictureSize(path, ext, data, width, height);
    if (kind == kKindFont) {
      // A font is stored under its face name, which the font file gives: it must stay a plain
      // entry name.
      std::string face = UpperAnsi(CleanFaceName(FontFaceName(data)));
      // Without a readable face name, a font is stored under its file name with the extension
      // changed to none.
      name = face.empty() ? UpperAnsi(ChangeExtension(name, "")) : face;
      // faces holds the stored font names, which CheckPublication matches against font references.
      faces.insert(name);
    }
    // The length is checked after fonts are renamed, so it applies to the name actually stored.
    if (name.size() > 255) return PackError("the name " + path + " is longer than 255 characters");
    // storedAs catches two files that map to one entry name, and the message names both source
    // paths.
    if (auto [at, added] = storedAs.emplace(name, path); !added)
      return PackError(at->second + " and " + path + " would both be stored as " +
                       EscapedName(name) +
                       " (names are stored in upper case, fonts under their "
                       "face name); rename one of them");
    names.insert(name);
    writer.Add(name, kind, data, width, height);
  }
  // The check runs before writing, so its warnings appear even when writing OUT fails; they never
  // stop the pack.
  CheckPublication(publicationText, names, faces, dir);

  // Mode 0777 asks for an executable program file; the process umask may narrow it.
  if (int code = writer.WriteTo(out, 0777); code != 0)
    return PackError("cannot write " + out + ": " + IoErrorText(code) +
                     (fs::exists(out) ? " (the existing file is unchanged)" : ""));
  std::printf("packed %zu files (%llu bytes) into %s\n", files.size(),
              static_cast<unsigned long long>(total), out.c_str());
  return 0;
}

int RunList(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    std::fputs(kListUsage, stdout);
    return 0;
  }
  // Anything other than exactly one FILE is a usage error with status 2.
  if (args.size() != 1) {
    std::fputs(kListUsage, stderr);
    return 2;
  }
  const std::string& path = args[0];
  // Any problem ProgramFileProblem names ends the listing with status 1 before the archive is
  // opened.
  if (std::string problem = ProgramFileProblem(path); !problem.empty()) {
    std::fprintf(stderr, "folvane list: %s: %s\n", path.c_str(), problem.c_str());
    return 1;
  }
  Archive archive;
  if (int code = archive.Open(path); code != 0) {
    std::fprintf(stderr, "folvane list: %s: %s\n", path.c_str(), IoErrorText(code).c_str());
    return 1;
  }
  std::printf("%-32s %4s %10s %10s %6s %6s\n", "name", "kind", "offset", "size", "width", "height");
  // Names are escaped so that control bytes and Windows-1252 text print readably; offsets and
  // sizes are printed as 32-bit values.
  for (const LibRec& r : archive.Entries())
    std::printf("%-32s %4u %10u %10u %6u %6u\n", EscapedName(r.Name).c_str(), unsigned(r.Kind),
                uint32_t(r.Offset), uint32_t(r.Size), uint32_t(r.Width), uint32_t(r.Height));
  // Flushing puts the table out before the warnings written to stderr when both go to one
  // terminal.
  std::fflush(stdout);

  // What the player will make of the publication file.
  Publication publication;
  LoadWarnings warnings;
  LoadOptions options;
  options.Warnings = &warnings;
  // Loads RUNTIME.PUB from the archive as the player would; every outcome only warns, and the
  // listing still exits with 0.
  int code = LoadPublicationFile(archive, publication, options);
  for (const std::string& line : warnings.Lines("RUNTIME.PUB"))
    std::fprintf(stderr, "folvane list: warning: %s\n", line.c_str());
  if (code == kErrNoPages)
    std::fprintf(stderr,
                 "folvane list: warning: RUNTIME.PUB has no page: the program will not "
                 "start\n");
  else if (code == kErrNotInArchive)
    std::fprintf(stderr,
                 "folvane list: warning: there is no RUNTIME.PUB: the program will not "
                 "start\n");
  else if (code != 0)
    std::fprintf(stderr, "folvane list: warning: RUNTIME.PUB cannot be read: %s\n",
                 IoErrorText(code).c_str());
  return 0;
}

}  // namespace folvane
