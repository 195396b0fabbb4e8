// TFolvaneImage: shows a picture in dialogs and in the floating window's size grip: at natural
// size, stretched, centred or tiled, optionally with the colour of its top-left pixel replaced
// by the parent's background colour.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "platform/canvas_types.h"

class QPainter;

namespace folvane {

class TFolvaneImage : public QWidget {
 public:
  explicit TFolvaneImage(QWidget* parent = nullptr);  // 105 x 105

  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);
  bool Tile() const { return tile_; }
  void SetTile(bool on);  // switching it on turns AutoSize off
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  bool Center() const { return center_; }
  void SetCenter(bool on);
  // The colour transparent pictures show where their top-left colour was; by default the
  // parent's background colour.
  void SetBackgroundColor(std::optional<ColorRef> color);

  // The control's pixels as they are painted over its background colour.
  QImage Render() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor Background() const;
  void PaintPicture(QPainter& painter) const;
  void Changed();

  QImage picture_;
  bool autoSize_ = false, stretch_ = false, tile_ = false, transparent_ = false, center_ = false;
  std::optional<ColorRef> background_;
};

}  // namespace folvane
