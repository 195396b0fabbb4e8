// Drawing decoded pictures on a surface: plain and stretched, transparent through a mask, and the
// mark shown in place of a picture that cannot be had.
#pragma once

#include <QImage>

#include "imaging/multi_image.h"
#include "platform/canvas.h"

namespace folvane {

// round(w / ratio) with halves to the even neighbour.
int AspectHeight(int width, double ratio);
// The width a picture of pictureWidth x pictureHeight is scaled to in a box of boxWidth x
// boxHeight keeping its proportions (height AspectHeight(width, ratio)): the picture's own width
// stepped down by one until width and height fit, or up by one while both stay below the box.
// Boxes and pictures without width or height give 0.
int AspectFitWidth(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight);

// A white box with a black frame and a cross: the mark for a missing picture.
void DrawPlaceholder(Canvas& surface, const Rect& r);

// The platform's own draw: bitmaps are copied stretched into target; icons and metafiles keep
// their transparent parts.
void DrawPictureImage(Canvas& surface, const TPMultiImage& picture, const Rect& target);

// Draws a bitmap stretched into r leaving the pixels marked white in mask untouched (picture
// XOR, mask AND, picture XOR). Without a usable mask the bitmap is drawn opaque.
void DrawTransparent(Canvas& surface, const Rect& r, const QImage& bitmap, const QImage* mask);

// Draws a bitmap through device-independent bits (off-screen pages on a 256-colour display).
// The back buffer holds true colours, so this is a stretch transfer with the raster operation.
void DrawBitmapThroughPalette(Canvas& surface, const QImage& bitmap, int x, int y, int width,
                              int height, uint32_t rop);

}  // namespace folvane
