#pragma once
// The dialogs of the thermal, shrinkage and tensioning loads: the value
// field of node temperatures or shrinkage ("Obciążenia termiczne" /
// "Obciążenie skurczem"), the temperature increments ("Obciążenia
// termiczne" with " Przyrosty temperatury ") and the tensioning
// ("Obciążenie montażowe"). Each is read after it closed with "Zadaj" (or "OK").

#include <functional>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/loads/thermal_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class NumericEdit;
class UpDown;

// The four radio buttons of a field's mode and the H edit, as both field
// dialogs lay them out.
struct FieldModeControls {
  QRadioButton *RadioButtonStale, *RadioButtonLinia, *RadioButtonLuk, *RadioButtonPlaszcz;
  NumericEdit* EditH;
  UpDown* UpDownH;
  FieldMode mode() const;
  QRadioButton* button(FieldMode mode) const;
  // `layout(ends, height)` runs whenever a mode is selected; `mode` is selected.
  void connectLayout(QObject* owner, std::function<void(bool ends, bool height)> layout, FieldMode mode);
  // The reference mode with a height of 0: "UWAGA", H back to 1 m, and true.
  bool refuseZeroHeight(UserInterface& ui);
};

// "?", "Anuluj" and "Zadaj" at the foot of a field dialog.
struct FieldDialogButtons {
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;
};

class TFormTermika : public TarvoDialog {
 public:
  TFormTermika(const DialogContext& context, const ValueFieldRequest& request, const NumberFormat& format,
               UserInterface& ui);

  void ButtonOKClick();
  void LabelKoniecClick() { closeWith(ModalResult::Abort); }
  void RadioButtonStaleClick();
  void RadioButtonLiniaClick();
  void RadioButtonPlaszczClick();
  ValueFieldAnswer answer() const;

  QGroupBox* GroupBoxTemp;
  NumericEdit *EditTp, *EditTk;
  UpDown *UpDownTp, *UpDownTk;
  QLabel *LabelPocz, *LabelKon, *LabelOdl, *LabelOdn;
  FieldModeControls modes;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void layout(bool ends, bool height);
  bool shrinkage() const { return request_.use == ValueFieldUse::Shrinkage; }
  QString text(double value) const;

  DialogContext context_;
  ValueFieldRequest request_;
  NumberFormat format_;
  UserInterface& ui_;
  const char* unit_;
};

class TFormGradient : public TarvoDialog {
 public:
  TFormGradient(const DialogContext& context, const GradientRequest& request, const NumberFormat& format,
                UserInterface& ui);

  void ButtonOKClick();
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  void CheckBoxGradClick();
  void RadioButtonStaleClick();
  void RadioButtonLiniaClick();
  void RadioButtonPlaszczClick();
  GradientAnswer answer() const;

  QGroupBox* GroupBox1;
  NumericEdit *EditYp, *EditYk, *EditZp, *EditZk;
  UpDown *UpDownYp, *UpDownYk, *UpDownZp, *UpDownZk;
  QLabel *LabelY, *LabelZ, *LabelP, *LabelK, *LabelOdl, *LabelOdp;
  QCheckBox* CheckBoxGrad = nullptr;
  FieldModeControls modes;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The layout of a mode: the end values with `ends`, H with `height`.
  void layout(bool ends, bool height);
  QString text(double value) const;
  const char* unit() const;

  DialogContext context_;
  GradientRequest request_;
  NumberFormat format_;
  UserInterface& ui_;
  bool offerY_, offerZ_;
};

class TFormNaciag : public TarvoDialog {
 public:
  TFormNaciag(const DialogContext& context, const TensioningTemplate& current, const NumberFormat& format);

  void ButtonOKClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  // A force when "Siła napinająca" reads other than 0, else the difference of length.
  TensioningTemplate answer() const;

  QLabel *Label1, *Label2, *Label3;
  NumericEdit *EditD, *EditS;
  UpDown *UpDownD, *UpDownS;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 private:
  QString text(double value, const char* unit) const;

  DialogContext context_;
  NumberFormat format_;
};

}  // namespace tarvo
