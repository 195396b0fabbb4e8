// Cursors from ".CUR" and ".ICO" files on disk.
#pragma once

#include <QCursor>
#include <string>

namespace folvane {

// Loads the first image of a cursor or icon file with its hot spot; false when unreadable or beyond
// the picture limits (platform/picture_limits.h), refused before the image is decoded.
bool LoadCursorFile(const std::string& path, QCursor& cursor);

}  // namespace folvane
