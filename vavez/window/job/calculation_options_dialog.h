#pragma once
// "Obliczenia": the dialog in which the user chooses the kind of analysis
// and its iteration settings, sees the band of the node numbering, sets the
// number of solver blocks and the solver's start and end screens. It changes
// nothing in the job: the caller reads options() after "Licz", and a
// deletion of added variants the user agreed to is only marked there.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/core/calculation_preparation_options.h"
#include "vavez/core/calculation_start.h"
#include "vavez/core/model_store.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormOblicz : public TarvoDialog {
 public:
  // The store, settings and user interface are read while the dialog lives
  // and outlive it.
  TFormOblicz(const ModelStore& store, const Settings& settings, UserInterface& ui, QWidget* owner = nullptr);

  // Valid after "Licz".
  CalculationOptions options() const;
  // Called when the dialog is activated (the prompter topic "Obliczenia").
  std::function<void()> onActivate;

  void FormCreate();
  void ComboBoxSortClick();
  void RadioButtonLinClick();
  void RadioButtonNielinClick();  // also of "Teoria II-go rzędu"
  void RadioButtonDynClick();
  void EditLIterKeyPress(char& key);  // also of EditLCzes and EditBlok
  void EditDIterKeyPress(char& key);
  void UpDownLIterClick(UpDownButton button);
  void UpDownLCzesClick(UpDownButton button);
  void UpDown1Click(UpDownButton button);
  void UpDownDIterClick(UpDownButton button);
  void CheckBoxStartClick();
  void CheckBoxKoniecClick();
  void SpeedButtonAnulujClick();
  void ButtonLiczClick();

  QGroupBox* GroupBox1;
  QRadioButton* RadioButtonLin;
  QRadioButton* RadioButtonNielin;
  QRadioButton* RadioButtonIIrzad;
  QRadioButton* RadioButtonDyn;
  QLabel* Label8;
  NumericEdit* EditLCzes;
  UpDown* UpDownLCzes;
  QCheckBox* CheckBoxPodp;
  QGroupBox* GroupBox2;
  QLabel* Label1;
  QLabel* LabelPrzed;
  QLabel* Label2;
  QComboBox* ComboBoxSort;
  QLabel* LabelPo;
  QLabel* Label5;
  QLabel* LabelOpty;
  QLabel* Label9;
  QLabel* Label10;
  NumericEdit* EditBlok;
  UpDown* UpDown1;
  QCheckBox* CheckBoxImper;
  QGroupBox* GroupBox3;
  QCheckBox* CheckBoxStart;
  QCheckBox* CheckBoxKoniec;
  QGroupBox* GroupBox4;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label6;
  QLabel* Label7;
  NumericEdit* EditLIter;
  UpDown* UpDownLIter;
  NumericEdit* EditDIter;
  UpDown* UpDownDIter;
  QCheckBox* CheckBoxZmienny;
  QToolButton* SpeedButtonHelp;
  QToolButton* SpeedButtonAnuluj;
  QPushButton* ButtonLicz;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void setIterationControls(bool iterations, bool frequencies);
  bool anyFile(std::initializer_list<std::string_view> extensions) const;
  // The integer of an edit; false (with "BŁĄD" shown) when it holds none.
  bool readInteger(NumericEdit* edit, int maximum, int& value);

  const ModelStore& store_;
  const Settings& settings_;
  UserInterface& ui_;
  AnalysisAvailability available_;
  bool variantsMarked_ = false;
  CalculationOptions chosen_;
};

}  // namespace tarvo
