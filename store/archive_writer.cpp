/*
 * Builds an archive in memory. Add appends each entry's bytes after the image and records where
 * they lie. Finish returns a copy with the directory records and the directory offset appended,
 * and WriteTo stores Finish's output through ReplaceFileContents.
 */
#include <cerrno>
#include <cstdio>

#include "store/archive.h"
#include "store/io_errors.h"
#include "store/replace_file.h"

namespace folvane {

namespace {

void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
  // Least significant byte first: 110 is written as 6E 00 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

ArchiveWriter::ArchiveWriter(std::vector<uint8_t> image) : bytes_(std::move(image)) {}

void ArchiveWriter::Add(const std::string& name, uint8_t kind, const std::vector<uint8_t>& data,
                        uint32_t width, uint32_t height) {
  LibRec rec;
  rec.Name = name.substr(0, 255);  // the record's name length is one byte
  rec.Kind = kind;
  // Taken before the insert below, so it is where this entry's first byte lands: with a 100-byte
  // image, a first 10-byte entry gets offset 100.
  rec.Offset = static_cast<int32_t>(bytes_.size());
  rec.Size = static_cast<int32_t>(data.size());
  rec.Width = static_cast<int32_t>(width);
  rec.Height = static_cast<int32_t>(height);
  records_.push_back(std::move(rec));
  bytes_.insert(bytes_.end(), data.begin(), data.end());
}

std::vector<uint8_t> ArchiveWriter::Finish() const {
  // Works on a copy, so bytes_ keeps entry data only: entries can still be added and Finish called
  // again.
  std::vector<uint8_t> out = bytes_;
  const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
  for (const LibRec& rec : records_) {
    out.push_back(static_cast<uint8_t>(rec.Name.size()));
    out.insert(out.end(), rec.Name.begin(), rec.Name.end());
    out.push_back(rec.Kind);
    AppendU32(out, static_cast<uint32_t>(rec.Offset));
    AppendU32(out, static_cast<uint32_t>(rec.Size));
    AppendU32(out, static_cast<uint32_t>(rec.Width));
    AppendU32(out, static_cast<uint32_t>(rec.Height));
  }
  AppendU32(out, directoryOffset);
  return out;
}

int ArchiveWriter::WriteTo(const std::string& path, mode_t mode) const {
  std::vector<uint8_t> bytes = Finish();
  return ReplaceFileContents(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), mode);
}

}  // namespace folvane
