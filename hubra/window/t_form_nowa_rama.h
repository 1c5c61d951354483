#pragma once
// TFormNowaRama: the name, the work folder and the kind of a new job. "OK"
// may instead choose an existing job of that name (`KindWord` "Stare"); a
// name the job-name rule refuses keeps the dialog open.

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/enter_aware.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo::hubra {

class TFormTarvo;

class TFormNowaRama : public TarvoDialog {
 public:
  explicit TFormNowaRama(TFormTarvo& main);

  void FormCreate();
  void ButtonOkClick();
  void LabelZmianaClick();
  void LabelAnulujClick();
  void SpeedButtonHelpClick();
  int chosenKind() const;
  void chooseKind(int index);

  QLabel* LabelTarvo;
  QLabel* LabelNazwa;
  EnterAware<QLineEdit>* EditNazwa;
  QGroupBox* GroupBoxKatalog;
  QLabel* LabelKatalog;
  QToolButton* SpeedButtonZmiana;
  QGroupBox* RadioGroupModel;
  QButtonGroup* kinds;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonAnuluj;
  QPushButton* ButtonOk;

 private:
  TFormTarvo& main_;
};

}  // namespace tarvo::hubra
