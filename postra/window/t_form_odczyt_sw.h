#pragma once
// The options of the internal-force and stress read-outs (TFormOdczytSW):
// the read-out mode, the components, the value at a distance from the node
// and the section outline. The force read-out is served while its pick
// waits, the stress read-out otherwise; "OK" stores the choices in that
// read-out's options.

#include <array>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormOdczytSW : public TarvoDialog {
 public:
  TFormOdczytSW(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  void RadioButtonOdczytClick();
  void RadioButtonPelnyClick();
  void RadioButtonZeraClick();
  void RadioButtonListaClick();
  void CheckBoxRysClick();
  void CheckBoxPrzyWClick();
  void UpDownDClick(UpDownButton button);
  void SpeedButtonZmienClick();
  void SpeedButtonUsunClick();
  void SpeedButtonHelpClick();
  void ButtonOKClick();

  QRadioButton* RadioButtonOdczyt;
  QRadioButton* RadioButtonPelny;
  QRadioButton* RadioButtonZera;
  QRadioButton* RadioButtonLista;
  QRadioButton* RadioButtonZmienne;
  QCheckBox* CheckBoxPrzyW;
  NumericEdit* EditOdW;
  UpDown* UpDownD;
  QLabel* LabelOdleglosc;
  QLabel* LabelOdWezla;
  QGroupBox* GroupBoxSkladowe;
  std::array<QCheckBox*, 6> CheckBoxSkladowe{};  // CheckBoxX .. CheckBoxZz
  QCheckBox* CheckBoxRys;
  QToolButton* SpeedButtonZmien;
  QToolButton* SpeedButtonUsun;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 private:
  bool forces() const { return forces_; }
  // The common reset of the mode buttons.
  void resetMode();
  bool offered(const QWidget* w) const;

  ResultsState& state_;
  ResultsContext& context_;
  bool forces_;
  TReadoutOptionsRec ReadoutOptionsWork;
};

}  // namespace tarvo
