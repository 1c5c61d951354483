#include "hubra/window/product_label.h"

#include <QFont>
#include <QLabel>

#include "platform/widgets/form_controls.h"

namespace tarvo::hubra {

QLabel* productLabel(QWidget* parent, const QRect& geometry) {
  QLabel* label = named(new QLabel("Tarvo", parent), "LabelTarvo", geometry);
  QFont big = label->font();
  big.setPointSize(32);
  big.setBold(true);
  label->setFont(big);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet("color: red;");
  return label;
}

}  // namespace tarvo::hubra
