/*
 * Builds and runs the dialog that picks the kind of calculation and its parameters, and hands them
 * back as one set of options. Construction lays out the controls with the dependent ones disabled,
 * then fills them from the job's header, its files and the stored settings. Choosing a kind
 * switches the fields that belong to it, and choosing a sort axis recomputes the band widths on
 * view. The confirm button checks the fields, stores the result and closes, so the options are
 * meaningful after a close with OK.
 */
#include "vavez/window/job/calculation_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "common/ui/numeric_keys.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/form_controls.h"
#include "vavez/core/band_renumbering.h"
#include "vavez/core/calculation_model.h"

namespace tarvo {

namespace {

// The largest number of four digits, in step with the length limit of EditBlok. It bounds both the
// up-down and the value read on confirming.
constexpr int kBlockLimit = 9999;
constexpr int kAccuracyLimit = 100;  // %


NumericEdit* edit(QWidget* parent, const char* name, const char* text, const QRect& geometry) {
  auto* e = named(new NumericEdit(parent), name, geometry);
  e->setText(utf8(text));
  return e;
}

UpDown* upDown(QWidget* parent, const char* name, const QRect& geometry) {
  return named(new UpDown(parent), name, geometry);
}

// Rounds to the nearest whole number, so 0,01 counts as 0. The up-downs can thus start from a
// field that holds a fraction.
int editInteger(const NumericEdit* edit) {
  return static_cast<int>(std::lround(ParseReal(edit->text().toStdString())));
}

}  // namespace

TFormOblicz::TFormOblicz(const ModelStore& store, const Settings& settings, UserInterface& ui, QWidget* owner)
    : TarvoDialog(owner), store_(store), settings_(settings), ui_(ui) {
  setObjectName("FormOblicz");
  setWindowTitle("Obliczenia");
  // The order matters: FormCreate writes to the controls that build makes.
  build();
  FormCreate();
}

void TFormOblicz::build() {
  setClientSize(430, 300);
  GroupBox1 = named(new QGroupBox(" Rodzaj ", this), "GroupBox1", {8, 4, 200, 150});
  RadioButtonLin = named(new QRadioButton("Statyka liniowa", GroupBox1), "RadioButtonLin", {8, 18, 185, 20});
  RadioButtonNielin = named(new QRadioButton("Statyka nieliniowa", GroupBox1), "RadioButtonNielin", {8, 38, 185, 20});
  RadioButtonIIrzad = named(new QRadioButton(utf8("Teoria II-go rzędu"), GroupBox1), "RadioButtonIIrzad", {8, 58, 185, 20});
  RadioButtonDyn = named(new QRadioButton(utf8("Częstości drgań własnych"), GroupBox1), "RadioButtonDyn", {8, 78, 185, 20});
  Label8 = namedLabel(GroupBox1, "Label8", "Liczba częstości", {24, 102, 100, 18});
  EditLCzes = edit(GroupBox1, "EditLCzes", "1", {126, 100, 40, 22});
  UpDownLCzes = upDown(GroupBox1, "UpDownLCzes", {166, 100, 16, 22});
  CheckBoxPodp = named(new QCheckBox(utf8("Podatność podpór"), GroupBox1), "CheckBoxPodp", {24, 124, 170, 20});
  RadioButtonLin->setChecked(true);

  GroupBox2 = named(new QGroupBox(" Optymalizacja ", this), "GroupBox2", {216, 4, 206, 150});
  Label1 = namedLabel(GroupBox2, "Label1", "Pasmo przed :", {8, 20, 90, 16});
  LabelPrzed = namedLabel(GroupBox2, "LabelPrzed", "", {104, 20, 60, 16});
  Label2 = namedLabel(GroupBox2, "Label2", "sortowanie :", {8, 42, 90, 16});
  ComboBoxSort = named(new QComboBox(GroupBox2), "ComboBoxSort", {104, 40, 94, 22});
  ComboBoxSort->setToolTip(utf8("Wybór kierunku sortowania"));
  LabelPo = namedLabel(GroupBox2, "LabelPo", "", {104, 64, 60, 16});
  Label5 = namedLabel(GroupBox2, "Label5", "minimalne :", {8, 84, 90, 16});
  LabelOpty = namedLabel(GroupBox2, "LabelOpty", "", {104, 84, 60, 16});
  Label9 = namedLabel(GroupBox2, "Label9", "Liczba", {8, 106, 42, 16});
  Label10 = namedLabel(GroupBox2, "Label10", "bloków", {8, 122, 42, 16});
  EditBlok = edit(GroupBox2, "EditBlok", "0", {52, 108, 34, 22});
  UpDown1 = upDown(GroupBox2, "UpDown1", {86, 108, 16, 22});
  // Two lines: the caption is wider than the room beside the block count;
  // the box ends short of the group's frame.
  CheckBoxImper = named(new QCheckBox("Dodaj\nimperfekcje", GroupBox2), "CheckBoxImper", {104, 104, 96, 40});
  Label2->setEnabled(false);
  ComboBoxSort->setEnabled(false);
  LabelPo->hide();

  GroupBox3 = named(new QGroupBox(utf8(" Pokaż  "), this), "GroupBox3", {8, 160, 200, 64});
  CheckBoxStart = named(new QCheckBox(utf8("planszę startu"), GroupBox3), "CheckBoxStart", {8, 18, 180, 20});
  CheckBoxKoniec = named(new QCheckBox(utf8("planszę końca"), GroupBox3), "CheckBoxKoniec", {8, 38, 180, 20});
  CheckBoxStart->setChecked(true);
  CheckBoxKoniec->setChecked(true);

  GroupBox4 = named(new QGroupBox(" Iteracje ", this), "GroupBox4", {216, 160, 206, 96});
  Label3 = namedLabel(GroupBox4, "Label3", "Maksymalna", {8, 18, 90, 16});
  Label4 = namedLabel(GroupBox4, "Label4", "liczba iteracji", {8, 34, 90, 16});
  EditLIter = edit(GroupBox4, "EditLIter", "10", {104, 22, 60, 22});
  UpDownLIter = upDown(GroupBox4, "UpDownLIter", {164, 22, 16, 22});
  Label6 = namedLabel(GroupBox4, "Label6", "Dokładność", {8, 50, 90, 16});
  Label7 = namedLabel(GroupBox4, "Label7", "rozwiązania", {8, 66, 90, 16});
  EditDIter = edit(GroupBox4, "EditDIter", "1%", {104, 54, 60, 22});
  UpDownDIter = upDown(GroupBox4, "UpDownDIter", {164, 54, 16, 22});
  CheckBoxZmienny = named(new QCheckBox("Zmienna struktura", this), "CheckBoxZmienny", {8, 230, 200, 20});

  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, 266, 30, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip("Porada");
  SpeedButtonAnuluj = named(new QToolButton(this), "SpeedButtonAnuluj", {216, 266, 96, 26});
  SpeedButtonAnuluj->setText("Anuluj");
  SpeedButtonAnuluj->setToolTip("Zamykanie okna bez dalszych działań");
  ButtonLicz = named(new QPushButton("Licz", this), "ButtonLicz", {326, 266, 96, 26});
  ButtonLicz->setToolTip(utf8("Wywołanie modułu rozwiązania"));
  ButtonLicz->setDefault(true);

  // These controls depend on the analysis kind or on the job's files, so they start disabled;
  // FormCreate or a radio button's handler turns on what applies.
  for (QWidget* w : {static_cast<QWidget*>(Label8), static_cast<QWidget*>(EditLCzes), static_cast<QWidget*>(UpDownLCzes),
                     static_cast<QWidget*>(CheckBoxPodp), static_cast<QWidget*>(CheckBoxImper), static_cast<QWidget*>(Label3),
                     static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7),
                     static_cast<QWidget*>(EditLIter), static_cast<QWidget*>(UpDownLIter), static_cast<QWidget*>(EditDIter),
                     static_cast<QWidget*>(UpDownDIter), static_cast<QWidget*>(CheckBoxZmienny)})
    w->setEnabled(false);

