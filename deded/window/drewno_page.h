#pragma once
// The page "Drewniane": timber sections of one to five boards, their
// strength classes, fasteners, battens and variable height.

#include <optional>
#include <string>

#include "deded/window/window_page.h"

namespace tarvo::deded {

class DrewnoPage : public WindowPage {
 public:
  DrewnoPage(PageContext& context, QWidget* sheet);

  void show() override { TabSheetDrewnoShow(); }
  void addControls(PageControls& c) const override;
  // The classes of the parts and the fasteners.
  void addBuildInputs(BuildInputs& in) const;
  // The class on the web's button gives the density: the material menu is
  // not offered.
  bool classGivesDensity() const;

  void TabSheetDrewnoShow();
  void RadioGroupDrewnoClick();
  void CheckBoxGwozdzieClick();
  void CheckBoxOtw1Click();
  void SpeedButtonKlasaDrClick();
  void SpeedButtonKlasa1Click();
  void SpeedButtonKlasa3Click();
  void timberKeyPress(NumericEdit* edit, char& key);
  void timberUpDown(NumericEdit* edit, bool up);
  void CheckBoxZmiennyDrClick();
  void timberHeightKeyPress(NumericEdit* edit, char& key);
  void timberHeightStep(NumericEdit* edit, bool up);
  void CheckBoxPrzewDrClick();
  void RadioButtonWewClick();
  void RadioButtonZewClick();

  QLabel *Label42, *Label43;
  RadioGroup* RadioGroupDrewno;
  QGroupBox *GroupBoxDrGorne, *GroupBoxSrodnik, *GroupBoxDrDolne;
  NumericEdit *EditB1, *EditH1, *EditS1, *EditD1, *EditB2, *EditH2, *EditAdr, *EditB3, *EditH3, *EditS3, *EditD3, *EditDl;
  UpDown *UpDownB1, *UpDownH1, *UpDownS1, *UpDownD1, *UpDownB2, *UpDownH2, *UpDownAdr, *UpDownB3, *UpDownH3,
      *UpDownS3, *UpDownD3, *UpDownDl;
  QLabel *LabelB1, *LabelH1, *LabelS1, *LabelD1, *LabelB2, *LabelH2, *LabelRozstaw, *LabelB3, *LabelH3, *LabelS3,
      *LabelD3, *LabelDl, *LabelDl1;
  QToolButton *SpeedButtonKlasa1, *SpeedButtonKlasaDr, *SpeedButtonKlasa3;
  QLabel *Label40, *LabelKlasa2, *Label41, *LabelGw1, *LabelGw3;
  QCheckBox *CheckBoxOtw1, *CheckBoxOtw3, *CheckBoxGwozdzie, *CheckBoxPrzewDr;
  QComboBox* ComboBoxPrzew;
  QRadioButton *RadioButtonWew, *RadioButtonZew;
  QCheckBox* CheckBoxZmiennyDr;
  NumericEdit *EditZmianaDr, *EditOdlDr;
  UpDown *UpDownZmianaDr, *UpDownOdlDr;
  QLabel* LabelOdlDr;

 private:
  void buildGroups(QWidget* sheet);
  // The timber class the model editor fixed (second start parameter).
  std::optional<std::string> fixedClass() const;
  void showFastenerControls();
  void chooseTimberClass(QToolButton* button);
  void previewTimberHeight();
};

}  // namespace tarvo::deded
