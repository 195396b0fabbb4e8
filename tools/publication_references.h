// The files a publication names: pictures, sounds and animations, texts and fonts, from its
// objects, pages, settings and scripts, so that the packer can name those its folder lacks.
#pragma once

#include <string>
#include <vector>

#include "model/publication.h"

namespace folvane {

enum class ReferenceKind { Picture, Media, Text, Font, Cursor };

struct FileReference {
  ReferenceKind Kind;
  std::string Name;   // as the publication writes it (Windows-1252)
  std::string Where;  // "page \"Intro\"", "the master page", "the settings"
};

// Every reference once per name and kind, in file order. Names built from variables ("[...]")
// cannot be known before the run and are left out, as are the data files that scripts read and
// write on the disk.
std::vector<FileReference> PublicationReferences(const Publication& publication);

// "picture", "sound or animation", ...
const char* ReferenceKindName(ReferenceKind kind);

// Fonts that every Windows system had, which publications name without carrying them.
bool IsStandardWindowsFont(const std::string& face);

}  // namespace folvane
