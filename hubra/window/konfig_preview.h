#pragma once
// The preview of the screen colours on the configuration's "Ekran" page: the
// background, a grid and a rectangle of the drawing underlay, painted into a
// cached picture, with the cross-hair drawn over it as an overlay that the
// next cross-hair or a repaint erases.

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

#include "platform/widgets/canvas.h"

namespace tarvo::hubra {

struct PreviewLook {
  QColor background;
  QColor crossHair;
  QColor underlay;
  bool continuousUnderlay = false;
};

// Background, grid (navy on white, aqua on any other background) and the
// 60 x 40 underlay rectangle, all centred on a picture of `size`.
void drawPreview(Canvas& canvas, QSize size, const PreviewLook& look);

class KonfigPreview : public QWidget {
 public:
  explicit KonfigPreview(QWidget* parent);

  // Paints the picture anew; the cross-hair is forgotten.
  void repaintWith(const PreviewLook& look);
  // Removes the previous cross-hair and draws one through `at`.
  void drawCrossHair(QPoint at);
  // The picture with the cross-hair over it, as shown.
  QImage shown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  PreviewLook look_;
  QImage picture_;
  std::optional<QPoint> crossHair_;
};

}  // namespace tarvo::hubra
