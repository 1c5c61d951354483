#pragma once
// "Wariant dodany": the definition of an added variant as a list of base
// variants with factors, one line "c.(f)name" each. "OK" hands the list to
// the core, which stores it and computes the variant's results.

#include "platform/widgets/dialog_base.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/results_state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class NumericEdit;
class UpDown;

class TFormNowy : public TarvoDialog {
 public:
  // Defines or redefines state.DefinedVariant; `platesOption` shows "Do
  // ugięć płyt zarys.".
  TFormNowy(ResultsState& state, ResultsContext& context, bool platesOption, QWidget* owner = nullptr);

  void FormActivate();
  void ButtonOKClick();
  void LabelAnulujClick();
  void LabelAllClick();
  void LabelWybraneClick();
  void LabelListaClick();
  void SpeedButtonHelpClick();
  void ListBoxClick();
  void ListBoxKeyDown(int key);
  void EditWybraneChange();
  void EditWybraneKeyPress(char& key);
  void EditUdzialChange();
  void EditUdzialKeyPress(char& key);
  void EditOpisKeyPress(char& key);
  void UpDownUClick(bool up);
  void RadioButtonCharClick();
  void RadioButtonOblPlusClick();
  void RadioButtonOblMinusClick();
  void RadioButtonUdzialClick();
  void RadioButtonUgieciaClick();
  void SpeedButtonWszystkimClick();

  QListWidget* ListBox;
  QToolButton *LabelAll, *LabelWybrane, *LabelLista, *LabelAnuluj;
  NumericEdit* EditWybrane;
  NumericEdit* EditOpis;
  QGroupBox* GroupBoxMnozniki;
  QRadioButton *RadioButtonChar, *RadioButtonOblPlus, *RadioButtonOblMinus, *RadioButtonUdzial, *RadioButtonUgiecia;
  NumericEdit* EditUdzial;
  UpDown* UpDownU;
  QToolButton* SpeedButtonWszystkim;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The factor text of variant `c` by the ticked radio button; empty for
  // "Mnożniki własne".
  QString factorFor(std::int32_t c) const;
  void setFactor(int row, const QString& factor);
  void rewriteAll();
  void showGroup();

  ResultsState& state_;
  ResultsContext& context_;
  bool activated_ = false;
};

// Opens "Wariant dodany" for state.DefinedVariant at the remembered place;
// after "OK" the new variant is loaded and shown. Failed when the reload
// reported a damaged file.
VariantLoad DefineAddedVariant(ResultsState& state, ResultsContext& context, bool platesOption, QWidget* owner);

}  // namespace tarvo
