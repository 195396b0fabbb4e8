// The drawing of the popup balloon and sticky note: a rounded body with a stem pointing at the
// pointer, or a note with a shadow strip, and the popup's text centred inside. Plain drawing on a
// canvas, with the sizes the popup windows take from their text.
#pragma once

#include <QImage>
#include <string>

#include "platform/canvas.h"

namespace folvane {

enum class StemSide { Left, Top, Right, Bottom };

struct BalloonStyle {
  int cornerSize = 16;
  ColorRef background = kWhite;
  int xOffset = 5, yOffset = 3;  // the text's margins inside the body
  int stemSize = 12;             // how far the stem reaches out of the body
  int stemWidth = 4;             // half the stem's base
  int stemOffset = 0;            // the stem's shift from the middle of its side
  StemSide stemSide = StemSide::Left;
  uint32_t alignment = DT_LEFT;  // DT_LEFT, DT_CENTER or DT_RIGHT
};

struct NoteStyle {
  ColorRef background = 0x00FFFF;  // yellow
  int xOffset = 8, yOffset = 8;
  int shadowSize = 5;
  uint32_t alignment = DT_LEFT;
};

// The balloon and the note as their popup windows set them, and the windows' font.
BalloonStyle PopupBalloonStyle();
NoteStyle PopupNoteStyle();
FontSpec PopupFont();

// The size an auto-sized label takes for text (one line a line break, no wrapping); an empty
// text measures as one space.
Size MeasureLabel(const std::string& text, const FontSpec& font);
// The client sizes of the popups for a label of that size.
Size BalloonClientSize(Size label, const BalloonStyle& style);
Size NoteClientSize(Size label, const NoteStyle& style);

// Draws the balloon over client (the window's background is left where the shape does not
// reach), and the note with its shadow. The canvas's font is the text's.
void PaintBalloon(Canvas& canvas, const Rect& client, const std::string& text,
                  const BalloonStyle& style);
void PaintStickyNote(Canvas& canvas, const Rect& client, const std::string& text,
                     const NoteStyle& style);

// A whole popup window's picture: the window background, then the balloon or the note.
QImage BalloonImage(Size client, const std::string& text, const BalloonStyle& style);
QImage StickyNoteImage(Size client, const std::string& text, const NoteStyle& style);

}  // namespace folvane
