#pragma once
// The small dialogs of the view commands of the editor and the results
// window: the view rotation "Obroty" and the working field "Obszar roboczy".

#include <QString>

#include "platform/widgets/dialog_base.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tarvo {

// Angles in degrees about the global axes X, Y and Z; the caller turns the
// view by them in that order after "OK".
class TFormWokol : public TarvoDialog {
 public:
  explicit TFormWokol(QWidget* owner = nullptr);
  double angle(int axis) const;  // 1..3

  QLineEdit* EditX;
  QLineEdit* EditY;
  QLineEdit* EditZ;
  QPushButton* ButtonAnuluj;
  QPushButton* ButtonOK;
};

class TFormObszar : public TarvoDialog {
 public:
  explicit TFormObszar(QWidget* owner = nullptr);

  QLineEdit* EditObszar;  // percent text, e.g. "85%"
  QCheckBox* CheckBoxAll;  // "Dla wszystkich"
  QPushButton* ButtonAnuluj;
  QPushButton* ButtonOK;
};

}  // namespace tarvo
