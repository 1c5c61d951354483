/*
 * Declares five modal dialogs whose widgets are public pointers and whose private members keep
 * what they need after construction. A caller builds a dialog from a request and a number format
 * or a summary, shows it and looks at the modal result. TFormSzkody, TFormMasaWlasna and
 * TFormObroty then hand back what was entered through a const method, while the other two offer no
 * such method.
 */
#pragma once
// The dialogs of ground deformation ("Rozpełzanie", "Wybrzuszenie",
// "Wklęśnięcie"), of masses ("Zamiana mas", the mass summary, "Masa
// własna") and of the forces of rotational motion. Each is made from the
// request of its command and read after it closes.

#include "common/core/number_format.h"
#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/loads/displacement_mass_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {


class TFormSzkody : public TarvoDialog {
 public:
  // No copy of the request is kept as a member, so whatever later methods need from it has to be
  // in the widgets, context_, format_ or linear_ by the end of construction.
  TFormSzkody(const DialogContext& context, const GroundDeformationRequest& request, const NumberFormat& format);
  void ButtonOKClick() { closeWith(ModalResult::OK); }
  // Abort has a meaning of its own for the caller: editGroundDeformation enables the main buttons
  // again on this result only.
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  GroundDeformationAnswer answer() const;

  QLabel *LabelOpis, *LabelKierunek, *LabelPocz, *LabelKoniec;
  QLineEdit* EditOpis;
  QGroupBox* GroupBox1;
  QRadioButton *RadioButtonX, *RadioButtonY, *RadioButtonZ;
  NumericEdit *EditPocz, *EditKoniec;
  UpDown *UpDownPocz, *UpDownKoniec;
  QCheckBox* CheckBoxPlaszcz;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 private:
  QString unit() const;
  void step(NumericEdit* edit, UpDownButton button);
  DialogContext context_;
  NumberFormat format_;
  bool linear_ = true;
};

class TFormZamienMasy : public TarvoDialog {
 public:
  TFormZamienMasy(const DialogContext& context, const MassReplacement& replacement, const NumberFormat& format,
                  float minimumNumber);
  void SpeedButtonZamienClick();

  QListWidget* ListBoxWar;
  QToolButton* SpeedButtonZamien;
  NumericEdit* EditNowa;
  UpDown* UpDownNowa;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 private:
  // The lines of ListBoxWar and values_ must stay in step, because a line shows formatted text
  // while values_ holds the stored number behind it.
  void fillList();
  MassReplacement replacement_;
  NumberFormat format_;
  std::vector<float> values_;  // behind the list's lines, as stored
};

class TFormMasaPole : public TarvoDialog {
 public:
  TFormMasaPole(const DialogContext& context, const MassSummary& summary);
  QLabel *LabelCiezar, *LabelMasa, *LabelSkup, *Labelbelki, *LabelPlaskie;
  QPushButton* ButtonOK;
};

class TFormMasaWlasna : public TarvoDialog {
 public:
  TFormMasaWlasna(const DialogContext& context, double multiplier, double modelMass, const NumberFormat& format);
  // The caller reads this only after the dialog closed with OK; otherwise it returns an empty
  // optional and the entry is dropped.
  double multiplier() const;

  QLabel *Label1, *LabelMasa, *Label2;
  NumericEdit* EditMnoznik;
  UpDown* UpDownMnoznik;
  QToolButton* SpeedButtonHelp;
  QPushButton* ButtonOK;

 private:
  void showMass();
  double modelMass_;
  NumberFormat format_;
};

// Unlike the other dialogs here, this one is asked for its answer after every outcome, so answer()
// takes the modal result and must cope with a cancelled dialog too.
class TFormObroty : public TarvoDialog {
 public:
  TFormObroty(const DialogContext& context, const RotationRequest& request, const NumberFormat& format,
              float minimumNumber);
  void ButtonOKClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  // The answer after the dialog closed with `result`.
  RotationAnswer answer(ModalResult result) const;

  QGroupBox* GroupBoxWart;
  QRadioButton *RadioButtonObr, *RadioButtonEps;
  NumericEdit *EditObr, *EditEps, *EditDl;
  UpDown *UpDownObr, *UpDownEps, *UpDownDl;
  QLabel *Label1, *Label2;
  QGroupBox* GroupBoxOs;
  QRadioButton *RadioButtonXY, *RadioButtonZ;
  QToolButton* SpeedButtonHelp;
  QPushButton *SpeedButtonAnuluj, *ButtonOK;

 private:
  void applyChoice();
  QString number(double v) const;
  RotationRequest request_;
  NumberFormat format_;
};

}  // namespace tarvo
