// A FLIC animation named as a page picture shows its first frame: the picture cache's loader for
// ".FLI" and ".FLC" names.
#pragma once

#include <string>

namespace folvane {

class Archive;
class TPMultiImage;

// Reads the archive's entry and makes its first frame the picture. False (the picture is
// missing) when the archive lacks the name, the file is no FLIC, or its first frame draws nothing.
bool LoadFlicStillPicture(Archive& archive, const std::string& name, TPMultiImage& image);

}  // namespace folvane
