/*
 * Gathers the settings for a nonlinear calculation of one variant and has a new job created from
 * them. The constructor searches the job for cables, supports, subsoil and cracking elements and
 * presets the kind of analysis from what it finds. After that the text fields hold the values: the
 * step handlers parse a field, change the number and write it back, and request() reads the fields
 * at the end. ShowNonlinearDialog disables the main buttons, runs the dialog, takes the request
 * while the form still exists and passes it to CreateDerivedJob. The buttons are enabled again
 * unless a job was created.
 */
#include "postra/window/t_form_nielin.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/core/number_text.h"
#include "jobfiles/bound_files.h"
#include "platform/widgets/form_controls.h"
#include "postra/window/step_spin_box.h"

namespace tarvo {

namespace {

// One decimal with a decimal comma, as the fields show reals.
QString real(double v) {
  // The rounded text is what request() later parses, so 1.26 becomes "1,3" and counts as 1.3 from
  // then on.
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return QString::fromLatin1(text).replace('.', ',');
}

// The percent sign is dropped without dividing: "1%" gives 1, not 0.01, and UpDownDokClick and
// request() both work in percent.
double parsed(const QLineEdit* edit) {
  QString t = edit->text();
  t.remove('%');
  return ParseReal(t.toStdString());
}

// Used for its arrows beside a separate line edit: the number lives in the edit, and the box
// reports steps through onStep.
StepSpinBox* upDown(QWidget* parent, const char* name, const QRect& geometry) {
  auto* b = named(new StepSpinBox(parent), name, geometry);
  b->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  return b;
}

bool anyCable(const ResultsState& s) {
  for (const TBarRec& b : s.model.CalcBars)
    if (b.kind == 2 || b.kind == 3) return true;
  return false;
}

// Walks the TGR file in records of 84 bytes and stops at the first with a nonzero byte 43 or 44,
// or a positive float at byte 80. A file that cannot be read counts as no nonlinear subsoil.
bool nonlinearSubsoil(const ResultsState& s) {
  const RecordFile file(s.job.path("TGR"), 84);
  auto bytes = file.readAll();
  if (!bytes) return false;
  // The condition asks for a whole record, so an incomplete tail is left out: of 200 bytes the
  // records at 0 and 84 are read and the last 32 are skipped.
  for (std::size_t at = 0; at + 84 <= bytes->size(); at += 84) {
    const std::uint8_t* r = bytes->data() + at;
    float limit = 0;
    // Copied byte by byte because reading a float through a cast byte pointer is not allowed by
    // the language. The value is taken in the byte order of the machine.
    std::memcpy(&limit, r + 80, 4);
    if (r[43] != 0 || r[44] != 0 || limit > 0) return true;
  }
  return false;
}

}  // namespace

TFormNielin::TFormNielin(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormNielin");
  setWindowTitle(utf8("Obliczenia nieliniowe"));
  applyDialogColour(context.settings);
  const TJobHeaderRec& h = state.JobHeader;
  const int kind = h.modelKind;
  RadioButtonIIgi = named(new QRadioButton(utf8("Rozwiązanie wg teorii II-go rzędu"), this), "RadioButtonIIgi",
                          {8, 8, 260, 20});
  RadioButtonNielin =
      named(new QRadioButton(utf8("Nieliniowości strukturalne"), this), "RadioButtonNielin", {8, 30, 260, 20});
  RadioButtonNielin->setEnabled(false);
  RadioButtonIIgi->setVisible((kind >= 1 && kind <= 6) || kind == 10);
  GroupBox2 = named(new QGroupBox(utf8(" Elementy nieliniowe "), this), "GroupBox2", {8, 54, 260, 70});
  CheckBoxCiegna = named(new QCheckBox(utf8("Cięgna"), GroupBox2), "CheckBoxCiegna", {8, 18, 120, 20});
  CheckBoxPodpory = named(new QCheckBox(utf8("Podpory"), GroupBox2), "CheckBoxPodpory", {130, 18, 120, 20});
  CheckBoxPodloze = named(new QCheckBox(utf8("Podłoże"), GroupBox2), "CheckBoxPodloze", {8, 42, 120, 20});
  CheckBoxPekaj = named(new QCheckBox(utf8("Elem. pękające"), GroupBox2), "CheckBoxPekaj", {130, 42, 120, 20});
  // Disabling the group disables the four boxes in it, so they report what the job contains and
  // cannot be changed by the user.
  GroupBox2->setEnabled(false);
  auto* iterLabel = named(new QLabel(utf8("Iteracje"), this), "LabelIter", {280, 8, 80, 18});
  (void)iterLabel;
  EditIter = named(new QLineEdit("10", this), "EditIter", {280, 28, 60, 22});
  EditIter->setToolTip(utf8("Dopuszczalna liczba iteracji"));
  UpDownIter = upDown(this, "UpDownIter", {342, 28, 18, 22});
  EditDok = named(new QLineEdit("1%", this), "EditDok", {280, 60, 60, 22});
  EditDok->setToolTip(utf8("Maksymalna różnica przemieszczeń w sąsiednich krokach"));
  UpDownDok = upDown(this, "UpDownDok", {342, 60, 18, 22});
  LabelWariant = named(new QLabel(utf8("Wybierz wariant dla którego będą obliczenia"), this), "LabelWariant",
                       {8, 130, 352, 18});
  ListBox = named(new QListWidget(this), "ListBox", {8, 150, 352, 120});
  CheckBoxOblicz = named(new QCheckBox(utf8("Wartości obliczeniowe"), this), "CheckBoxOblicz", {8, 276, 180, 20});
  CheckBoxOblicz->setEnabled(false);
  EditOblicz = named(new QLineEdit("1,0", this), "EditOblicz", {200, 276, 60, 22});
  EditOblicz->setToolTip(utf8("Mnożnikwybranego wariantu"));
  EditOblicz->setEnabled(false);
  UpDownOblicz = upDown(this, "UpDownOblicz", {262, 276, 18, 22});
  EditOpis = named(new QLineEdit(this), "EditOpis", {8, 306, 352, 22});
  EditOpis->setToolTip(utf8("Słowny komentarz do zadania"));
  EditZadanie = named(new QLineEdit(this), "EditZadanie", {8, 336, 260, 22});
  EditZadanie->setToolTip(utf8("Nazwa nowego zadania"));
  SpeedButtonKat = named(new QToolButton(this), "SpeedButtonKat", {272, 336, 88, 22});
  SpeedButtonKat->setText(utf8("Przeglądaj"));
  SpeedButtonKat->setToolTip(utf8("Przeglądanie zasobów komputera"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {8, 368, 110, 26});
  ButtonOK->setToolTip(utf8("Obliczenia nieliniowe"));
  // Stays off until ListBoxClick gets a row, since request() makes the variant number from the
  // current row and no row would give 0.
  ButtonOK->setEnabled(false);
  SpeedButtonAnuluj = named(new QToolButton(this), "SpeedButtonAnuluj", {126, 368, 110, 26});
  SpeedButtonAnuluj->setText("Anuluj");
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {244, 368, 116, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip("Porada");
  setClientSize(368, 402);

  // The nonlinear elements the job has.
  const bool cables = (kind < 7 || (kind == 10 && h.activeBarCount > 0)) && anyCable(state);
  CheckBoxCiegna->setChecked(cables);
  CheckBoxPodpory->setChecked(state.job.exists("NPD"));
  CheckBoxPodloze->setChecked(nonlinearSubsoil(state));
  CheckBoxPekaj->setChecked(h.crackingElementCount > 0);
  bool anyBox = false;
  for (QCheckBox* b : {CheckBoxCiegna, CheckBoxPodpory, CheckBoxPodloze, CheckBoxPekaj}) {
    // A box for an element the job lacks is hidden, so the group lists just what was found.
    b->setVisible(b->isChecked());
    anyBox = anyBox || b->isChecked();
  }
  // The structural choice is opened only for a job with analysisKind 0 and at least one of these
  // elements. Otherwise the second-order theory is preset for kinds 1 to 6 and 10. The kind is
  // tested there besides isVisible, which is false for a child of a window not yet shown.
  if (h.analysisKind == 0 && anyBox) {
    RadioButtonNielin->setEnabled(true);
    RadioButtonNielin->setChecked(true);
  } else if (RadioButtonIIgi->isVisible() || (kind >= 1 && kind <= 6) || kind == 10) {
    RadioButtonIIgi->setChecked(true);
  }
  auto showGroup = [this] { GroupBox2->setVisible(!RadioButtonIIgi->isChecked()); };
  showGroup();
  // The toggled signal comes when the button goes on and when it goes off, so this one connection
  // follows both radio buttons.
  connect(RadioButtonIIgi, &QRadioButton::toggled, this, showGroup);
  // Such a job offers no choice of variant: the list is disabled, request() takes variant 1, and
  // OK must be enabled here because no row will do it.
  if (h.analysisKind == 3) {
    GroupBox2->setTitle(utf8(" Elementy usunięte "));
    LabelWariant->setText(utf8("Obciążenia"));
    ListBox->setEnabled(false);
    ButtonOK->setEnabled(true);
  }
  const VariantInputs& v = state.variants;
  const std::int32_t b = state.schemeCount();
  for (std::int32_t n = 1; n <= state.variantCount(); ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    const std::string name = i < v.VariantNames.size() ? v.VariantNames[i] : std::string();
    // Numbers above the scheme count also show their place among the added variants: with 3
    // schemes and 5 variants the list reads 1, 2, 3, 4/1, 5/2.
    const std::string number = n <= b ? std::to_string(n) : std::to_string(n) + "/" + std::to_string(n - b);
    ListBox->addItem(utf8(number + "." + name));
  }
  // The limit of 93 includes the suffix of 13 characters, so a title of up to 80 characters keeps
  // the suffix whole.
  EditOpis->setText(utf8(h.title + " (Nieliniowe)").left(93));
  EditZadanie->setText(QString::fromStdString(state.JobPath.string()) + "N");

  connect(ListBox, &QListWidget::currentRowChanged, this, [this](int row) { ListBoxClick(row); });
  connect(CheckBoxOblicz, &QCheckBox::clicked, this, [this] { CheckBoxObliczClick(); });
  UpDownIter->onStep = [this](int d) { UpDownIterClick(d); };
  UpDownDok->onStep = [this](int d) { UpDownDokClick(d); };
  UpDownOblicz->onStep = [this](int d) { UpDownObliczClick(d); };
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(EditZadanie, &QLineEdit::returnPressed, this, [this] {
    if (ButtonOK->isEnabled()) ButtonOK->setFocus();
  });
  connect(SpeedButtonKat, &QToolButton::clicked, this, [this] {
    // The picture serves to point at a folder. Choosing /a/b/x.bmp while the field holds /c/ramaN
    // gives /a/b/ramaN: the new folder with the name already typed.
    const QString chosen = QFileDialog::getOpenFileName(this, "Katalog", QString::fromStdString(state_.JobFolder.string()),
                                                        utf8("Szkice zadań (*.bmp)"));
    if (chosen.isEmpty()) return;
    EditZadanie->setText(QFileInfo(chosen).absolutePath() + "/" + QFileInfo(EditZadanie->text()).fileName());
  });
  setHelpHandler([this] { context_.view.showPrompterTopic("Obliczenia nieliniowe", true); });
  connectHelpButton(SpeedButtonHelp);
  context.view.showPrompterTopic("Obliczenia nieliniowe", false);
}

void TFormNielin::ListBoxClick(int row) {
  // Qt reports row -1 when the list has no current item.
  if (row < 0) return;
  const auto i = static_cast<std::size_t>(row);
  const double plus = i < state_.variants.PlusFactors.size() ? state_.variants.PlusFactors[i] : 1.0;
  EditOblicz->setEnabled(true);
  // setChecked does not emit clicked, so CheckBoxObliczClick does not run and the multiplier is
  // put back to "1,0" below. A plus factor of 1.0 would change nothing, so the box is then
  // disabled.
  CheckBoxOblicz->setChecked(false);
  CheckBoxOblicz->setEnabled(plus != 1.0);
  EditOblicz->setText("1,0");
  ButtonOK->setEnabled(true);
  ButtonOK->setFocus();
}

void TFormNielin::CheckBoxObliczClick() {
  const int row = ListBox->currentRow();
  // Without a current row the index would wrap to a huge number, hence the lower bound 0.
  const auto i = static_cast<std::size_t>(std::max(row, 0));
  const double plus = i < state_.variants.PlusFactors.size() ? state_.variants.PlusFactors[i] : 1.0;
  EditOblicz->setText(CheckBoxOblicz->isChecked() ? real(plus) : "1,0");
}

void TFormNielin::UpDownIterClick(int step) {
  // At least 2 iterations remain: "2" stepped down stays 2. Text that is no number reads as 0, so
  // a step up from it gives 2 as well.
  const int n = std::max(EditIter->text().toInt() + step, 2);
  EditIter->setText(QString::number(n));
}

void TFormNielin::UpDownDokClick(int step) {
  double v = parsed(EditDok) + 0.1 * step;
  // The small tolerance lets a value that rounding put just under 0.1 pass as 0.1; lower ones are
  // raised to 0.1. The starting "1%" stepped up becomes "1,1%".
  if (v < 0.1 - 1e-9) v = 0.1;
  EditDok->setText(real(v) + "%");
}

void TFormNielin::UpDownObliczClick(int step) {
  double v = parsed(EditOblicz) + 0.1 * step;
  // A tiny negative remainder of the subtraction would be shown as "-0,0". Going on below zero is
  // allowed.
  if (std::fabs(v) < 1e-6) v = 0;
  EditOblicz->setText(real(v));
}

DerivedJobRequest TFormNielin::request() const {
  DerivedJobRequest r;
  r.path = derivedJobPath(state_, EditZadanie->text().toStdString());
  r.description = EditOpis->text().toStdString();
  r.variant = state_.JobHeader.analysisKind == 3 ? 1 : ListBox->currentRow() + 1;
  // 2 stands for the second-order theory and 3 for structural nonlinearity.
  r.analysisKind = RadioButtonIIgi->isChecked() ? 2 : 3;
  r.iterations = EditIter->text().toInt();
  r.multiplier = parsed(EditOblicz);
  r.accuracy = parsed(EditDok);
  return r;
}

void TFormNielin::ButtonOKClick() {
  // Built by the same derivedJobPath call as in request(), so the name tested here is the one the
  // request carries. A taken name leaves the dialog open for another.
  const std::filesystem::path path = derivedJobPath(state_, EditZadanie->text().toStdString());
  if (auto taken = derivedJobTaken(state_, path)) {
    showWarning(context_.ui, *taken, "(" + path.string() + ")");
    EditZadanie->setFocus();
    return;
  }
  closeWith(ModalResult::OK);
}

bool ShowNonlinearDialog(ResultsState& state, ResultsContext& context, QWidget* owner) {
  state.panel.enableMainButtons(false, false);
  context.view.panelChanged();
  DerivedJobRequest request;
  bool ok = false;
  {
    TFormNielin form(state, context, owner);
    DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
    ok = form.showModalAt(place) == ModalResult::OK;
    state.DialogPlace = {place.left, place.top};
    // The fields die with the form at the end of this block, so the request is copied out first.
    if (ok) request = form.request();
  }
  // On success the main buttons are left disabled for the caller; after a cancel or a failed
  // creation they are enabled again below.
  if (ok && CreateDerivedJob(state, context, request)) return true;
  state.panel.enableMainButtons(true, true);
  context.view.panelChanged();
  return false;
}

}  // namespace tarvo
