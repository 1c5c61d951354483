#pragma once
// TFormArchiw: asks for the extension of the archives when the configuration
// cannot tell it from the archiver's name. "OK" refuses an extension an
// archive must not have (one of the job's own files, the thumbnail's, or not
// letters and digits after the dot).

#include <QString>

#include "common/core/user_interface.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/enter_aware.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvo::hubra {

class TFormArchiw : public TarvoDialog {
 public:
  TFormArchiw(UserInterface& ui, const Settings* settings, QWidget* owner);

  void ButtonOKClick();
  void SpeedButtonAnulujClick();
  // The text of the edit as it was when "OK" closed the dialog.
  QString extension() const;

  QLabel* Label1;
  QLabel* Label2;
  EnterAware<QLineEdit>* EditExt;
  QPushButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 private:
  UserInterface& ui_;
};

}  // namespace tarvo::hubra
