#pragma once
// "Atrybuty i mnożniki": the attributes, factors, exclusion groups and
// leaders of every variant of the current combination set, stored as the
// set's block (or a new set) with its name on "Koniec".

#include <array>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/combination/set_editing.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QGroupBox;
class QHeaderView;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tarvo {

class TFormAtrybut : public TarvoDialog {
 public:
  TFormAtrybut(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  // Reads the set and fills the list; false (after the message) when the
  // set cannot be read.
  bool FormCreate();

  void RadioGroupAtrybClick();
  void CheckBoxMnoznikiClick();
  void CheckListBoxClick();
  void ButtonWszystkimClick();
  void ButtonWgAtrybutowClick();
  void ButtonWgListyClick();
  void ButtonWybranymClick();
  void ButtonZadajMnoznikiClick();
  void ButtonZadajAtrybutClick();
  void ButtonTabeleClick();
  void ButtonNowyClick();
  void ButtonKoniecClick();
  void UpDownClick(NumericEdit* edit, UpDownButton button);

  int chosenAttribute() const;
  void chooseAttribute(int attribute);

  QHeaderView* HeaderControl1;
  QListWidget* CheckListBox;
  QGroupBox* RadioGroupAtryb;
  std::array<QRadioButton*, 5> RadioAtryb{};  // "Wyłączony" .. "Zależny"
  QGroupBox* GroupBoxZadaj;
  QPushButton *ButtonWszystkim, *ButtonWgAtrybutow, *ButtonWgListy, *ButtonWybranym;
  NumericEdit* EditLista;
  QGroupBox* GroupBoxMnozniki;
  NumericEdit *EditObcP, *EditObcM, *EditUdz;
  UpDown *UpDownObcP, *UpDownObcM, *UpDownUdz;
  QCheckBox* CheckBoxMnozniki;
  QPushButton* ButtonZadajMnozniki;
  QLabel* LabelZalezne;
  NumericEdit* EditZalezne;
  QGroupBox* GroupBoxJeden;
  QRadioButton *RadioButtonJeden, *RadioButtonWszystkie;
  QPushButton *ButtonTabele, *ButtonZadajAtrybut;
  NumericEdit* EditOpis;
  QPushButton *ButtonNowy, *ButtonAnuluj, *ButtonPomoc, *ButtonKoniec;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  VariantAssignment assignment() const;
  void applyTo(std::int32_t v);
  void refreshLine(std::int32_t v);
  void tickLine(std::int32_t v, bool ticked);
  void tickByAttribute();
  int variantCount() const;
  void listKey(char& key);
  void factorKey(char& key);

  ResultsState& state_;
  ResultsContext& context_;
  bool newSet_ = false;
  bool factorsAssigned_ = false;
};

// "Atrybuty i mnożniki..": the dialog at DialogPlace; after "Koniec" the
// envelope of the stored set is shown again with variant 1 remembered.
VariantLoad ShowAttributesDialog(ResultsState& state, ResultsContext& context, QWidget* owner);

}  // namespace tarvo
