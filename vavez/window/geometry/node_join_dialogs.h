#pragma once
// The dialogs of "Połącz węzły" and "Razem automat": the join rule
// ("Łączenie węzłów"), the merge radius ("Razem węzły ") and the choice of
// the node whose place the joint takes ("Wspólny węzeł").

#include <optional>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/node_join.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormRazemWez : public TarvoDialog {
 public:
  TFormRazemWez(JoinRule rule, const Settings* settings, QWidget* owner = nullptr);
  void ButtonOKClick();
  // The checked rule with "Nie pytaj więcej" after "OK".
  std::optional<JoinRuleChoice> choice() const { return choice_; }

  QGroupBox* GroupBox1;
  // In the order of JoinRule.
  std::array<QRadioButton*, 8> RadioButtons{};
  QRadioButton *RadioButtonSr, *RadioButtonPrzec, *RadioButtonGora, *RadioButtonDol, *RadioButtonLewy,
      *RadioButtonPrawy, *RadioButtonWsp, *RadioButtonNumer;
  QCheckBox* CheckBoxPytaj;
  QToolButton *SpeedButtonHelp, *SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 private:
  std::optional<JoinRuleChoice> choice_;
};

class TFormRazemAuto : public TarvoDialog {
 public:
  TFormRazemAuto(double radius, const Settings* settings, QWidget* owner = nullptr);
  void ButtonOKClick();
  void UpDownPrClick(UpDownButton button);
  std::optional<MergeChoice> choice() const { return choice_; }

  QLabel *Label1, *Label2;
  NumericEdit* EditPromien;
  UpDown* UpDownPr;
  QGroupBox* GroupBox1;
  QRadioButton *RadioButtonSr, *RadioButtonPier;
  QToolButton *SpeedButtonHelp, *SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 private:
  NumberFormat format_;
  std::optional<MergeChoice> choice_;
};

class TFormNumWezla : public TarvoDialog {
 public:
  TFormNumWezla(const std::vector<std::string>& lines, const Settings* settings, QWidget* owner = nullptr);
  void ButtonOKClick();
  // The selected line after "OK"; nothing without a selection.
  std::optional<std::size_t> chosen() const { return chosen_; }

  QListWidget* ListBox;
  QToolButton *SpeedButtonHelp, *SpeedButtonAnuluj;
  QPushButton* ButtonOK;

 private:
  std::optional<std::size_t> chosen_;
};

}  // namespace tarvo
