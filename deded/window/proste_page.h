#pragma once
// The page "Proste": plain shapes given by a few dimensions, and the
// variable height of those shapes along a member.

#include <array>

#include "deded/window/window_page.h"

namespace tarvo::deded {

class ProstePage : public WindowPage {
 public:
  ProstePage(PageContext& context, QWidget* sheet);

  void show() override { TabSheetProsteShow(); }
  void addControls(PageControls& c) const override;
  // The circle's exact formulas and its corner count, read whatever the page.
  void addBuildInputs(BuildInputs& in) const;

  void TabSheetProsteShow();
  void RadioGroupProsteClick();
  void RadioGroupProsteTypClick();
  void dimensionKeyPress(NumericEdit* edit, char& key);
  void dimensionUpDown(NumericEdit* edit, bool up);
  void CheckBoxScisleClick();
  void CheckBoxRuraGoracaClick();
  // Variable height.
  void updateVariableHeight(bool afterType);
  void CheckBoxZmiennyClick();
  void variableHeightStep(NumericEdit* edit, bool up);
  void variableHeightKeyPress(NumericEdit* edit, char& key);
  void previewVariableHeight();
  // "Koniec" hands back the section at the start of a member of varying
  // height.
  void showMemberStart();

  QLabel* Label6;
  RadioGroup* RadioGroupProste;
  RadioGroup* RadioGroupProsteTyp;
  std::array<NumericEdit*, 8> ProsteEdits{};  // H, T, S, W, Gg, Gd, Lg, Ld
  std::array<UpDown*, 8> ProsteUpDowns{};
  std::array<QLabel*, 8> ProsteLabels{};
  NumericEdit *EditH, *EditT, *EditS, *EditW, *EditGg, *EditGd, *EditLg, *EditLd;
  QCheckBox* CheckBoxScisle;
  QCheckBox* CheckBoxRuraGoraca;
  QCheckBox* CheckBoxZmienny;
  NumericEdit* EditZmienny;
  UpDown* UpDownZmienny;
  QLabel* Label35;
  NumericEdit* EditOdl;
  UpDown* UpDownOdl;

 private:
  void showProsteLayout();
  void placeProsteRows();
  void setProsteEditShown(int edit, const QString& caption, const QString& text);
  int prosteEditIndex(const NumericEdit* edit) const;
  // The figure being changed, when the page restores one.
  const TSectionFileRec& editedFigure() const;
};

}  // namespace tarvo::deded
