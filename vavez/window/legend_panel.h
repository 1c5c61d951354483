#pragma once
// The colour legend over the sketch: a unit label, twenty colour boxes with
// the 21 values between them, and four corner buttons that move it to their
// corner of the sketch. Hidden until a command shows it; every redraw hides
// it again.

#include <QFrame>
#include <array>

class QLabel;
class QToolButton;
class QWidget;

namespace tarvo {

class LegendPanel : public QFrame {
  Q_OBJECT

 public:
  enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

  // `sketch` is the paint box whose corners the panel moves to; the panel
  // is made its sibling, over it.
  LegendPanel(QWidget* sketch);

  void moveToCorner(Corner corner);

  QLabel* LabelJedn;
  std::array<QFrame*, 20> colourBoxes{};  // PanelK1..PanelK20
  std::array<QLabel*, 21> valueLabels{};  // LabelK1..LabelK21
  QToolButton* SpeedButtonLG;
  QToolButton* SpeedButtonPG;
  QToolButton* SpeedButtonLD;
  QToolButton* SpeedButtonPD;
  QToolButton* SpeedButtonGas;

 private:
  QToolButton* cornerButton(Corner corner) const;
  QWidget* sketch_;
};

}  // namespace tarvo
