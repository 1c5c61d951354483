#pragma once
// The dialogs of scaling and of the load composition: "Skala" (the factor
// of a load kind, or the magnification of the drawn imperfections),
// "Obciążenie w zadaniu nieliniowym" (what a derived job's load is made of)
// and "Obciążenia zmienne" (the schemes of one distribution, their names and
// what their labels show).

#include <functional>
#include <vector>

#include "common/core/number_format.h"
#include "common/ui/dialog_context.h"
#include "common/ui/scale_dialog.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/loads/scheme_composition.h"
#include "vavez/state/scheme_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class QFrame;

namespace tarvo {

class NumericEdit;
class UpDown;

class TFormListaObc : public TarvoDialog {
 public:
  TFormListaObc(const DialogContext& context, const SchemeComposition& composition, const NumberFormat& format);

  QLabel *Label2, *Label3, *LabelSumy;
  QListWidget* ListBox1;
  QLineEdit* EditOpis;
  QGroupBox* GroupBox1;
  // Rows: self weight, forces, line loads, surface loads; then the totals.
  std::array<QCheckBox*, 4> rowBoxes{};
  std::array<std::array<QLineEdit*, 3>, 5> sumEdits{};
  QCheckBox *CheckBoxT, *CheckBoxSk, *CheckBoxMo, *CheckBoxW;
  QFrame *Bevel2, *Bevel3;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DialogContext context_;
};

class TFormObcRazem : public TarvoDialog {
 public:
  // Shows `schemes` and `options`; `modelKindPlate` shows " Jak pokazać ".
  TFormObcRazem(const DialogContext& context, const std::vector<DistributionSchemeEntry>& schemes,
                const SchemeLabelChoice& options, bool modelKindPlate);

  void ListBoxWarClick(int row);
  void SpeedButtonZmienClick();
  void ButtonOKClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

  // After "OK": the label options and, when a name was changed, the schemes
  // with their new names.
  SchemeLabelChoice options() const;
  bool namesChanged() const { return namesChanged_; }
  std::vector<DistributionSchemeEntry> schemes() const { return schemes_; }

  QListWidget* ListBoxWar;
  QLineEdit* EditNowy;
  QPushButton* SpeedButtonZmien;
  QGroupBox *GroupBox1, *GroupBoxJak;
  QRadioButton *RadioButtonNrS, *RadioButtonNrK, *RadioButtonMapa, *RadioButtonLinie, *RadioButtonWektory;
  QCheckBox *CheckBoxNazwa, *CheckBoxWart;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 private:
  std::vector<DistributionSchemeEntry> schemes_;
  int chosen_ = -1;
  bool namesChanged_ = false;
};

}  // namespace tarvo
