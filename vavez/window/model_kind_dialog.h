#pragma once
// The change-of-kind dialog of "Zmień model": six radio buttons in the group
// " zmień na ", one per target kind; those the current kind cannot become
// are hidden, "Solidus" is always shown and never enabled. The caller reads
// selectedKind() after "OK" and converts the model.

#include <functional>
#include <vector>

#include "platform/widgets/dialog_base.h"
#include "vavez/core/model_kind_change.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormZmienTypR : public TarvoDialog {
 public:
  explicit TFormZmienTypR(const ModelKindChoices& choices, QWidget* owner = nullptr);

  ModelKind selectedKind() const;
  // Called when the dialog is activated (the prompter topic "Zmiana modelu").
  std::function<void()> onActivate;

  // "Krata 2D", "Krata 3D", "Rama 2D", "Ruszt", "Vodeza", "Solidus"; named
  // "RadioButton" + the kind's code.
  std::vector<QRadioButton*> RadioButtons;
  QGroupBox* GroupBoxNa;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonAnuluj;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<ModelKind> kinds_;  // parallel to RadioButtons
  ModelKind preselected_;
};

}  // namespace tarvo
