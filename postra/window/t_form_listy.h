#pragma once
// The list window of the results program. A command fills the list buffers
// of ResultsState::lists, sets its table's flag and shows the window; the
// window builds the table (BuildResultList) at activation and after every
// change of the number format or the numbering, and offers printing, the
// text file, the file with forces (reaction lists) and the clipboard. The
// exclusion group and the multipliers dialogs ask for their tables by their
// modes (GroupListMode, AttributeListMode).

#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/core/list_text.h"
#include "common/ui/list_printing.h"
#include "platform/widgets/dialog_base.h"
#include "postra/core/lists/result_tables.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QComboBox;
class QHeaderView;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QToolButton;

namespace tarvo {

class TFormListy : public TarvoDialog {
 public:
  // Without a context the window shows its table and offers nothing that
  // writes or asks.
  TFormListy(ResultsState& state, const QString& caption, QWidget* owner = nullptr,
             ResultsContext* context = nullptr);
  ~TFormListy() override;

  void FormActivate();
  // BuildResultList into the list boxes, the header and the labels.
  void rebuild();
  // "?": the prompter's topic of the table on demand; shown only for tables
  // that have one.
  void SpeedButtonHelpClick();
  void SpeedButtonListaClick();
  void CheckBoxFormatClick();
  void CheckBoxNumeryClick();
  void ButtonOKClick() { closeWith(ModalResult::OK); }
  void DrukujListeClick();
  void LabelZapiszClick();
  void ZapiszListeDoPliku();
  void ZapiszPlikSilowy();
  void SpeedButtonSchowekClick();

  // The save dialog: the chosen file, or nothing on cancel. Tests replace it.
  std::function<std::filesystem::path()> chooseSaveFile;
  // The description of a file with forces ("Słowny opis pliku z siłami"),
  // nothing on "Anuluj". Tests replace it.
  std::function<std::optional<std::string>(const std::string& preset)> askForceFileDescription;
  ListClock clock = localDateTime;
  // The printer the list prints on: the program's one printer when the
  // window has the program's services; none: "Drukuj" does nothing.
  PrinterLink* printer = nullptr;
  // The results picture on paper (OutputTarget 2); none: no picture block.
  NumberedDrawing drawing;

  QHeaderView* HeaderControlLista;
  QListWidget* ListBoxMax;
  QListWidget* ListBoxMin;
  QToolButton* SpeedButtonHelp;
  QToolButton* SpeedButtonLista;
  QCheckBox* CheckBoxFormat;
  QComboBox* ComboBoxFormat;
  QLabel* LabelFormat;
  QLabel* LabelMiejsc;
  QLabel* LabelPrzecinku;
  QCheckBox* CheckBoxNumery;
  QToolButton* LabelDrukuj;
  QToolButton* LabelZapisz;
  QToolButton* SpeedButtonSchowek;
  QPushButton* ButtonOK;
  QLabel* LabelCzas;
  QLabel* LabelIter;
  QLabel* LabelBlad;
  QMenu* PopupMenuListaRea;

  const ResultTable& table() const { return table_; }

 public:
  void setVisible(bool visible) override;

 private:
  void layoutTable();
  std::string caption() const;
  // The target file of "Zapisz" after the overwrite question; empty when
  // the command ends.
  std::filesystem::path outputFile();
  LabelTranslator outputTranslator(bool& missing) const;

  ResultsState& state_;
  ResultsContext* context_;
  // The side panel's state when the window first took it, given back when
  // the window goes: a list opened from a dialog must not leave the panel
  // disabled after that dialog ends.
  std::optional<std::pair<bool, bool>> panelBefore_;
  ResultTable table_;
  QStandardItemModel* heads_;
  bool unreadableSaid_ = false;
  int listHeight_ = 0;
};

}  // namespace tarvo
