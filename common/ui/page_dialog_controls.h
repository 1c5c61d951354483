#pragma once
// Controls the two page dialogs (tables and figures) build alike.

#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

inline QString millimetres(int mm) { return QString::number(mm) + " mm"; }

inline NumericEdit* numberEdit(QWidget* parent, const char* name, const char* hint, QRect at) {
  NumericEdit* e = named(new NumericEdit(parent), name, at);
  if (hint) e->setToolTip(QString::fromUtf8(hint));
  return e;
}

}  // namespace tarvo
