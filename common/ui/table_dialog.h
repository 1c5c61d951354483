#pragma once
// "Opis tabeli" (UnitNumerStr): the dialog before a list is printed as a
// table. The title, the first page number, the numbered drawing, the page
// layout and the page the earlier tables left in the buffer. The editor and
// the results program open it; the printing itself stays with the opener.
// The results program's copy ("Opis wydruku") keeps its picture choice in
// the program, never in the job header.

#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/core/user_interface.h"
#include "jobfiles/job_header.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/enter_aware.h"
#include "platform/widgets/numeric_edit.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {

// The prompter topic of the dialog, on opening and on "?".
inline constexpr const char* kTableDialogTopic = "Drukowanie tabeli";

// What the dialog works with; nothing is owned and all outlive it.
struct TableDialogContext {
  TJobHeaderRec& header;
  std::int32_t& printedLinesOnPage;  // PrintedLinesOnPage
  int listRows = 0;                  // rows of the list to be printed
  UserInterface& ui;
  DialogPlace& place;  // DialogPosition
  // The page layout at `where`, true on "OK" (the header is then written);
  // `where` holds the layout's closing position afterwards. None: the
  // button is disabled.
  std::function<bool(DialogPlace& where, bool numberedDrawing)> openPageLayout;
  // Ends the buffered page: the footer when pages are numbered, else the
  // page end.
  std::function<void()> endBufferedPage;
  std::function<void()> choosePrinter;  // the print dialog
  std::function<void(int mode)> showPrompter;  // kTableDialogTopic
  bool prompterOn = false;                     // "Pokazuj suflera"
  // The results program's "Rysunek" and "Tylko model", which hold for the
  // next table only. None: the editor's "Rysunek z numerami" (+418).
  struct PictureChoice {
    bool& withPicture;
    bool& modelOnly;
  };
  std::optional<PictureChoice> picture;
};

class TFormNumerStr : public TarvoDialog {
 public:
  explicit TFormNumerStr(TableDialogContext& context, QWidget* owner = nullptr);

  // The opener's preparation: the title, the numbering and the line labels.
  void prepare(const std::string& description);

  void FormActivate();
  void UpDownNumerClick(UpDownButton button);
  void CheckBoxRysClick();
  void CheckBoxWynikiClick();
  void SpeedButtonUstawClick();
  void SpeedButtonBuforClick();
  void SpeedButtonKonfigClick();
  void SpeedButtonHelpClick();
  void ButtonOKClick() { closeWith(ModalResult::OK); }
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

  // The page number typed; an empty field counts as 1.
  int pageNumber() const;
  // "Drukuj z bufora" was used: the buffered page is printed, the table is not.
  bool bufferPrinted() const;

  EnterAware<QLineEdit>* EditOpis;
  QCheckBox* CheckBoxRys;
  QCheckBox* CheckBoxWyniki;
  QLabel* LabelLiczba;
  QLabel* LabelNumer;
  NumericEdit* EditNumer;
  UpDown* UpDownNumer;
  QLabel* LabelNaStronie;
  QLabel* LabelWBuforze;
  QToolButton* SpeedButtonKonfig;
  QToolButton* SpeedButtonUstaw;
  QToolButton* SpeedButtonBufor;
  QPushButton* ButtonOK;
  QPushButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showNumbering();
  TableDialogContext& c_;
};

}  // namespace tarvo
