#pragma once
// The dialogs of the concentrated forces, shared with the initial
// displacements: "Obciążenia skupione" (the six values of a force, with the
// distance along a bar where offered) and "Zamiana wartości składowej" (one
// component's old value replaced by a new one).

#include <functional>

#include "common/core/number_format.h"
#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/loads/force_window.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class NumericEdit;
class UpDown;

class TFormSilyS : public TarvoDialog {
 public:
  TFormSilyS(const DialogContext& context, const ForceDialogRequest& request, const NumberFormat& format);

  void ButtonOKClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  void SpeedButtonZsClick();
  void SpeedButtonZmClick();
  ForceDialogAnswer answer() const;

  QLabel *Label1, *Label2, *LabelPx, *LabelPy, *LabelPz, *LabelMX, *LabelMY, *LabelMZ;
  NumericEdit *EditPX, *EditPY, *EditPZ, *EditMX, *EditMY, *EditMZ, *EditOdl;
  UpDown *UpDownPX, *UpDownPY, *UpDownPZ, *UpDownMX, *UpDownMY, *UpDownMZ, *UpDownOdl;
  QToolButton *SpeedButtonZs, *SpeedButtonZm, *SpeedButtonHelp;
  QGroupBox* GroupBox1;
  QRadioButton *RadioButtonX, *RadioButtonY, *RadioButtonZ, *RadioButtonM;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::array<NumericEdit*, 6> edits() const { return {EditPX, EditPY, EditPZ, EditMX, EditMY, EditMZ}; }
  const char* unit(int component) const;
  QString text(double value, const char* unit) const;
  NumericEdit* firstEdit() const;

  DialogContext context_;
  ForceDialogRequest request_;
  NumberFormat format_;
};

class TFormZamienSS : public TarvoDialog {
 public:
  // `redraw` runs after each replacement.
  TFormZamienSS(const DialogContext& context, ComponentReplacer& replacer, ModelKind kind, const NumberFormat& format,
                std::function<void()> redraw);

  // A component button pressed: its old values fill the list.
  void showComponent(int component);
  void SpeedButtonZamienClick();
  void ButtonKoniecClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

  std::array<QToolButton*, 6> SpeedButtons{};  // PX PY PZ MX MY MZ
  QListWidget* ListBoxWar;
  NumericEdit* EditNowa;
  UpDown* UpDownNowa;
  QPushButton *SpeedButtonZamien, *ButtonKoniec, *SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const char* unit() const;
  QString topic() const;

  DialogContext context_;
  ComponentReplacer& replacer_;
  NumberFormat format_;
  std::function<void()> redraw_;
  QButtonGroup* group_;
  int component_ = -1;
};

}  // namespace tarvo
