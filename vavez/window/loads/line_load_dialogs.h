#pragma once
// The dialogs of the line loads: "Typu ciężar", "Typu śnieg", "Typu wiatr"
// and "Liniowe" (TFormTypLin, the twelve values of a type), "Oblodzenie"
// (TFormTypLod, an ice type) and the pressure on a plane of bars
// (TFormCisRama). Each reads its values after "Zadaj"; the caller decides.

#include <array>
#include <functional>

#include "common/core/number_format.h"
#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/loads/line_load_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class NumericEdit;
class UpDown;

// What the type dialogs do on the main window: show the bar axes `axes`
// (x', y', z') with "Układy wsp.belek" ticked, or untick it (nullopt).
using BarAxesShower = std::function<void(std::optional<std::array<bool, 3>> axes)>;

class TFormTypLin : public TarvoDialog {
 public:
  TFormTypLin(const DialogContext& context, const LineTypeDialogRequest& request, const NumberFormat& format,
              BarAxesShower showAxes = {});

  void ButtonOKClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  void SpeedButtonZsClick();
  void SpeedButtonZmClick();
  void SpeedButtonMaxClick();
  void CheckBoxUkladClick();
  // The type as the dialog holds it: the visible rows (moments only while
  // "M" is down), the name cut to 40 characters.
  TLineLoadTypeRec answer() const;

  QLineEdit* EditOpis;
  QGroupBox *GroupBox1, *GroupBox2;
  std::array<QLabel*, 6> RowLabels{};  // forces X, Y, Z, then moments
  NumericEdit *EditPX, *EditPY, *EditPZ, *EditKX, *EditKY, *EditKZ;
  NumericEdit *EditPXx, *EditPYy, *EditPZz, *EditKXx, *EditKYy, *EditKZz;
  std::array<UpDown*, 12> UpDowns{};  // start X, Y, Z, end X, Y, Z, then moments
  QToolButton *SpeedButtonZs, *SpeedButtonZm, *SpeedButtonMax, *SpeedButtonHelp;
  QCheckBox* CheckBoxUklad;
  QLabel *LabelPokazuj, *LabelUkladow;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::array<NumericEdit*, 12> edits() const;
  QString text(double value, int edit) const;
  bool rowAllowed(int row) const;  // 0..2 forces, 3..5 moments
  QString topic() const;

  DialogContext context_;
  LineTypeDialogRequest request_;
  NumberFormat format_;
  BarAxesShower showAxes_;
  int fullHeight_ = 0, shortHeight_ = 0;
};

class TFormTypLod : public TarvoDialog {
 public:
  TFormTypLod(const DialogContext& context, const LineTypeDialogRequest& request, const NumberFormat& format);

  void ButtonOKClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  TLineLoadTypeRec answer() const;

  QLineEdit* EditOpis;
  QGroupBox* GroupBoxWartosci;
  NumericEdit *EditGr, *EditCW, *EditX, *EditY, *EditZ;
  UpDown *UpDownGr, *UpDownCW, *UpDownX, *UpDownY, *UpDownZ;
  QLabel *LabelX, *LabelY, *LabelZ;
  QToolButton* SpeedButtonHelp;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString number(double value) const;

  DialogContext context_;
  LineTypeDialogRequest request_;
  NumberFormat format_;
};

class TFormCisRama : public TarvoDialog {
 public:
  // `toggleAxes` ticks or unticks "Układy wsp.belek" of the main window.
  TFormCisRama(const DialogContext& context, const PressureSettings& settings, const NumberFormat& format,
               std::function<void(bool on)> toggleAxes = {});

  void ButtonOKClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  void CheckBoxZmClick();
  PressureSettings answer() const;

  QGroupBox *GroupBoxTemp, *GroupBox1, *GroupBox2, *GroupBox3;
  QLabel *Label4, *Label5, *Label6;
  NumericEdit *EditTp, *EditTk;
  UpDown *UpDownTp, *UpDownTk;
  QCheckBox *CheckBoxZm, *CheckBoxPro, *CheckBoxRow, *CheckBoxUklad, *CheckBoxIJ, *CheckBoxJK;
  QRadioButton *RadioButtonCX, *RadioButtonCY, *RadioButtonCZ, *RadioButtonSX, *RadioButtonSY, *RadioButtonSZ;
  QRadioButton *RadioButtonWY, *RadioButtonWZ;
  QToolButton* SpeedButtonHelp;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DialogContext context_;
  NumberFormat format_;
  std::function<void(bool)> toggleAxes_;
};

}  // namespace tarvo
