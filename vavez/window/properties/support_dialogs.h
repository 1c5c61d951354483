#pragma once
// The support dialogs: a rigid type ("Podpora sztywna"), an elastic type with
// its springs ("Podpora podatna"), a foundation block on a Winkler bed
// ("Fundament jako podpora"), each in new mode or in edit mode (the type
// shown read-only, only its description editable), and the choice of the
// components to delete ("Usuwanie podpór"). Each is built on demand, shown
// modally and read after "OK"; the support commands decide what it means.

#include <array>
#include <optional>
#include <string>

#include "platform/widgets/numeric_edit.h"
#include "vavez/properties/support_window.h"
#include "vavez/window/properties/material_dialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvo {

// The six check boxes of a component dialog in two groups of three, with
// the "Z" button of each group toggling its visible boxes.
struct ComponentGroups {
  QGroupBox* translations = nullptr;
  QGroupBox* rotations = nullptr;
  std::array<QCheckBox*, 6> boxes{};
  QToolButton* translationToggle = nullptr;
  QToolButton* rotationToggle = nullptr;
  // Shows the components offered in the model kind; in kinds 1, 2, 7 and 8
  // the rotation group is hidden.
  void offer(ModelKind kind);
  // Ticked, hidden ones included: they keep the flags they opened with.
  ComponentFlags ticked() const;
  // Neither the box nor its group is hidden.
  bool shown(std::size_t component) const;
};

class TFormSztywna : public MaterialDialogBase {
 public:
  TFormSztywna(const MaterialDialogContext& context, const SupportDialogRequest& request);
  SupportDialogAnswer answer() const;

  ComponentGroups groups;  // CheckBoxX .. CheckBoxZZ, SpeedButtonPdp, SpeedButtonUtw
  QCheckBox* CheckBoxDodaj;
  QLineEdit* EditOpis;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  TSupportTypeRec type_;
};

class TFormPodatna : public MaterialDialogBase {
 public:
  TFormPodatna(const MaterialDialogContext& context, const SupportDialogRequest& request);
  SupportDialogAnswer answer() const;
  void ComboKeyPress(int component, char& key);

  ComponentGroups groups;
  std::array<QComboBox*, 6> combos{};  // ComboBoxX .. ComboBoxZZ
  QLineEdit* EditOpis;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  TSupportTypeRec type_;
  // The stiffness each combo showed of a type being read, and its text:
  // read back whole while the combo still reads that number.
  struct ShownSpring {
    double stiffness = 0;
    std::string text;
  };
  std::array<std::optional<ShownSpring>, 6> shownSprings_;
};

class TFormFund : public MaterialDialogBase {
 public:
  TFormFund(const MaterialDialogContext& context, const SupportDialogRequest& request);
  SupportDialogAnswer answer() const;
  void EditKeyPress(NumericEdit* edit, char& key);

  NumericEdit* EditC;
  UpDown* UpDownC;
  std::array<NumericEdit*, 3> EditXYZ{};  // EditX, EditY, EditZ
  std::array<UpDown*, 3> UpDownXYZ{};
  QLineEdit* EditOpis;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  void step(NumericEdit* edit, UpDownButton button, double amount, int decimals, const char* unit);
  TSupportTypeRec type_;
};

class TFormUsunPod : public MaterialDialogBase {
 public:
  TFormUsunPod(const MaterialDialogContext& context, const DeleteComponentsRequest& request);
  DeleteComponentsAnswer answer() const;

  ComponentGroups groups;  // CheckBoxX .. CheckBoxZz
  QCheckBox* CheckBoxZbedne;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;
};

}  // namespace tarvo
