#pragma once
// "Mnożniki i atrybuty (n)": the name, attribute, factors, leaders and
// exclusion groups of the shown variant, stored into its record of the
// current combination set on "OK".

#include <array>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tarvo {

class TFormOpisObc : public TarvoDialog {
 public:
  // Edits variant `variant` (1..B+A) of the current set.
  TFormOpisObc(ResultsState& state, ResultsContext& context, std::int32_t variant, QWidget* owner = nullptr);

  // Reads the variant's record; false (after the message) when it cannot.
  bool FormCreate();
  void RadioGroupAtrybClick();
  void UpDownClick(NumericEdit* edit, UpDownButton button);
  void ButtonListaClick();
  void ButtonTabelaClick();
  void ButtonOKClick();
  int chosenAttribute() const;
  void chooseAttribute(int attribute);

  NumericEdit* EditOpis;
  QGroupBox* RadioGroupAtryb;
  std::array<QRadioButton*, 5> RadioAtryb{};
  QGroupBox* GroupBoxMnozniki;
  NumericEdit *EditObcP, *EditObcM, *EditUdz;
  UpDown *UpDownObcP, *UpDownObcM, *UpDownUdz;
  QLabel* LabelListaZal;
  NumericEdit* EditListaZal;
  QGroupBox* GroupBoxJeden;
  QRadioButton *RadioButtonJeden, *RadioButtonWszystkie;
  QCheckBox* CheckBoxNowaGrupa;
  QPushButton* ButtonTabela;
  QPushButton *ButtonLista, *ButtonAnuluj, *ButtonPomoc, *ButtonOK;

 private:
  void showAttribute(std::uint8_t attribute);
  void factorKey(char& key);
  void listKey(char& key);

  ResultsState& state_;
  ResultsContext& context_;
  std::int32_t variant_;
  TLoadSchemeRec record_;
  bool loading_ = false;
};

// "Mnożnik obc..": the dialog of the shown variant with the caption of
// ShowMultipliersDialog, at DialogPlace. True after "OK".
bool showOneVariantDialog(ResultsState& state, ResultsContext& context, QWidget* owner);

}  // namespace tarvo
