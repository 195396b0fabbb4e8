#include "text/layout_text_file.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "store/file_utils.h"
#include "text/line_layout.h"
#include "text/source_tokens.h"

namespace folvane {

namespace {

constexpr char kTempExtension[] = "$$$";

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The temporary file's lines, copied into the output padded with spaces to one length.
bool CopyPadded(std::FILE* from, std::FILE* to, const std::vector<uint32_t>& lengths,
                size_t common) {
  std::string line;
  for (uint32_t length : lengths) {
    line.assign(length + 2, ' ');
    if (std::fread(line.data(), 1, length + 2, from) != length + 2) return false;
    line.resize(length);
    line.append(common - length, ' ');
    line += "\r\n";
    if (std::fwrite(line.data(), 1, line.size(), to) != line.size()) return false;
  }
  return true;
}

}  // namespace

LayoutResult LayoutTextFile(LayoutSurface& surface, Reader_Rec& reader,
                            const LayoutRequest& request) {
  LayoutResult result;
  std::string tempName;
  if (!UniqueFileName(request.directory, kTempExtension, tempName)) return result;

  SourceTokens tokens(reader, request.wrap);
  LineLayout layout(surface, tokens, request.wrapWidth, request.wrap);
  std::vector<uint32_t> lengths;
  size_t longest = 0;
  bool ok = true, outputOpened = false;
  {
    File temp(std::fopen(tempName.c_str(), "w+b"));
    ok = temp != nullptr;
    std::string line;
    while (ok && layout.LayoutNextLine(line)) {
      longest = std::max(longest, line.size());
      lengths.push_back(static_cast<uint32_t>(line.size()));
      const double bytes = double(lengths.size()) * double(longest + 3);
      line += "\r\n";
      ok = bytes <= double(kMaxLaidOutBytes) &&
           std::fwrite(line.data(), 1, line.size(), temp.get()) == line.size();
    }
    layout.RestoreFont();
    if (ok && longest > 0) {
      result.outputFileName = request.outputFileName;
      File output;
      if (!result.outputFileName.empty())
        output.reset(std::fopen(result.outputFileName.c_str(), "wb"));
      else if (UniqueFileName(request.directory, kTempExtension, result.outputFileName))
        output.reset(std::fopen(result.outputFileName.c_str(), "wb"));
      outputOpened = output != nullptr;
      ok = output && std::fflush(temp.get()) == 0 && std::fseek(temp.get(), 0, SEEK_SET) == 0 &&
           CopyPadded(temp.get(), output.get(), lengths, longest + 1);
      if (output && std::fclose(output.release()) != 0) ok = false;
    }
  }
  DeleteFileRetry(tempName, false);
  if (!ok) {
    if (outputOpened) DeleteFileRetry(result.outputFileName, false);
    result = LayoutResult();
    return result;
  }
  result.success = true;
  result.lineCount = static_cast<int64_t>(lengths.size());
  result.maxLineHeight = layout.MaxLineHeight();
  result.maxLineWidth = layout.MaxLineWidth();
  return result;
}

}  // namespace folvane
