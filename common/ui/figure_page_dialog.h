#pragma once
// "Rysunek" (UnitDrukuj): the page dialog of a printed figure. The printer,
// the figure's margins on the paper, its format and size, its position on
// the page and the scale at which the model fits. "OK" and "Drukuj
// niekompletną stronę" store the choice in the job header and hand the
// printing to the opener. The arithmetic is common/core/figure_page.

#include <QGroupBox>
#include <functional>
#include <string>
#include <vector>

#include "common/core/figure_page.h"
#include "common/core/user_interface.h"
#include "common/ui/printer_link.h"
#include "jobfiles/job_header.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarvo {

// The prompter topic of the dialog, on opening and on "?".
inline constexpr const char* kFigurePageTopic = "Strona z rysunkami";

// Where and how the confirmed figure is printed.
struct FigurePrintChoice {
  int position = 0;  // 0-based: FiguresOnPage becomes position + 1
  int positionCount = 1;
  bool vertical = false;  // "Pionowo": the page is printed landscape
  // "Drukuj niekompletną stronę": the page ends after this figure whatever
  // positions are left.
  bool endPage = false;
};

// Prints the figure the page dialog confirmed with `print`: the document is
// begun in the figure's orientation when none is open, the figure goes to
// the chosen position, and the page ends once it is full or when asked. An
// error of the printer comes back before anything is printed.
Status printConfirmedFigure(PrinterPageState& page, PrinterLink& printer, const FigurePrintChoice& choice,
                            const std::function<Status()>& print);

// What the dialog works with; nothing is owned and all outlive it.
struct FigurePageContext {
  TJobHeaderRec& header;
  FigurePrinter printer;  // DRUKARKA
  int figuresOnPage = 0;  // FiguresOnPage: a begun page keeps its format
  // The projected model, m, for the scale at which it fits.
  double extentX = 0, extentY = 0;
  bool& showPageSetup;  // ShowPageSetup
  UserInterface& ui;
  const Settings* settings = nullptr;  // the dialog colour; none: the default
  // The print dialog; gives back whether it prints into a file. None: the
  // button is disabled.
  std::function<bool()> choosePrinter;
  // The print dialog's print-to-file, set from "Zapis do pliku" on "OK".
  std::function<void(bool)> setPrintToFile;
  // Writes the job header and prints the figure; the dialog has stored the
  // choice in the header by then.
  std::function<void(const FigurePrintChoice&)> print;
  // kFigurePageTopic: mode 1 on opening, 2 on "?".
  std::function<void(int mode)> showPrompter;
  bool prompterOn = false;                     // "Pokazuj suflera"
  // FigurePositionCount of a begun page (figuresOnPage > 0): its figures'
  // positions and size stay as its first figure laid them out.
  int positionsOnPage = 0;
};

// A column-wise radio group whose items are replaced as the page changes.
class FigurePositionGroup : public QGroupBox {
 public:
  FigurePositionGroup(const QString& title, int columns, QWidget* parent);
  void setItems(const std::vector<std::string>& items);
  int count() const { return static_cast<int>(buttons_.size()); }
  // -1 when nothing is chosen.
  int itemIndex() const;
  void setItemIndex(int index);
  QRadioButton* button(int index) const { return buttons_.at(index); }

 private:
  int columns_;
  std::vector<QRadioButton*> buttons_;
};

class TFormDrukuj : public TarvoDialog {
 public:
  explicit TFormDrukuj(FigurePageContext& context, QWidget* owner = nullptr);

  void FormActivate();
  void ButtonOKClick();
  void LabelDrukujClick();
  void LabelKonfigClick();
  void SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }
  void SpeedButtonHelpClick();
  void ComboBoxFormatChange();
  void CheckBoxSkalaClick();
  void UpDownGornyClick(UpDownButton b);
  void UpDownLewyClick(UpDownButton b);
  void UpDownWysClick(UpDownButton b);
  void UpDownSzerClick(UpDownButton b);
  void UpDownSkalaClick(UpDownButton b);

  int MinimumFigureScale() const { return minimumScale_; }

  QToolButton* SpeedButtonKonfig;
  QCheckBox* CheckBoxPlik;
  NumericEdit* EditGorny;
  UpDown* UpDownGorny;
  NumericEdit* EditLewy;
  UpDown* UpDownLewy;
  QGroupBox* GroupBoxFormat;
  QComboBox* ComboBoxFormat;
  QCheckBox* CheckBoxPion;
  QLabel* LabelWys;
  NumericEdit* EditWys;
  UpDown* UpDownWys;
  QLabel* LabelSzer;
  NumericEdit* EditSzer;
  UpDown* UpDownSzer;
  QCheckBox* CheckBoxSkala;
  NumericEdit* EditSkala;
  UpDown* UpDownSkala;
  FigurePositionGroup* RadioGroupPolozenie;
  QCheckBox* CheckBoxNie;
  QPushButton* ButtonOK;
  QToolButton* LabelDrukuj;
  QPushButton* SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void marginEntered(NumericEdit* edit, int printerMargin, int step);
  void sizeEntered(NumericEdit* edit, int step);
  void scaleEntered(int step);
  void sizeFromFormat();
  void computeMinimumScale();
  void rebuildPositions();
  bool pageBegun() const;
  void enableSizeControls();
  bool customFormat() const;
  int topMargin() const;
  int leftMargin() const;
  int figureHeight() const;
  int figureWidth() const;
  void saveAndPrint(bool endPage);

  FigurePageContext& c_;
  int minimumScale_ = 1;
};

}  // namespace tarvo
