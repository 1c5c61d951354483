#pragma once
// TFormZmiana: asks for the new name of a job. "OK" refuses a name the
// job-name rule does not allow and keeps the dialog open.

#include <QString>

#include "common/core/user_interface.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/enter_aware.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvo::hubra {

class TFormZmiana : public TarvoDialog {
 public:
  TFormZmiana(const QString& oldName, UserInterface& ui, const Settings* settings, QWidget* owner);

  void FormActivate();
  void ButtonOKClick();
  void SpeedButtonAnulujClick();
  // The new name as "OK" accepted it.
  QString newName() const;

  QLineEdit* EditStare;
  QLabel* Label1;
  EnterAware<QLineEdit>* EditNowe;
  QPushButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  UserInterface& ui_;
};

}  // namespace tarvo::hubra