  // Counts stored in one byte cannot be typed beyond three digits and are
  // clamped to 255 when read; the up-downs stop at the same limits.
  EditLCzes->setMaxLength(3);
  EditLIter->setMaxLength(3);
  EditBlok->setMaxLength(4);
  // The three whole-number edits share one key handler; the accuracy edit has its own because it
  // takes a real number.
  EditLIter->setKeyPressHandler([this](char& k) { EditLIterKeyPress(k); });
  EditLCzes->setKeyPressHandler([this](char& k) { EditLIterKeyPress(k); });
  EditBlok->setKeyPressHandler([this](char& k) { EditLIterKeyPress(k); });
  EditDIter->setKeyPressHandler([this](char& k) { EditDIterKeyPress(k); });
  UpDownLIter->setClickHandler([this](UpDownButton b) { UpDownLIterClick(b); });
  UpDownLCzes->setClickHandler([this](UpDownButton b) { UpDownLCzesClick(b); });
  UpDown1->setClickHandler([this](UpDownButton b) { UpDown1Click(b); });
  UpDownDIter->setClickHandler([this](UpDownButton b) { UpDownDIterClick(b); });
  // Qt sends activated and clicked for the user's actions, not for setCurrentIndex or setChecked.
  // Code that sets a control itself therefore has to call the handler too.
  connect(ComboBoxSort, &QComboBox::activated, this, [this] { ComboBoxSortClick(); });
  connect(RadioButtonLin, &QRadioButton::clicked, this, [this] { RadioButtonLinClick(); });
  connect(RadioButtonNielin, &QRadioButton::clicked, this, [this] { RadioButtonNielinClick(); });
  connect(RadioButtonIIrzad, &QRadioButton::clicked, this, [this] { RadioButtonNielinClick(); });
  connect(RadioButtonDyn, &QRadioButton::clicked, this, [this] { RadioButtonDynClick(); });
  connect(CheckBoxStart, &QCheckBox::clicked, this, [this] { CheckBoxStartClick(); });
  connect(CheckBoxKoniec, &QCheckBox::clicked, this, [this] { CheckBoxKoniecClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  connect(ButtonLicz, &QPushButton::clicked, this, [this] { ButtonLiczClick(); });
  connectHelpButton(SpeedButtonHelp);
}

// True as soon as one of the job's files with these extensions exists; an empty list gives false.
bool TFormOblicz::anyFile(std::initializer_list<std::string_view> extensions) const {
  return std::any_of(extensions.begin(), extensions.end(), [this](std::string_view e) { return store_.job.exists(e); });
}

void TFormOblicz::FormCreate() {
  const TJobHeaderRec& h = store_.header;
  applyDialogColour(settings_);
  const ModelKind kind = h.kind();
  ComboBoxSort->addItem("Wg wsp. X");
  // Items are added in axis order, so the index plus 1 is the axis number: X is 1, Y is 2 and Z is
  // 3. Inserting an item between them would break the conversion in ComboBoxSortClick and
  // ButtonLiczClick.
  if (kind != ModelKind::StraightBeam) ComboBoxSort->addItem("Wg wsp. Y");
  if (isSpaceModel(kind)) ComboBoxSort->addItem("Wg wsp. Z");
  // The header's count is held between 0 and the table's size before it serves as a range: -1
  // gives no nodes, and 50 with a table of 40 gives 40.
  const auto count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(h.nodeCount, 0)), 0, store_.NodeTable().size());
  const std::vector<TNodeRec> nodes(store_.NodeTable().begin(), store_.NodeTable().begin() + static_cast<std::ptrdiff_t>(count));
  // An axis the list does not offer falls back to the last item: axis 3 with two items gives
  // min(2, 1) = 1, which is Y.
  ComboBoxSort->setCurrentIndex(std::min(DefaultSortAxis(nodes) - 1, ComboBoxSort->count() - 1));
  ComboBoxSortClick();

