#pragma once
// "Słowny opis pliku z siłami": the first line of a file with forces.

#include <QLineEdit>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/enter_aware.h"

class QPushButton;
class QToolButton;

namespace tarvo {

class TFormOpisPliku : public TarvoDialog {
 public:
  explicit TFormOpisPliku(QWidget* owner = nullptr);

  EnterAware<QLineEdit>* EditOpis;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
};

}  // namespace tarvo
