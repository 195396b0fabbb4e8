// The classic three-dimensional look: DrawEdge and DrawFrameControl (scroll arrows, push
// buttons, check boxes and radio buttons) in system colours.
#include <algorithm>

#include "platform/canvas_raster.h"

namespace folvane {

namespace {

Brush SysBrush(int index) {
  return Brush::Solid(SysColorRef(index));
}

struct EdgeColors {
  int topLeft, bottomRight;
};

// The colours of one ring of an edge; soft edges swap the highlight shades.
EdgeColors RingColors(bool outer, bool raised, bool soft) {
  if (outer)
    return raised ? EdgeColors{soft ? kColorBtnHighlight : kColor3dLight, kColor3dDkShadow}
                  : EdgeColors{soft ? kColor3dDkShadow : kColorBtnShadow, kColorBtnHighlight};
  return raised ? EdgeColors{soft ? kColor3dLight : kColorBtnHighlight, kColorBtnShadow}
                : EdgeColors{soft ? kColorBtnShadow : kColor3dDkShadow, kColor3dLight};
}

// One ring: the top-left colour takes the top row and left column but not the far corners,
// which belong to the bottom-right colour.
void DrawRing(Canvas& canvas, Rect& r, EdgeColors colors, uint32_t sides) {
  if (r.IsEmpty()) return;
  Brush tl = SysBrush(colors.topLeft), br = SysBrush(colors.bottomRight);
  if (sides & BF_BOTTOM) canvas.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, br);
  if (sides & BF_RIGHT) canvas.FillRect({r.right - 1, r.top, r.right, r.bottom}, br);
  if (sides & BF_TOP) canvas.FillRect({r.left, r.top, r.right - 1, r.top + 1}, tl);
  if (sides & BF_LEFT) canvas.FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, tl);
  if (sides & BF_LEFT) ++r.left;
  if (sides & BF_TOP) ++r.top;
  if (sides & BF_RIGHT) --r.right;
  if (sides & BF_BOTTOM) --r.bottom;
}

// A filled triangle pointing in direction (0 up, 1 down, 2 left, 3 right), centred in r.
void DrawArrow(Canvas& canvas, const Rect& r, int direction, int shift, ColorRef color) {
  int w = r.Width(), h = r.Height();
  int size = std::min(w, h);
  int depth = std::max(1, (size - 4) / 3);
  Brush ink = Brush::Solid(color);
  bool vertical = direction <= 1;
  int centre = vertical ? r.left + (w - 1) / 2 : r.top + (h - 1) / 2;
  int first = vertical ? r.top + (h - depth) / 2 : r.left + (w - depth) / 2;
  for (int k = 0; k < depth; ++k) {
    int half = (direction == 0 || direction == 2) ? k : depth - 1 - k;
    int along = first + k + shift, across = centre + shift;
    if (vertical)
      canvas.FillRect({across - half, along, across + half + 1, along + 1}, ink);
    else
      canvas.FillRect({along, across - half, along + 1, across + half + 1}, ink);
  }
}

Rect CentredSquare(const Rect& r) {
  int size = std::min(r.Width(), r.Height());
  int left = r.left + (r.Width() - size) / 2, top = r.top + (r.Height() - size) / 2;
  return Rect::FromSize(left, top, size, size);
}

void DrawCheckBox(Canvas& canvas, const Rect& r, uint32_t state) {
  Rect box = CentredSquare(r);
  canvas.DrawEdge(box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
  canvas.FillRect(box, SysBrush(grey ? kColorBtnFace : kColorWindow));
  if (!(state & DFCS_CHECKED)) return;
  // The check mark: seven bars three pixels tall, down then up.
  Brush ink = SysBrush((state & DFCS_INACTIVE) ? kColorBtnShadow : kColorWindowText);
  static constexpr int kBarTop[] = {3, 4, 5, 4, 3, 2, 1};
  for (int k = 0; k < 7; ++k) {
    int x = box.left + 1 + k, y = box.top + kBarTop[k];
    canvas.FillRect({x, y, x + 1, y + 3}, ink);
  }
}

void DrawRadioButton(Canvas& canvas, const Rect& r, uint32_t state) {
  // o: outer ring, i: inner ring, w: inside, d: the dot of a checked button. The top-left half of
  // each ring is shadowed, the bottom-right half lit.
  static constexpr const char* kMap[12] = {
      "....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.",
      "oiwwwddwwwio", "oiwwddddwwio", "oiwwddddwwio", "oiwwwddwwwio",
      ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo....",
  };
  Rect box = CentredSquare(r);
  bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
  bool checked = state & DFCS_CHECKED;
  for (int y = 0; y < 12 && y < box.Height(); ++y) {
    for (int x = 0; x < 12 && x < box.Width(); ++x) {
      char c = kMap[y][x];
      int color;
      bool topLeft = x + y <= 10;
      if (c == 'o')
        color = topLeft ? kColorBtnShadow : kColorBtnHighlight;
      else if (c == 'i')
        color = topLeft ? kColor3dDkShadow : kColor3dLight;
      else if (c == 'd' && checked)
        color = (state & DFCS_INACTIVE) ? kColorBtnShadow : kColorWindowText;
      else if (c == 'w' || c == 'd')
        color = grey ? kColorBtnFace : kColorWindow;
      else
        continue;
      canvas.SetPixel(box.left + x, box.top + y, SysColorRef(color));
    }
  }
}

void DrawScrollArrow(Canvas& canvas, const Rect& r, uint32_t state) {
  Rect inside = r;
  bool pushed = state & DFCS_PUSHED;
  if (pushed) {
    // Pressed scroll arrows are flat: a shadow frame and the arrow one pixel right and down.
    canvas.FrameRect(r, SysBrush(kColorBtnShadow));
    canvas.FillRect(r.Inflate(-1, -1), SysBrush(kColorBtnFace));
  } else {
    canvas.DrawEdge(inside, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
  int direction = state & 0x3;
  ColorRef ink = SysColorRef((state & DFCS_INACTIVE) ? kColorGrayText : kColorBtnText);
  DrawArrow(canvas, r, direction, pushed ? 1 : 0, ink);
}

}  // namespace

void Canvas::DrawEdge(Rect& rect, uint32_t edge, uint32_t flags) {
  Rect r = rect;
  bool soft = flags & BF_SOFT;
  uint32_t sides = flags & BF_RECT;
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
    DrawRing(*this, r, RingColors(true, edge & BDR_RAISEDOUTER, soft), sides);
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
    DrawRing(*this, r, RingColors(false, edge & BDR_RAISEDINNER, soft), sides);
  if (flags & BF_MIDDLE) FillRect(r, SysBrush(kColorBtnFace));
  if (flags & BF_ADJUST) rect = r;
}

void Canvas::DrawFrameControl(const Rect& r, uint32_t type, uint32_t state) {
  if (r.IsEmpty()) return;
  if (type == DFC_SCROLL) {
    DrawScrollArrow(*this, r, state);
    return;
  }
  if (type != DFC_BUTTON) return;
  if (state & DFCS_BUTTONPUSH) {
    Rect inside = r;
    DrawEdge(inside, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED,
             BF_RECT | BF_SOFT | BF_MIDDLE);
  } else if (state & DFCS_BUTTONRADIO) {
    DrawRadioButton(*this, r, state);
  } else {
    DrawCheckBox(*this, r, state);
  }
}

}  // namespace folvane