  // A job whose optional files cannot be read offers only what needs none.
  auto available = ReadAnalysisAvailability(store_);
  if (available) available_ = *available;
  const bool schemes = h.schemeCount > 0;
  RadioButtonLin->setEnabled(schemes);
  RadioButtonNielin->setEnabled(available_.nonlinear);
  RadioButtonIIrzad->setEnabled(available_.secondOrder);
  RadioButtonDyn->setEnabled(available_.naturalVibration);
  // Without schemes the linear kind is off, so the choice moves to vibration. The handler is
  // called directly to bring the dependent fields in line.
  if (!schemes) {
    RadioButtonDyn->setChecked(true);
    RadioButtonDynClick();
  }
  CheckBoxImper->setEnabled(store_.job.exists("IMP"));
  // A count of zero in the header keeps the 1 set in build.
  if (h.frequencyCount != 0) EditLCzes->setText(QString::number(h.frequencyCount));
  // A minimum of zero or less in the header is replaced by 1e-6, and "Kropka" counts as false when
  // it was never stored.
  const NumberFormat format{kVariableDecimals, h.minimumNumber > 0 ? h.minimumNumber : 1e-6f,
                            readSettingBool(settings_, setup_key::kClose, "Kropka", false)};
  if (h.analysisKind == 2 || h.analysisKind == 3 || h.subsoilKind == 1) {
    EditLIter->setText(QString::number(h.staticIterationLimit));
    EditDIter->setText(QString::fromStdString(FormatReal(RealMode::Variable, 4, h.iterationAccuracy, 4, format)) + "%");
  }
  // The box changes only when a stored value was read; otherwise the check made in build stays.
  // The variable is set again before the second read so that the first result cannot leak into it.
  bool value = true;
  if (settings_.RegReadBool(setup_key::kZure, "SolBegin", value)) CheckBoxStart->setChecked(value);
  value = true;
  if (settings_.RegReadBool(setup_key::kZure, "SolEnd", value)) CheckBoxKoniec->setChecked(value);
  // One of the files alone is not enough: a variable structure is offered, and then checked at
  // once, only with two or more schemes.
  if (anyFile({"ZMP", "ZMG", "ZMB", "ZME", "MOS"}) && h.schemeCount > 1) {
    CheckBoxZmienny->setEnabled(true);
    CheckBoxZmienny->setChecked(true);
  }
  // With this kind of subsoil even the linear analysis takes an iteration limit, as
  // ButtonLiczClick also assumes. The handler is called for the fields alone; it does not check
  // the nonlinear radio button.
  if (h.subsoilKind == 1) RadioButtonNielinClick();
}

