#pragma once
// "Tabela wykluczeń": the exclusion groups of the set being edited, one
// column of ticks per group, on the working copy of the set's records that
// its opener holds (state.dialogs.EditedSetRecords). It touches no file.

#include <array>

#include "platform/widgets/dialog_base.h"
#include "postra/core/state/results_state.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tarvo {

class TFormWarunek : public TarvoDialog {
 public:
  static constexpr int kColumns = 10;

  TFormWarunek(ResultsState& state, ResultsContext& context, QWidget* owner = nullptr);

  // Shows the columns of the stored groups (and an empty one when
  // AddExclusionGroup is set) and fills them from the records.
  void buildColumns();
  void CheckListBoxClick(int group);    // 1..10
  void SpeedButtonZClick(int group);     // "Z": every tick of the column inverted
  void SpeedButtonListaClick(int group);
  void SpeedButtonNowaClick();
  void ButtonOKClick();
  // The ticks of the ten columns, ticks[g - 1][v - 1].
  std::array<std::vector<bool>, kColumns> ticks() const;
  int shownColumns() const;

  QLabel* LabelWarianty;
  QListWidget* ListBoxWar;
  std::array<QLabel*, kColumns> Label{};               // Label1..Label10
  std::array<QListWidget*, kColumns> CheckListBox{};   // CheckListBox1..10
  std::array<QToolButton*, kColumns> SpeedButton{};    // SpeedButton1..10 "Lista"
  std::array<QToolButton*, kColumns> SpeedButtonZ{};   // SpeedButton12..21 "Z"
  QToolButton* SpeedButtonNowa;
  QFrame* Bevel1;
  QFrame* Panel1;
  QPushButton *ButtonAnuluj, *ButtonPomoc, *ButtonOK;

 private:
  ResultsState& state_;
  ResultsContext& context_;
  bool filling_ = false;
};

// Opens the table 50 pixels right of and below DialogPlace; true after
// "OK". AddExclusionGroup and ExclusionGroupCount are set by the caller.
bool showExclusionTable(ResultsState& state, ResultsContext& context, QWidget* owner);

}  // namespace tarvo
