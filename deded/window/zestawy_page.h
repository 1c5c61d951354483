/*
 * Keeps the user's choices in the shared `CurrentDefinition`: handlers for lists, arrangements and
 * distances write to it, refill what depends on the choice and call RecomputeSection. A new
 * family, source or series resets the list indices, because they belong to the old lists.
 * afterBuild then puts the distances used back into the edits, and addControls hands the
 * definition over for saving.
 */
#pragma once
// The page "Zestawy": sets of two to four equal profiles, their
// arrangement, distances and battens.

#include <QStringList>
#include <array>

#include "deded/window/window_page.h"

namespace tarvo::deded {

class ZestawyPage : public WindowPage {
 public:
  ZestawyPage(PageContext& context, QWidget* sheet);

  void show() override { TabSheetZestawyShow(); }
  void addControls(PageControls& c) const override;
  void afterBuild() override;

  void TabSheetZestawyShow();
  void RadioGroupUkladClick();
  void RadioGroupUkladWyborClick();
  void RadioGroupUkladTypClick();
  void ComboBoxUkladChange();
  void ComboBoxUklad2Change();
  // Arrangement button `k` (1..11) clicked.
  void SpeedButtonUkladClick(int k);
  void EditUkladKeyPress(NumericEdit* edit, char& key);
  void UpDownUkladClick(NumericEdit* edit, bool up);
  void LabelPrzewiazkiClick();

  QLabel *Label17, *Label18, *Label19;
  RadioGroup *RadioGroupUklad, *RadioGroupUkladWybor, *RadioGroupUkladTyp, *RadioGroupUkladCienki;
  QComboBox *ComboBoxUklad, *ComboBoxUklad2;
  QFrame* Panel2;
  std::array<QToolButton*, 11> SetButtons{};  // SpeedButton1 .. SpeedButton11
  QLabel *LabelH, *LabelV;
  NumericEdit *EditUkladH, *EditUkladV;
  UpDown *UpDownUkladH, *UpDownUkladV;
  QToolButton* LabelPrzewiazki;
  // Whether H and V accept a minus sign; set by SpeedButtonUkladClick and cleared by
  // hideSetDistances.
  bool SpacingHNegative = false, SpacingVNegative = false;

 private:
  void hideSetDistances();
  void showSetDistance(bool second, const char* caption, const char* hint, const QString& text);
  bool loadSetPictures(int family);
  // `k` counts from 1, unlike the index of SetButtons.
  void pressSetButton(int k);
  void loadSetLists();
  void loadSetSecondList();
  void startOnDescribedSize();
  void setRadioItems(RadioGroup* group, const QStringList& items, int index);
  void restoreSetsPage();
};

}  // namespace tarvo::deded