// The callback runs after the base class has handled the event, and again at each later show.
void TFormOblicz::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (onActivate) onActivate();
}

// Recomputes the three band widths for the axis chosen. The model and the node lists are built
// anew on each call, so a sort along one axis leaves nothing behind for the next.
void TFormOblicz::ComboBoxSortClick() {
  auto model = BuildCalculationModel(store_);
  if (!model) {
    // The start itself reports what keeps the model from being built.
    LabelPrzed->setText("?");
    LabelOpty->setText("?");
    return;
  }
  ElementNodeLists lists = BuildElementNodeLists(*model);
  const auto axis = static_cast<std::uint8_t>(ComboBoxSort->currentIndex() + 1);
  const BandRenumbering band = RenumberForNarrowBand(lists, *model, store_.header.planeElementCount, axis);
  LabelPrzed->setText(QString::number(band.bandBefore));
  // With plate numbering the sort controls keep the disabled state from build, and ButtonLiczClick
  // then leaves sortAxis at its default.
  if (!band.plateNumbering) {
    ComboBoxSort->setEnabled(true);
    Label2->setEnabled(true);
    LabelPo->show();
    LabelPo->setText(QString::number(band.bandAfterSort));
  }
  LabelOpty->setText(QString::number(band.band));
}

// The two groups switch separately: linear passes false and false, the iterative static kinds true
// and false, vibration true and true.
void TFormOblicz::setIterationControls(bool iterations, bool frequencies) {
  for (QWidget* w : {static_cast<QWidget*>(EditLIter), static_cast<QWidget*>(UpDownLIter),
                     static_cast<QWidget*>(EditDIter), static_cast<QWidget*>(UpDownDIter),
                     static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label6),
                     static_cast<QWidget*>(Label7)})
    w->setEnabled(iterations);
  for (QWidget* w : {static_cast<QWidget*>(EditLCzes), static_cast<QWidget*>(UpDownLCzes),
                     static_cast<QWidget*>(Label8)})
    w->setEnabled(frequencies);
}

