// TFolvanePaintBox: a drawing area whose owner paints everything. It keeps the pixels it shows in
// a back buffer; OnPaint draws into that buffer through a Canvas, and direct drawing outside a
// paint does the same through GetCanvas() followed by update().
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/canvas.h"

namespace folvane {

class TFolvanePaintBox : public QWidget {
 public:
  using PaintEvent = std::function<void(TFolvanePaintBox& sender, Canvas& canvas)>;
  using PaletteSource = std::function<std::vector<Rgb>()>;

  explicit TFolvanePaintBox(QWidget* parent = nullptr);

  PaintEvent OnPaint;

  void SetColor(ColorRef color);  // the brush colour handed to OnPaint
  ColorRef Color() const { return color_; }
  void SetFont(const FontSpec& font);
  const FontSpec& Font() const { return font_; }

  // The pixels shown, the widget's size.
  QImage& BackBuffer();
  // A canvas over the back buffer with the global palette selected, the control's font and a
  // solid brush of its colour.
  Canvas GetCanvas();
  // Calls OnPaint on the whole back buffer and shows the result.
  void Paint();

  // The program's one palette (empty: none), asked for each time a canvas is handed out. Shared
  // by the controls of the player.
  static void SetGlobalPaletteSource(PaletteSource source);
  static std::vector<Rgb> GlobalPalette();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void EnsureBuffer();

  ColorRef color_ = kWhite;
  FontSpec font_;
  QImage buffer_;
};

}  // namespace folvane
