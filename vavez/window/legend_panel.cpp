#include "vavez/window/legend_panel.h"

#include <QLabel>
#include <QToolButton>

namespace tarvo {

namespace {

constexpr int kWidth = 73, kHeight = 377;
constexpr int kBoxTop = 24, kBoxStep = 17;

QToolButton* smallButton(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setGeometry(x, y, 11, 11);
  return b;
}

}  // namespace

LegendPanel::LegendPanel(QWidget* sketch) : QFrame(sketch->parentWidget()), sketch_(sketch) {
  setObjectName("PanelLegenda");
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  resize(kWidth, kHeight);
  LabelJedn = new QLabel("kPa", this);
  LabelJedn->setObjectName("LabelJedn");
  LabelJedn->setGeometry(16, 3, 40, 14);
  for (int i = 0; i < 20; ++i) {
    auto* box = new QFrame(this);
    box->setObjectName(QString("PanelK%1").arg(i + 1));
    box->setFrameShape(QFrame::Box);
    box->setGeometry(4, kBoxTop + i * kBoxStep, 14, kBoxStep);
    colourBoxes[static_cast<std::size_t>(i)] = box;
  }
  for (int i = 0; i < 21; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QString("LabelK%1").arg(i + 1));
    label->setGeometry(21, kBoxTop + i * kBoxStep - 7, kWidth - 24, 14);
    valueLabels[static_cast<std::size_t>(i)] = label;
  }
  SpeedButtonLG = smallButton(this, "SpeedButtonLG", "", 2, 2);
  SpeedButtonPG = smallButton(this, "SpeedButtonPG", "", kWidth - 13, 2);
  SpeedButtonLD = smallButton(this, "SpeedButtonLD", "", 2, kHeight - 13);
  SpeedButtonPD = smallButton(this, "SpeedButtonPD", "", kWidth - 13, kHeight - 13);
  SpeedButtonGas = smallButton(this, "SpeedButtonGas", "X", kWidth - 26, 2);
  SpeedButtonLD->hide();
  connect(SpeedButtonLG, &QToolButton::clicked, this, [this] { moveToCorner(Corner::TopLeft); });
  connect(SpeedButtonPG, &QToolButton::clicked, this, [this] { moveToCorner(Corner::TopRight); });
  connect(SpeedButtonLD, &QToolButton::clicked, this, [this] { moveToCorner(Corner::BottomLeft); });
  connect(SpeedButtonPD, &QToolButton::clicked, this, [this] { moveToCorner(Corner::BottomRight); });
  connect(SpeedButtonGas, &QToolButton::clicked, this, &QWidget::hide);
  hide();
}

QToolButton* LegendPanel::cornerButton(Corner corner) const {
  switch (corner) {
    case Corner::TopLeft: return SpeedButtonLG;
    case Corner::TopRight: return SpeedButtonPG;
    case Corner::BottomLeft: return SpeedButtonLD;
    case Corner::BottomRight: return SpeedButtonPD;
  }
  return SpeedButtonLG;
}

void LegendPanel::moveToCorner(Corner corner) {
  const int right = sketch_->width() - width();
  const int bottom = sketch_->height() - height() + 2;
  const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
  const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
  move(left ? 2 : right, top ? 2 : bottom);
  for (Corner c : {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight})
    cornerButton(c)->setVisible(c != corner);
}

}  // namespace tarvo
