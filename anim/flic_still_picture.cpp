/*
 * Reads an archive entry and makes the first frame of the FLIC in it the picture, returning false
 * when the entry is absent or yields no image.
 */
#include "anim/flic_still_picture.h"

#include <vector>

#include "anim/flic_image.h"
#include "imaging/decode_picture.h"
#include "store/archive.h"

namespace folvane {

bool LoadFlicStillPicture(Archive& archive, const std::string& name, TPMultiImage& image) {
  std::vector<uint8_t> bytes;
  if (!archive.ReadEntry(name, bytes)) return false;
  QImage frame = FlicFirstFrameImage(std::move(bytes));
  if (frame.isNull()) return false;
  return SetDecodedBitmap(image, std::move(frame));
}

}  // namespace folvane