void TFormOblicz::RadioButtonLinClick() {
  setIterationControls(false, false);
  CheckBoxPodp->setEnabled(false);
  // RadioButtonDynClick clears and disables this box, so a return to the linear kind has to
  // restore it.
  if (anyFile({"ZMP", "ZMB", "ZME"}) && store_.header.schemeCount > 1) {
    CheckBoxZmienny->setEnabled(true);
    CheckBoxZmienny->setChecked(true);
  }
}

void TFormOblicz::RadioButtonNielinClick() {
  const TJobHeaderRec& h = store_.header;
  // The question comes back until the user agrees; after that variantsMarked_ stays true and goes
  // out as deleteAddedVariants. A refusal returns to the linear kind before the iteration values
  // are filled in.
  if (h.addedVariantCount > 0 && !variantsMarked_) {
    if (!askQuestion(ui_, "Dodatkowe warianty będą usunięte", "Kontynuować?")) {
      RadioButtonLin->setChecked(true);
      RadioButtonLinClick();
      return;
    }
    // Carried out only when "Licz" confirms an iterative analysis.
    variantsMarked_ = true;
  }
  setIterationControls(true, false);
  // A limit of zero in the header gives 5, and an accuracy of zero or less gives 1%. Whatever was
  // typed before is overwritten.
  EditLIter->setText(h.staticIterationLimit != 0 ? QString::number(h.staticIterationLimit) : QString("5"));
  if (h.iterationAccuracy > 0) {
    const NumberFormat format{kVariableDecimals, h.minimumNumber > 0 ? h.minimumNumber : 1e-6f,
                              readSettingBool(settings_, setup_key::kClose, "Kropka", false)};
    EditDIter->setText(QString::fromStdString(FormatReal(RealMode::Variable, 4, h.iterationAccuracy, 4, format)) + "%");
  } else {
    EditDIter->setText("1%");
  }
}

// Vibration uses both the iteration and the frequency fields and excludes a variable structure. It
// puts in its own starting values, 16 iterations and 0,01%, in place of the header's.
void TFormOblicz::RadioButtonDynClick() {
  setIterationControls(true, true);
  CheckBoxPodp->setEnabled(true);
  CheckBoxZmienny->setChecked(false);
  CheckBoxZmienny->setEnabled(false);
  EditLIter->setText("16");
  EditDIter->setText("0,01%");
}

void TFormOblicz::EditLIterKeyPress(char& key) {
  // Enter is taken out by clearing the key, and it skips the filter, which is meant for characters
  // typed into the field.
  if (key == kEnterKey) {
    key = '\0';
    ButtonLicz->setFocus();
    return;
  }
  filterNumericKeyWithBeep(kUnsignedIntegerKeys, key);
}

void TFormOblicz::EditDIterKeyPress(char& key) {
  if (key == kEnterKey) {
    key = '\0';
    EditDIter->setText(EditDIter->text() + " %");
    ButtonLicz->setFocus();
    return;
  }
  filterNumericKeyWithBeep(kUnsignedRealKeys, key);
}

namespace {
// The result is clamped after the step, so with a minimum of 2, Down on 2 stays at 2, and a typed
// value outside the range is pulled into it. The text becomes the bare number, so a caller has to
// put back a unit.
void step(NumericEdit* edit, UpDownButton button, int minimum, int maximum) {
  const int value = editInteger(edit) + (button == UpDownButton::Up ? 1 : -1);
  edit->setText(QString::number(std::clamp(value, minimum, maximum)));
}
}  // namespace

