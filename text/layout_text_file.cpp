/*
 * Lays out source text in two passes. LineLayout's lines are first written unpadded to a temporary
 * file while their lengths and the longest are recorded. CopyPadded then rereads them and pads
 * each with spaces to the longest length plus one, so every line shares one length. A source with
 * no line gives success with no output. The temporary file is deleted at the end, and on failure
 * so is an output file this made.
 */
#include "text/layout_text_file.h"

#include <algorithm>
#include <vector>

#include "store/buffered_file.h"
#include "store/file_utils.h"
#include "text/line_layout.h"
#include "text/source_tokens.h"

namespace folvane {

namespace {

constexpr char kTempExtension[] = "$$$";

// The temporary file's lines, copied into the output padded with spaces to one length.
bool CopyPadded(BufferedFile& from, BufferedFile& to, const std::vector<uint32_t>& lengths,
                size_t common) {
  std::string line;
  for (uint32_t length : lengths) {
    // Each line is read with its two-byte line end; any non-zero result from Read ends the copy
    // with false.
    line.assign(length + 2, ' ');
    if (from.Read(line.data(), length + 2) != 0) return false;
    line.resize(length);
    line.append(common - length, ' ');
    line += "\r\n";
    if (to.Write(line) != 0) return false;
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
  bool outputMade = false;
  BufferedFile temp;
  bool ok = temp.Create(tempName) == 0;
  std::string line;
  while (ok && layout.LayoutNextLine(line)) {
    longest = std::max(longest, line.size());
    lengths.push_back(static_cast<uint32_t>(line.size()));
    // Estimates the padded output before it exists: 1000 lines with a longest line of 80 give 1000
    // * 83 bytes, one space of padding and CRLF per line.
    const double bytes = double(lengths.size()) * double(longest + 3);
    line += "\r\n";
    ok = bytes <= double(kMaxLaidOutBytes) && temp.Write(line) == 0;
  }
  // Restores the default font whether the layout succeeded or not.
  layout.RestoreFont();
  if (ok && longest > 0) {
    result.outputFileName = request.outputFileName;
    BufferedFile output;
    bool opened = false;
    if (!result.outputFileName.empty()) {
      opened = output.Create(result.outputFileName) == 0;
      outputMade = opened;
    } else if (UniqueFileName(request.directory, kTempExtension, result.outputFileName)) {
      outputMade = true;
      opened = output.Create(result.outputFileName) == 0;
    }
    ok = opened && temp.Rewind() == 0 && CopyPadded(temp, output, lengths, longest + 1) &&
         output.Close() == 0;
  }
  temp.Close();
  DeleteFileRetry(tempName, false);
  if (!ok) {
    if (outputMade) DeleteFileRetry(result.outputFileName, false);
    return LayoutResult();
  }
  result.success = true;
  result.lineCount = static_cast<int64_t>(lengths.size());
  result.maxLineHeight = layout.MaxLineHeight();
  result.maxLineWidth = layout.MaxLineWidth();
  return result;
}

}  // namespace folvane
