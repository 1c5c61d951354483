#pragma once
// The options of the reaction read-out (TFormOdczytR "Odczyt reakcji") and
// of the reaction list (TFormProfilRea "Lista reakcji"). "OK" stores them
// in the read-out's options or in the list's.

#include <array>

#include "platform/widgets/dialog_base.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormOdczytR : public TarvoDialog {
 public:
  TFormOdczytR(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  // "Z": every component box the other way.
  void SpeedButtonZmienClick();
  // "Usuń": the kept read-outs and the walls (with <job>.SSC) go.
  void SpeedButtonUsunClick();
  // "Składowe", "Pełny odczyt", "Słupy dół/góra", "War.zmienne".
  void KindClick();
  void CheckBoxPelnaLClick();
  void CheckBoxScianyClick();
  void ButtonOKClick();

  QGroupBox* GroupBoxSkladowe;
  std::array<QCheckBox*, 6> CheckBoxSkladowe{};  // "Reakcja X" .. "MomUtw.Z"
  QRadioButton* RadioButtonWezlowy;
  QRadioButton* RadioButtonGlobalny;
  QCheckBox* CheckBoxPelnyOdczyt;
  QCheckBox* CheckBoxWszystkie;  // "Składowe"
  QCheckBox* CheckBoxSlupy;
  QCheckBox* CheckBoxPelnaL;
  QCheckBox* CheckBoxZm;
  QCheckBox* CheckBoxSciany;
  QToolButton* SpeedButtonZmien;
  QToolButton* SpeedButtonUsun;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showKindControls();
  ResultsState& state_;
  ResultsContext& context_;
};

class TFormProfilRea : public TarvoDialog {
 public:
  TFormProfilRea(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  void SpeedButtonZmienClick();
  void ButtonOKClick();

  std::array<QCheckBox*, 6> CheckBoxSkladowe{};  // "Reakcja X" .. "mom.Utw.Z"
  QRadioButton* RadioButtonWezlowy;
  QRadioButton* RadioButtonGlobalny;
  QCheckBox* CheckBoxOdleglosci;
  QCheckBox* CheckBoxUsrednione;
  QCheckBox* CheckBoxSumy;
  QToolButton* SpeedButtonZmien;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ResultsState& state_;
  ResultsContext& context_;
};

// The component marks both dialogs open with: the read-out's own once its
// mode is set, else the components the menu shows, of the kind checked.
std::array<bool, 6> reactionDialogMarks(const ResultsState& state);

}  // namespace tarvo