// The lower limits differ: at least two iterations and one frequency, while zero blocks is
// allowed.
void TFormOblicz::UpDownLIterClick(UpDownButton b) { step(EditLIter, b, 2, kByteOptionLimit); }
void TFormOblicz::UpDownLCzesClick(UpDownButton b) { step(EditLCzes, b, 1, kByteOptionLimit); }
void TFormOblicz::UpDown1Click(UpDownButton b) { step(EditBlok, b, 0, kBlockLimit); }

// Moves in whole percent. From 0,01% the value first rounds to 0, so Up gives 1%, and Down gives
// -1, which is clamped to 1% as well.
void TFormOblicz::UpDownDIterClick(UpDownButton b) {
  step(EditDIter, b, 1, kAccuracyLimit);
  EditDIter->setText(EditDIter->text() + "%");
}

// Clearing the second of the two boxes checks the other one, so at least one is on after a click.
// CheckBoxKoniecClick does the same the other way round.
void TFormOblicz::CheckBoxStartClick() {
  if (!CheckBoxStart->isChecked() && !CheckBoxKoniec->isChecked()) CheckBoxKoniec->setChecked(true);
}

void TFormOblicz::CheckBoxKoniecClick() {
  if (!CheckBoxStart->isChecked() && !CheckBoxKoniec->isChecked()) CheckBoxStart->setChecked(true);
}

// Closes without touching chosen_; the main window takes any result but OK as no options.
void TFormOblicz::SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

// Reads a whole number into value. Empty text or a fraction such as 1,5 is reported, the field
// gets the focus and value is left alone. A number out of range is no error: with a maximum of
// 255, 300 becomes 255, and the field is rewritten to show what was taken.
bool TFormOblicz::readInteger(NumericEdit* edit, int maximum, int& value) {
  bool ok = false;
  const int typed = edit->text().trimmed().toInt(&ok);
  if (!ok) {
    showError(ui_, "'" + edit->text().toStdString() + "' nie jest liczbą całkowitą");
    edit->setFocus();
    return false;
  }
  value = std::clamp(typed, 0, maximum);
  if (value != typed) edit->setText(QString::number(value));
  return true;
}

// Gathers the fields into a local set first. A failed read returns before chosen_ is assigned, so
// the dialog stays open with the user's entries for correction.
void TFormOblicz::ButtonLiczClick() {
  CalculationOptions o;
  if (RadioButtonDyn->isChecked())
    o.analysis = AnalysisChoice::NaturalVibration;
  else if (RadioButtonNielin->isChecked())
    o.analysis = AnalysisChoice::Nonlinear;
  else if (RadioButtonIIrzad->isChecked())
    o.analysis = AnalysisChoice::SecondOrder;
  const bool vibration = o.analysis == AnalysisChoice::NaturalVibration;
  const bool iterations = o.analysis != AnalysisChoice::Linear || store_.header.subsoilKind == 1;
  // The frequency and iteration fields are read only when the kind uses them, so bad text in a
  // field that does not apply cannot block the start. The block count is read for each kind.
  if (vibration && !readInteger(EditLCzes, kByteOptionLimit, o.frequencyCount)) return;
  if (iterations && !readInteger(EditLIter, kByteOptionLimit, o.iterationLimit)) return;
  if (!readInteger(EditBlok, kBlockLimit, o.blockCount)) return;
  o.accuracy = ParseReal(EditDIter->text().toStdString());
  o.supportFlexibility = CheckBoxPodp->isChecked();
  o.variableStructure = CheckBoxZmienny->isChecked();
  // isVisibleTo tells whether the box would show once the dialog does, so the answer does not
  // depend on the dialog being on screen.
  o.addImperfections = CheckBoxImper->isChecked() && CheckBoxImper->isVisibleTo(this);
  o.solverWaitsBefore = CheckBoxStart->isChecked();
  o.solverWaitsAfter = CheckBoxKoniec->isChecked();
  o.deleteAddedVariants = variantsMarked_;
  if (ComboBoxSort->isEnabled()) o.sortAxis = static_cast<std::uint8_t>(ComboBoxSort->currentIndex() + 1);
  chosen_ = o;
  closeWith(ModalResult::OK);
}

CalculationOptions TFormOblicz::options() const { return chosen_; }

}  // namespace tarvo
