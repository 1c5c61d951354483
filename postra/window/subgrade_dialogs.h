#pragma once
// The options of the subgrade read-out (TFormOdczytO "Odczyt odporu") and
// of the subgrade list (TFormProfilOdp "Lista odporów"): the components by
// model kind and subsoil, and the full list, the variable variants, the
// distances and "Razem". "OK" stores them.

#include <array>

#include "platform/widgets/dialog_base.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {

// The three component boxes of both dialogs: "Styczny X", "Styczny Y",
// "Normalny" in their group.
struct SubgradeComponentBoxes {
  QGroupBox* group = nullptr;
  QCheckBox* tangentialX = nullptr;
  QCheckBox* tangentialY = nullptr;
  QCheckBox* normal = nullptr;
};

class TFormOdczytO : public TarvoDialog {
 public:
  TFormOdczytO(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  void CheckBoxPelnaLClick();
  void CheckBoxZmClick();
  void SpeedButtonUsunClick();
  void ButtonOKClick();

  SubgradeComponentBoxes boxes;
  QCheckBox* CheckBoxPelnaL;
  QCheckBox* CheckBoxZm;
  QToolButton* SpeedButtonUsun;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  ResultsState& state_;
  ResultsContext& context_;
};

class TFormProfilOdp : public TarvoDialog {
 public:
  TFormProfilOdp(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  void ButtonOKClick();

  SubgradeComponentBoxes boxes;
  QCheckBox* CheckBoxOdleglosc;
  QCheckBox* CheckBoxRazem;
  QLabel* LabelMaxMin;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ResultsState& state_;
  ResultsContext& context_;
};

}  // namespace tarvo
