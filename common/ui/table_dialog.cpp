#include "common/ui/table_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/core/page_layout.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

// The page layout opens this far below the table dialog's place.
constexpr int kPageLayoutBelow = 100;
// The caption, the empty lines around it and the titles a table adds.
constexpr int kTableExtraLines = 4;


QToolButton* speedButton(QWidget* parent, const char* name, const char* caption, const char* hint, QRect at) {
  QToolButton* b = named(new QToolButton(parent), name, at);
  b->setText(utf8(caption));
  if (hint) b->setToolTip(utf8(hint));
  return b;
}

}  // namespace

TFormNumerStr::TFormNumerStr(TableDialogContext& context, QWidget* owner) : TarvoDialog(owner), c_(context) {
  setWindowTitle(utf8("Opis tabeli"));
  setClientSize(400, 226);
  EditOpis = named(new EnterAware<QLineEdit>(this), "EditOpis", {8, 8, 384, 24});
  EditOpis->onEnter = [this] { ButtonOK->setFocus(); };
  CheckBoxRys = named(new QCheckBox(utf8("Rysunek z numerami"), this), "CheckBoxRys", {8, 40, 180, 20});
  CheckBoxWyniki = named(new QCheckBox(utf8("Tylko model"), this), "CheckBoxWyniki", {200, 40, 180, 20});
  CheckBoxWyniki->setChecked(true);
  CheckBoxWyniki->setEnabled(false);
  LabelLiczba = named(new QLabel(utf8("Wydrukowano stron:"), this), "LabelLiczba", {8, 68, 200, 20});
  LabelNumer = named(new QLabel(utf8("Numer początkowej strony"), this), "LabelNumer", {8, 94, 180, 20});
  EditNumer = named(new NumericEdit(this), "EditNumer", {196, 92, 48, 24});
  EditNumer->setKeyPressHandler([this](char& key) {
    if (key == '\r') {
      ButtonOK->setFocus();
      key = '\0';
      return;
    }
    filterNumericKeyWithBeep(kUnsignedIntegerKeys, key);
  });
  UpDownNumer = named(new UpDown(this), "UpDownNumer", {244, 92, 18, 24});
  UpDownNumer->setClickHandler([this](UpDownButton b) { UpDownNumerClick(b); });
  LabelNaStronie = named(new QLabel(utf8("Liczba linii na stronie:"), this), "LabelNaStronie", {8, 122, 200, 20});
  LabelWBuforze = named(new QLabel(utf8("Liczba linii w buforze:70"), this), "LabelWBuforze", {208, 122, 184, 20});
  SpeedButtonKonfig = speedButton(this, "SpeedButtonKonfig", "Wybór drukarki", "Wybór i konfiguracja drukarki",
                                  {8, 152, 120, 26});
  SpeedButtonUstaw =
      speedButton(this, "SpeedButtonUstaw", "Ustaw stronę", "Konfiguracja strony wydruku", {136, 152, 120, 26});
  SpeedButtonBufor =
      speedButton(this, "SpeedButtonBufor", "Drukuj z bufora", "Wydrukowanie strony", {264, 152, 128, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {136, 192, 80, 26});
  ButtonOK->setToolTip(utf8("Drukowanie tabeli"));
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {224, 192, 80, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  SpeedButtonHelp = speedButton(this, "SpeedButtonHelp", "?", "Porada", {312, 192, 26, 26});
  for (QPushButton* b : {ButtonOK, SpeedButtonAnuluj}) b->setAutoDefault(false);

  // FormCreate
  if (c_.picture) {
    setWindowTitle(utf8("Opis wydruku"));
    CheckBoxRys->setText(utf8("Rysunek"));
    CheckBoxRys->setChecked(c_.picture->withPicture);
    CheckBoxWyniki->setChecked(c_.picture->modelOnly);
    CheckBoxWyniki->setEnabled(c_.picture->withPicture);
    connect(CheckBoxWyniki, &QCheckBox::clicked, this, [this] { CheckBoxWynikiClick(); });
  } else {
    CheckBoxRys->setChecked(c_.header.tablesWithDrawing != 0);
  }
  SpeedButtonUstaw->setEnabled(static_cast<bool>(c_.openPageLayout));
  connect(CheckBoxRys, &QCheckBox::clicked, this, [this] { CheckBoxRysClick(); });
  connect(SpeedButtonKonfig, &QToolButton::clicked, this, [this] { SpeedButtonKonfigClick(); });
  connect(SpeedButtonUstaw, &QToolButton::clicked, this, [this] { SpeedButtonUstawClick(); });
  connect(SpeedButtonBufor, &QToolButton::clicked, this, [this] { SpeedButtonBuforClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
}

void TFormNumerStr::prepare(const std::string& description) {
  EditOpis->setText(QString::fromStdString(description.empty() ? c_.header.title : description));
  showNumbering();
  LabelLiczba->setVisible(c_.header.firstPageNumber > 0);
}

void TFormNumerStr::showNumbering() {
  const std::int32_t n = c_.header.firstPageNumber;
  const bool numbered = n >= 0;
  for (QWidget* w : std::initializer_list<QWidget*>{LabelLiczba, LabelNumer, EditNumer, UpDownNumer})
    w->setVisible(numbered);
  // The job's printouts go on from the page after the last one printed.
  const int first = n > 0 ? n : 1;
  LabelLiczba->setText(utf8("Wydrukowano stron: ") + QString::number(first - 1));
  EditNumer->setText(QString::number(first));
  // The lines a printed page really takes, an unset count included.
  LabelNaStronie->setText(utf8("Liczba linii na stronie: ") +
                          QString::number(linesPerPageForPrinting(c_.header.linesPerPage)));
  LabelWBuforze->setText(utf8("Liczba linii w buforze: ") + QString::number(c_.printedLinesOnPage));
  LabelWBuforze->setVisible(c_.printedLinesOnPage > 0);
  SpeedButtonBufor->setVisible(c_.printedLinesOnPage > 0);
}

void TFormNumerStr::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

void TFormNumerStr::FormActivate() {
  if (c_.prompterOn && c_.showPrompter) c_.showPrompter(1);
  const TJobHeaderRec& h = c_.header;
  if (h.noNewPage != 1) return;
  const int perPage = linesPerPageForPrinting(h.linesPerPage);
  const int room = h.firstPageNumber >= 0 ? perPage - 1 : perPage;
  if (room < c_.listRows + c_.printedLinesOnPage + kTableExtraLines)
    showWarning(c_.ui, "Nowa tabela będzie podzielona");
}

int TFormNumerStr::pageNumber() const {
  const QString text = EditNumer->text().trimmed();
  if (text.isEmpty()) return 1;
  return std::max(1, text.toInt());
}

bool TFormNumerStr::bufferPrinted() const { return !SpeedButtonBufor->isEnabled(); }

void TFormNumerStr::UpDownNumerClick(UpDownButton button) {
  const int step = button == UpDownButton::Up ? 1 : -1;
  EditNumer->setText(QString::number(std::max(1, pageNumber() + step)));
}

void TFormNumerStr::CheckBoxRysClick() {
  if (!c_.picture) {
    c_.header.tablesWithDrawing = CheckBoxRys->isChecked() ? 1 : 0;
    return;
  }
  c_.picture->withPicture = CheckBoxRys->isChecked();
  CheckBoxWyniki->setEnabled(c_.picture->withPicture);
}

void TFormNumerStr::CheckBoxWynikiClick() {
  if (c_.picture) c_.picture->modelOnly = CheckBoxWyniki->isChecked();
}

void TFormNumerStr::SpeedButtonUstawClick() {
  if (!c_.openPageLayout) return;
  DialogPlace where{c_.place.left, c_.place.top + kPageLayoutBelow};
  const bool ok = c_.openPageLayout(where, CheckBoxRys->isChecked());
  c_.place = where;
  if (!ok) return;
  if (c_.header.linesPerPage == 0) c_.header.linesPerPage = c_.picture ? kResultsUnsetLinesPerPage : kUnsetLinesPerPage;
  showNumbering();
}

void TFormNumerStr::SpeedButtonBuforClick() {
  SpeedButtonBufor->setEnabled(false);
  if (c_.endBufferedPage) c_.endBufferedPage();
  c_.printedLinesOnPage = 0;
  closeWith(ModalResult::OK);
}

void TFormNumerStr::SpeedButtonKonfigClick() {
  if (c_.choosePrinter) c_.choosePrinter();
}

void TFormNumerStr::SpeedButtonHelpClick() {
  if (c_.showPrompter) c_.showPrompter(2);
}

}  // namespace tarvo
