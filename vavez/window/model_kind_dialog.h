#pragma once
// The change-of-kind dialog of "Zmień model": one radio button per kind the
// current model can become, "?", "Anuluj" and "OK". The caller reads
// selectedKind() after "OK" and converts the model.

#include <functional>
#include <vector>

#include "platform/widgets/dialog_base.h"
#include "vavez/core/model_kind_change.h"

class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class TFormZmianaModelu : public TarvoDialog {
 public:
  explicit TFormZmianaModelu(const ModelKindChoices& choices, QWidget* owner = nullptr);

  ModelKind selectedKind() const;
  // Called when the dialog is activated (the prompter topic "Zmiana modelu").
  std::function<void()> onActivate;

  // In the order of the choices; named "RadioButton" + the kind's code.
  std::vector<QRadioButton*> RadioButtons;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonAnuluj;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<ModelKind> kinds_;
};

}  // namespace tarvo
