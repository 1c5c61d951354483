#pragma once
// The list window of the editor ("UnitListy"): one list of input data under
// a header with a section per column, the number format and own/running
// numbers, the text file, the clipboard and printing. The list itself is
// built by vavez/lists; this window shows it and carries it out.

#include <QString>
#include <filesystem>
#include <memory>

#include "common/core/list_text.h"
#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/lists/list_build.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QHeaderView;
class QLabel;
class QListView;
class QPushButton;
class QStandardItemModel;
class QStringListModel;
class QToolButton;

namespace tarvo {

struct EditorState;
class SelectionWindow;

// What the window works with; nothing is owned and all outlive it.
struct ListWindowContext {
  EditorState& state;
  SelectionWindow& main;
  UserInterface& ui;
  const Settings& settings;
  QWidget* owner = nullptr;
  // Where the description files are; empty: labels stay Polish.
  std::filesystem::path installFolder;
  ListClock clock = localDateTime;
  // Measures the columns in place of the window's fonts (tests).
  const TextMeasurer* measurer = nullptr;
};

// The list window's measuring through its fonts: "Courier New" size 10 for
// the list, size 8 for the header.
class QtListMeasurer : public TextMeasurer {
 public:
  explicit QtListMeasurer(int pixelsPerInch);
  int listWidth(std::string_view text) const override;
  int headerWidth(std::string_view text) const override;
  int listPixelsPerInch() const override { return ppi_; }

 private:
  int ppi_;
};

class TFormListy : public TarvoDialog {
 public:
  explicit TFormListy(ListWindowContext context);
  ~TFormListy() override;  // FormDestroy

  void BuildList();
  void FormActivate();
  void SpeedButtonListaClick();
  void CheckBoxFormatClick();
  void CheckBoxNumeryClick();
  void SpeedButtonHelpClick();
  void LabelDrukujClick();
  void SpeedButtonZapiszClick();
  void SpeedButtonSchowekClick();
  void ButtonOKClick();
  void HeaderControlListaSectionClick(int section);

  const BuiltList& list() const { return list_; }
  ListKind kind() const { return kind_; }

  QHeaderView* HeaderControlLista;
  QListView* ListBoxLista;
  QFrame* Bevel1;
  QFrame* Panel1;
  QToolButton* SpeedButtonLista;
  QLabel* LabelFormat;
  QLabel* LabelPop;
  QLabel* LabelPop1;
  QCheckBox* CheckBoxFormat;
  QComboBox* ComboBoxFormat;
  QCheckBox* CheckBoxNumery;
  QToolButton* SpeedButtonHelp;
  QToolButton* SpeedButtonDruk;
  QToolButton* SpeedButtonZapisz;
  QToolButton* SpeedButtonSchowek;
  QPushButton* ButtonOK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void layOut();
  Status writeHeader();
  // TranslateLabel with OutputTarget 1 while a list leaves the program.
  LabelTranslator outputTranslator();
  void warnMissingTranslation();

  ListWindowContext c_;
  QtListMeasurer measurer_;
  QStringListModel* lines_;
  QStandardItemModel* headerModel_;
  BuiltList list_;
  ListKind kind_ = ListKind::None;
  bool missingTranslation_ = false;
  bool activated_ = false;
};

// How a command opens the list window after setting its flag (and the
// picked items): the window built, captioned, "M" and "Numer" hidden as
// asked, "Numer" set from the header (which rebuilds the list), shown
// modally and freed. The command clears its flag afterwards.
struct ListWindowOptions {
  QString caption;
  bool hideFormatButton = false;  // "M"
  bool hideNumberCheck = false;   // "Numer"
  DialogPlace* place = nullptr;   // shown there and the closing place kept; else where it stood
};
ModalResult ShowListWindow(const ListWindowContext& context, const ListWindowOptions& options);

}  // namespace tarvo
