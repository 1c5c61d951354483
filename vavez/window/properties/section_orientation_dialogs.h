#pragma once
// The dialogs of sections on bars: "Ustawienie przekroju" / "Zmienny
// przekroj" (the direction of an assignment), "Obracanie przekrojów" (every
// action works on the picked bars at once), "Oś y' " (the y′ axis towards a
// node or a global axis) and "Pokaż przekrój" (what to show). Each is built
// from its request, shown modally and read after "OK"; the magnification and
// axes controls act on the sketch at once through the request's callbacks.

#include <array>

#include "vavez/properties/section_orientation_window.h"
#include "vavez/window/properties/material_dialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

class NumericEdit;
class UpDown;

class TFormKierPrz : public MaterialDialogBase {
 public:
  TFormKierPrz(const MaterialDialogContext& context, SectionDirectionRequest request);
  void ButtonOKClick();
  void UpDownMaxDClick(bool up);
  SectionDirectionAnswer answer() const;

  QLabel* Label1;  // "Oś y` do"
  QGroupBox* GroupBoxOs;
  QRadioButton* RadioButtonBez;
  std::array<QRadioButton*, 6> axisButtons{};  // RadioButtonpX .. RadioButtonmZ
  QLabel* LabelMaxD;
  QLabel* LabelMaxDd;
  NumericEdit* EditMaxD;
  UpDown* UpDownMaxD;
  QLabel* Label4;  // "Skala"
  QComboBox* ComboBoxSkala;
  QCheckBox* CheckBoxUklad;
  QCheckBox* CheckBoxStale;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  SectionDirectionRequest request_;
};

class TFormObrocPrz : public MaterialDialogBase {
 public:
  TFormObrocPrz(const MaterialDialogContext& context, SectionTurnRequest request);
  void SpeedButton90Click();
  void SpeedButtonKatClick();

  QToolButton* SpeedButton90;
  QCheckBox* CheckBoxRazem;
  QToolButton* SpeedButtonKat;
  NumericEdit* EditKat;
  UpDown* UpDownKat;
  QToolButton* SpeedButtonY;
  QToolButton* SpeedButtonZ;
  QComboBox* ComboBoxSkala;
  QCheckBox* CheckBoxUklad;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAbort;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  SectionTurnRequest request_;
  bool activated_ = false;
};

class TFormUstawPrz : public MaterialDialogBase {
 public:
  TFormUstawPrz(const MaterialDialogContext& context, SectionAxisRequest request);
  std::uint8_t choice() const;

  QRadioButton* RadioButtonW;  // "Węzła"
  std::array<QRadioButton*, 6> axisButtons{};  // "osi +X" .. "osi -Z"
  QComboBox* ComboBoxSkala;
  QCheckBox* CheckBoxUklad;
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  SectionAxisRequest request_;
};

class TFormPokazPrz : public MaterialDialogBase {
 public:
  TFormPokazPrz(const MaterialDialogContext& context, const ShowSectionsRequest& request);
  ShowSectionsAnswer answer() const;

  QComboBox* ComboBoxPrz;
  QCheckBox* CheckBoxWidok;  // "Pokaż model w widoku"
  QRadioButton* RadioButtonWybrany;
  QRadioButton* RadioButtonKolei;
  QRadioButton* RadioButtonRazem;
  QLabel* LabelSkala;
  QComboBox* ComboBoxSkala;
  QCheckBox* CheckBoxUklad;  // "Układy wsp.belki"
  QPushButton* ButtonOK;
  QToolButton* SpeedButtonAnuluj;

 private:
  void showTogetherControls();
  bool filled_ = false;
};

}  // namespace tarvo
