#pragma once
// The dialogs of the load schemes: "Ciężar własny" (the self weight of the
// open scheme) and "Usuwanie schematów" (which schemes to delete). Each is
// made from the request the scheme commands give and read after it closes.

#include <QDialog>
#include <array>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/loads/load_window.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace tarvo {

class NumericEdit;
class UpDown;

class TFormCW : public TarvoDialog {
 public:
  TFormCW(const DialogContext& context, const SelfWeightRequest& request, const NumberFormat& format);

  void ButtonOKClick() { closeWith(ModalResult::OK); }
  // "Anuluj", or "Usuń" when the scheme has a weight: the weight goes.
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  // The answer after the dialog closed with `result`.
  SelfWeightAnswer answer(ModalResult result) const;

  QLabel *Label1, *LabelX, *LabelY, *LabelZ, *LabelMS;
  QWidget* PanelEdits;
  NumericEdit *EditX, *EditY, *EditZ;
  UpDown *UpDownX, *UpDownY, *UpDownZ;
  QCheckBox* CheckBoxMS;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DialogContext context_;
  NumberFormat format_;
  bool edited_ = false;
  QWidget* firstFocus_ = nullptr;
};

class TFormUsunObc : public TarvoDialog {
 public:
  TFormUsunObc(const DialogContext& context, const DeleteSchemesRequest& request, UserInterface& ui);

  // Asks "Usunąć zaznaczone schematy?"; "Tak" closes with OK, "Nie"
  // closes without action.
  void ButtonOKClick();
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  DeleteSchemesAnswer answer() const;

  QCheckBox *CheckBoxAll, *CheckBoxWyl, *CheckBoxSt, *CheckBoxZm, *CheckBoxWar, *CheckBoxZal;
  QListWidget* CheckListBoxObc;
  QLabel* Label1;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::array<QCheckBox*, 5> categories() const;
  void tickWhere(const std::function<bool(int row)>& rule);

  DialogContext context_;
  DeleteSchemesRequest request_;
  UserInterface& ui_;
};

}  // namespace tarvo
