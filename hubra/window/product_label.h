#pragma once
// The product's name in large red letters, as the launcher's main window
// and its new-job dialog show it.

#include <QRect>

class QLabel;
class QWidget;

namespace tarvo::hubra {

// The label "LabelTarvo", named and placed.
QLabel* productLabel(QWidget* parent, const QRect& geometry);

}  // namespace tarvo::hubra
