/*
 * Builds the material dialogs in code and turns what they show into material records. A
 * constructor creates the widgets, wires their signals and applies the colour settings if the
 * context has them; callbacks are set on the finished object and tested before use. In the
 * concrete and timber dialogs a click on a design code or a new class updates choice_, the choice
 * gives the shown texts, and offered() reads those texts back into a record. The filling_ flag
 * keeps a combo box that is being refilled from starting this update too early.
 */
#include "vavez/window/properties/material_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/properties/material_report.h"

namespace tarvo {

QToolButton* flatButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  auto* b = named(new QToolButton(parent), name, geometry);
  b->setText(QString::fromUtf8(caption));
  b->setAutoRaise(true);
  return b;
}

QPushButton* okButton(QWidget* parent, const QRect& geometry) {
  QPushButton* b = namedButton(parent, "ButtonOK", "OK", geometry);
  // Qt makes a push button in a dialog auto-default, so Enter in an edit could press OK and close
  // the form instead of moving on to the next field.
  b->setAutoDefault(false);
  return b;
}

namespace {

QString shown(const std::string& text) { return utf8(text); }
std::string textOf(const QLabel* label) { return label->text().toStdString(); }
std::string textOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

// The old caption comes first in the parameters, but the new choice is placed on top: with top =
// 168 the buttons sit at 168 and 188.
void OfferButtons::build(QWidget* parent, int top, const char* oldCaption, const char* newCaption) {
  RadioButtonNowy = named(new QRadioButton(QString::fromUtf8(newCaption), parent), "RadioButtonNowy", {10, top, 200, 20});
  RadioButtonStary = named(new QRadioButton(QString::fromUtf8(oldCaption), parent), "RadioButtonStary", {10, top + 20, 200, 20});
  // Ungrouped radio buttons of one parent exclude each other. The group keeps this pair
  // independent of other radio buttons placed directly on the dialog.
  auto* group = new QButtonGroup(parent);
  group->addButton(RadioButtonNowy);
  group->addButton(RadioButtonStary);
}

void OfferButtons::set(const OfferRadios& r) {
  RadioButtonNowy->setVisible(r.newVisible);
  RadioButtonStary->setVisible(r.oldVisible);
  // Qt ignores unchecking the checked button of an exclusive group, so the call with false may do
  // nothing. The call with true settles the pair: with oldChecked false, checking the new button
  // is what clears the old one.
  RadioButtonStary->setChecked(r.oldChecked);
  RadioButtonNowy->setChecked(!r.oldChecked);
}

// Reads the checked state, not the visibility, so a hidden button can still be the choice.
OfferChoice OfferButtons::choice() const { return {RadioButtonNowy->isChecked(), RadioButtonStary->isChecked()}; }

MaterialDialogBase::MaterialDialogBase(const MaterialDialogContext& context, const char* topic,
                                       OnActivation onActivation)
    : TarvoDialog(context.owner), context_(context), topic_(QString::fromUtf8(topic)), onActivation_(onActivation) {
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(topic_, 2);
  });
}

QToolButton* MaterialDialogBase::helpButton(const QRect& geometry) {
  QToolButton* help = flatButton(this, "SpeedButtonHelp", "?", geometry);
  connectHelpButton(help);
  return help;
}

// activated_ is set on the first show even if the prompter is off, so switching it on later does
// not bring the topic up when the same dialog is shown again. The help button does not depend on
// this flag.
void MaterialDialogBase::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (activated_ || onActivation_ == OnActivation::Nothing) return;
  activated_ = true;
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic(topic_, 1);
}

TFormMatZwykly::TFormMatZwykly(const MaterialDialogContext& context, const MaterialReport& report)
    : MaterialDialogBase(context, "Materiał", OnActivation::Nothing) {
  setObjectName("FormMatZwykly");
  setWindowTitle(QString::fromUtf8("Materiał"));
  setClientSize(470, 250);
  ListBox1 = named(new QListWidget(this), "ListBox1", {10, 10, 450, 150});
  QFont courier("Courier New");
  // The hint makes Qt look for another fixed-width font where Courier New is missing, which keeps
  // the spacing of the report lines.
  courier.setStyleHint(QFont::Monospace);
  ListBox1->setFont(courier);
  for (const std::string& line : materialReportLines(report.record, context.format)) ListBox1->addItem(shown(line));
  radios.build(this, 168, "Zamień stary materiał", "Dodaj nowy materiał");
  ButtonOK = okButton(this, {390, 215, 70, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {310, 215, 70, 25});
  SpeedButtonRysuj = flatButton(this, "SpeedButtonRysuj", "Rysuj", {230, 215, 70, 25});
  helpButton({10, 215, 25, 25});
  // An offer can be accepted or refused, so it needs the radio buttons and the cancel button.
  // Otherwise a numbered material is only displayed: OK is the one closing button left, and the
  // radio buttons are hidden without ever being set, so neither is checked.
  if (report.mode == ReportMode::Offer) {
    radios.set(report.radios);
    SpeedButtonRysuj->hide();
  } else {
    setWindowTitle(utf8(" Materiał nr: " + std::to_string(report.number)));
    radios.RadioButtonNowy->hide();
    radios.RadioButtonStary->hide();
    SpeedButtonAnuluj->hide();
    SpeedButtonRysuj->setVisible(report.drawButton);
  }
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  // Drawing leaves the dialog open. onDraw is assigned after construction, so it is tested at the
  // click and not here.
  connect(SpeedButtonRysuj, &QToolButton::clicked, this, [this] {
    if (onDraw) onDraw();
  });
  if (context.settings) applyDialogColour(*context.settings);
}

TFormMatInny::TFormMatInny(const MaterialDialogContext& context, const OfferRadios& offer)
    : MaterialDialogBase(context, "Materiał/Inny") {
  setObjectName("FormMatInny");
  setWindowTitle(QString::fromUtf8("Materiał"));
  setClientSize(330, 290);
  namedLabel(this, "LabelOpis", "Opis", {10, 10, 120, 18});
  EditOpis = namedEdit(this, "EditOpis", {130, 8, 190, 24}, "Inny");
  EditOpis->setMaxLength(80);
  // Makes one labelled row. The handler is given the edit itself because EditKeyPress chooses the
  // unit and the next focus by comparing pointers.
  const auto edit = [this](const char* name, const char* label, const char* text, int top) {
    namedLabel(this, "", label, {10, top + 2, 120, 18});
    auto* e = named(new NumericEdit(this), name, {130, top, 190, 24});
    e->setText(QString::fromUtf8(text));
    e->setKeyPressHandler([this, e](char& key) { EditKeyPress(e, key); });
    return e;
  };
  EditE = edit("EditE", "E", "20000 MPa", 38);
  EditNi = edit("EditNi", "ni", "0.1667", 68);
  EditGa = edit("EditGa", "Ciężar właściwy", "25 kN/m^3", 98);
  EditAl = edit("EditAl", "Wsp.termiczny", "0.00001 1/stC", 128);
  radios.build(this, 160, "Zamień stary", "Dodaj nowy");
  radios.set(offer);
  SpeedButtonBaza = flatButton(this, "SpeedButtonBaza", "Dodaj do opisów materiałowych", {10, 210, 310, 25});
  ButtonOK = okButton(this, {250, 255, 70, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {170, 255, 70, 25});
  helpButton({10, 255, 25, 25});
  // The description is a plain QLineEdit that does not pass through EditKeyPress, so its Enter
  // step is wired here.
  connect(EditOpis, &QLineEdit::returnPressed, this, [this] { EditE->setFocus(); });
  connect(SpeedButtonBaza, &QToolButton::clicked, this, [this] { SpeedButtonBazaClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
}

// Reads the fields as they stand, units included: ParseReal is handed text such as "20000 MPa".
// The value of ni goes into the field shared with the shear modulus, and the single thermal
// coefficient fills both thermal fields.
TMaterialRec TFormMatInny::record() const {
  TMaterialRec m;
  m.name = EditOpis->text().left(80).toStdString();
  m.materialKind = static_cast<std::uint8_t>(MaterialKind::OtherIsotropic);
  m.elasticModulus = static_cast<float>(ParseReal(textOf(EditE)));
  m.poissonOrShearModulus = static_cast<float>(ParseReal(textOf(EditNi)));
  m.unitWeight = static_cast<float>(ParseReal(textOf(EditGa)));
  m.thermalExpansion = m.thermalExpansion2 = static_cast<float>(ParseReal(textOf(EditAl)));
  return m;
}

// Enter ends a field: the key is set to 0 to consume it, the unit is appended and the focus moves
// along E, ni, unit weight, thermal coefficient and OK. ni has no dimension and gets no unit. The
// Enter test runs on the key as the filter leaves it.
void TFormMatInny::EditKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kUnsignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  // Allows another database entry after SpeedButtonBazaClick has disabled the button.
  SpeedButtonBaza->setEnabled(true);
  if (edit == EditE) {
    EditE->setText(EditE->text() + " MPa");
    EditNi->setFocus();
  } else if (edit == EditNi) {
    EditGa->setFocus();
  } else if (edit == EditGa) {
    EditGa->setText(EditGa->text() + " kN/m^3");
    EditAl->setFocus();
  } else {
    EditAl->setText(EditAl->text() + QString::fromUtf8(" 1/°C"));
    ButtonOK->setFocus();
  }
}

void TFormMatInny::SpeedButtonBazaClick() {
  // The database entry is the dialog's material without a kind.
  TMaterialRec entry = record();
  entry.materialKind = 0;
  if (addToDatabase) (void)addToDatabase(entry);
  // Blocks a second click from adding the same entry again; Enter in one of the numeric fields
  // lifts the block.
  SpeedButtonBaza->setEnabled(false);
}

TFormBazaMat::TFormBazaMat(const MaterialDialogContext& context, const std::vector<TMaterialRec>& cache)
    : MaterialDialogBase(context, "Baza danych materiałowych"), cache_(cache) {
  setObjectName("FormBazaMat");
  setWindowTitle(QString::fromUtf8("Opisy materiałowe"));
  setClientSize(330, 260);
  ListBox1 = named(new QListWidget(this), "ListBox1", {10, 10, 310, 180});
  // rows_ starts as 0, 1, 2 and so on. Deleting a line shortens rows_ but leaves cache_ alone, so
  // the numbers returned by keptRows() remain indexes into the list the caller passed in.
  for (std::size_t i = 0; i < cache_.size(); ++i) {
    ListBox1->addItem(shown(cache_[i].name));
    rows_.push_back(static_cast<int>(i));
  }
  SpeedButtonUsun = flatButton(this, "SpeedButtonUsun", "Usuń opis", {10, 196, 150, 25});
  SpeedButtonOpis = flatButton(this, "SpeedButtonOpis", "Pokaż opis", {170, 196, 150, 25});
  SpeedButtonUsun->setEnabled(false);
  SpeedButtonOpis->setEnabled(false);
  ButtonOK = okButton(this, {250, 228, 70, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {170, 228, 70, 25});
  helpButton({10, 228, 25, 25});
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(SpeedButtonUsun, &QToolButton::clicked, this, [this] { SpeedButtonUsunClick(); });
  connect(SpeedButtonOpis, &QToolButton::clicked, this, [this] { SpeedButtonOpisClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
}

// currentRow() is -1 when no line is current, which disables both buttons.
void TFormBazaMat::ListBox1Click() {
  const bool selected = ListBox1->currentRow() >= 0;
  SpeedButtonUsun->setEnabled(selected);
  SpeedButtonOpis->setEnabled(selected);
}

void TFormBazaMat::SpeedButtonUsunClick() {
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  delete ListBox1->takeItem(row);
  rows_.erase(rows_.begin() + row);
  // Removing a line can make a neighbour current. Clearing it means the next deletion needs a new
  // click on a line.
  ListBox1->setCurrentRow(-1);
  SpeedButtonUsun->setEnabled(false);
  SpeedButtonOpis->setEnabled(false);
}

void TFormBazaMat::SpeedButtonOpisClick() {
  const int row = ListBox1->currentRow();
  if (row < 0 || !showEntry) return;
  // The line number is translated through rows_ because after a deletion it may no longer equal
  // the cache index.
  showEntry(cache_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)])]);
}

namespace {

// The group " Norma " with one radio button per design code; a click runs
// `clicked` with the code's index.
std::vector<QRadioButton*> codeGroup(QDialog* form, int count, int height,
                                     const std::function<std::pair<const char*, const char*>(int)>& row,
                                     const std::function<void(int)>& clicked) {
  auto* norma = named(new QGroupBox(QString::fromUtf8(" Norma "), form), "GroupBoxNorma", {10, 10, 130, height});
  auto* group = new QButtonGroup(form);
  std::vector<QRadioButton*> buttons;
  for (int i = 0; i < count; ++i) {
    const auto [name, caption] = row(i);
    // The caller's height has to hold the last button, which ends at 20 + 24 * i + 20: six buttons
    // reach 160 in a box of 170, four reach 112 in a box of 120.
    auto* b = named(new QRadioButton(QString::fromUtf8(caption), norma), name, {8, 20 + 24 * i, 115, 20});
    group->addButton(b);
    buttons.push_back(b);
    // The handler and index are copied because they are used long after this call returns. Qt
    // emits clicked for a user's click but not for setChecked, so the constructors call codeClick
    // themselves for the initial code.
    QObject::connect(b, &QRadioButton::clicked, form, [clicked, i] { clicked(i); });
  }
  return buttons;
}

// Carries the new widgets back to the constructor, which copies the pointers it needs into
// members. The group box is the Qt parent of the labels and the edit and deletes them with itself.
struct ValueBox {
  QGroupBox* box;
  QLabel* modulus;
  QLabel* second;  // ni or G
  NumericEdit* unitWeight;
  QLabel* thermal;
};

// The group of the values shown: E, ni or G, the unit weight (an edit) and
// alfa.
ValueBox valueBox(QDialog* form, const QRect& geometry, const char* secondName, const char* secondCaption) {
  ValueBox v;
  v.box = named(new QGroupBox(QString::fromUtf8(" Właściwości "), form), "GroupBox1", geometry);
  namedLabel(v.box, "", "E =", {8, 22, 60, 18});
  v.modulus = namedLabel(v.box, "LabelE", "", {70, 22, 180, 18});
  namedLabel(v.box, "", secondCaption, {8, 46, 60, 18});
  v.second = namedLabel(v.box, secondName, "", {70, 46, 180, 18});
  namedLabel(v.box, "", "ga =", {8, 72, 60, 18});
  v.unitWeight = named(new NumericEdit(v.box), "EditG", {70, 70, 180, 22});
  namedLabel(v.box, "", "alfa =", {8, 100, 60, 18});
  v.thermal = namedLabel(v.box, "LabelAl", "", {70, 100, 180, 18});
  return v;
}

// The extra entry follows the listed classes, so its index equals their count: with 8 classes,
// they take 0 to 7 and it takes 8. Clearing and adding can change the current index and emit
// signals, so callers set filling_ first.
void fillCombo(QComboBox* combo, std::span<const std::string_view> items, bool withOther) {
  combo->clear();
  for (std::string_view item : items) combo->addItem(utf8(item));
  if (withOther) combo->addItem("Inny");
}

}  // namespace

TFormBeton::TFormBeton(const MaterialDialogContext& context, const OfferRadios& offer)
    : MaterialDialogBase(context, "Beton") {
  setObjectName("FormBeton");
  setWindowTitle(QString::fromUtf8(" Beton"));
  setClientSize(420, 300);
  codeButtons = codeGroup(
      this, 6, 170,
      [](int i) {
        // The button number is cast straight to the design code, so the enumerators must run from
        // 0 in the order of the buttons.
        const ConcreteCodeRow& row = concreteCode(static_cast<ConcreteCode>(i));
        return std::make_pair(row.button, row.caption);
      },
      [this](int i) { codeClick(static_cast<ConcreteCode>(i)); });
  ComboBoxGat = named(new QComboBox(this), "ComboBoxGat", {150, 18, 120, 24});
  LabelKrusz = namedLabel(this, "LabelKrusz", "Kruszywo", {280, 0, 130, 16});
  ComboBoxKrusz = named(new QComboBox(this), "ComboBoxKrusz", {280, 18, 130, 24});
  const ValueBox values = valueBox(this, {150, 50, 260, 130}, "LabelNi", "ni =");
  GroupBox1 = values.box;
  LabelE = values.modulus;
  LabelNi = values.second;
  EditG = values.unitWeight;
  LabelAl = values.thermal;
  radios.build(this, 190, "Zamień stary materiał", "Dodaj nowy materiał");
  ButtonOK = okButton(this, {340, 265, 70, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {260, 265, 70, 25});
  helpButton({10, 265, 25, 25});
  EditG->setKeyPressHandler([this](char& key) { EditGKeyPress(key); });
  // Both combo boxes lead to the same update, but not while codeClick refills them, when the two
  // could still belong to different codes.
  connect(ComboBoxGat, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) UpdateConcreteProperties();
  });
  connect(ComboBoxKrusz, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) UpdateConcreteProperties();
  });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
  radios.set(offer);
  codeButtons[static_cast<std::size_t>(ConcreteCode::PN2002)]->setChecked(true);
  // Fills the boxes and values for the first time. It has to follow the creation of the combo
  // boxes, labels and edit, since it writes to them.
  codeClick(ConcreteCode::PN2002);
}

// Switches the dialog to another design code: both combo boxes are rebuilt under filling_, and a
// single update at the end computes the values from the finished selection. The third class, index
// 2, is preselected for each code.
void TFormBeton::codeClick(ConcreteCode code) {
  filling_ = true;
  choice_.code = code;
  setWindowTitle(code == ConcreteCode::EN ? QString("Beton wg PN-EN") : QString::fromUtf8(concreteCode(code).windowCaption));
  GroupBox1->setTitle(QString::fromUtf8(code == ConcreteCode::EN ? " Właściwości po 28 dniach " : " Właściwości "));
  fillCombo(ComboBoxGat, concreteClasses(code), true);
  ComboBoxGat->setCurrentIndex(2);
  ComboBoxKrusz->clear();
  if (code == ConcreteCode::EN) {
    for (const AggregateRow& a : concreteAggregates()) ComboBoxKrusz->addItem(QString::fromUtf8(a.name));
    LabelKrusz->setText("Kruszywo");
  } else if (code == ConcreteCode::Lightweight) {
    for (int d : lightweightDensities()) ComboBoxKrusz->addItem(QString::number(d) + " kg/m^3");
    LabelKrusz->setText(QString::fromUtf8("Gęstość"));
  }
  const bool combo = code == ConcreteCode::EN || code == ConcreteCode::Lightweight;
  // The second box serves two of the codes and starts there at its second entry. For the others it
  // was left empty above, so -1 selects nothing and the box is hidden.
  ComboBoxKrusz->setCurrentIndex(combo ? 1 : -1);
  ComboBoxKrusz->setVisible(combo);
  LabelKrusz->setVisible(combo);
  filling_ = false;
  UpdateConcreteProperties();
}

// Takes the selection from the combo boxes into choice_ and refreshes the shown values. It also
// runs when the aggregate or density changes, so with the free entry selected the modulus is asked
// for again.
void TFormBeton::UpdateConcreteProperties() {
  const int listed = static_cast<int>(concreteClasses(choice_.code).size());
  choice_.classIndex = ComboBoxGat->currentIndex();
  // Cleared first, so that a modulus typed earlier does not stay in force after a listed class is
  // picked.
  choice_.freeModulus.reset();
  if (choice_.code == ConcreteCode::EN) choice_.aggregate = ComboBoxKrusz->currentIndex();
  if (choice_.code == ConcreteCode::Lightweight) choice_.densityIndex = ComboBoxKrusz->currentIndex();
  // An index equal to the number of listed classes is the entry fillCombo added after them. A
  // missing callback counts the same as a cancelled question.
  if (choice_.classIndex == listed) {
    const std::optional<QString> typed = askFreeModulus ? askFreeModulus() : std::nullopt;
    if (typed) {
      choice_.freeModulus = ParseReal(typed->toStdString());
    } else {
      // Without a typed E the third class of the code stands.
      choice_.classIndex = 2;
      // The flag stops the index change from calling this method again from inside itself.
      filling_ = true;
      ComboBoxGat->setCurrentIndex(2);
      filling_ = false;
    }
  }
  setWindowTitle(QString::fromUtf8(concreteCode(choice_.code).windowCaption));
  const ShownValues s = shownConcreteValues(concreteValues(choice_), context_.format);
  LabelE->setText(shown(s.modulus));
  LabelNi->setText(shown(s.poissonOrG));
  // Overwrites a unit weight typed by hand, so changing the class or code afterwards discards it.
  EditG->setText(shown(s.unitWeight));
  LabelAl->setText(shown(s.thermal));
}

// On Enter the text is rebuilt from the value editValue reads, with the unit added, instead of
// being extended; then the focus goes to OK. Other keys only pass through the filter.
void TFormBeton::EditGKeyPress(char& key) {
  filterNumericKeyWithBeep(kUnsignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  EditG->setText(utf8(FormatReal(RealMode::Variable, 4, editValue(EditG), 4, context_.format) +
                      " kN/m^3"));
  ButtonOK->setFocus();
}

// The record is made from the displayed texts together with choice_. A unit weight typed into
// EditG is not stored in choice_, so it reaches the record only by being read here.
OfferedMaterial TFormBeton::offered() const {
  const ShownValues s{textOf(LabelE), textOf(LabelNi), textOf(EditG), textOf(LabelAl)};
  return {concreteRecord(choice_, s), radios.choice()};
}

TFormDrewno::TFormDrewno(const MaterialDialogContext& context, const OfferRadios& offer)
    : MaterialDialogBase(context, "Drewno") {
  setObjectName("FormDrewno");
  setWindowTitle(QString::fromUtf8(" Drewno"));
  setClientSize(420, 300);
  codeButtons = codeGroup(
      this, 4, 120,
      [](int i) {
        const TimberCodeRow& row = timberCode(static_cast<TimberCode>(i));
        return std::make_pair(row.button, row.caption);
      },
      [this](int i) { codeClick(static_cast<TimberCode>(i)); });
  // The two kinds need their own group because they share the dialog as parent with the old and
  // new buttons; the two questions must be answered separately.
  auto* kinds = new QButtonGroup(this);
  RadioButtonLite = named(new QRadioButton(this), "RadioButtonLite", {150, 10, 130, 20});
  RadioButtonKlej = named(new QRadioButton(this), "RadioButtonKlej", {280, 10, 130, 20});
  kinds->addButton(RadioButtonLite);
  kinds->addButton(RadioButtonKlej);
  connect(RadioButtonLite, &QRadioButton::clicked, this, [this] { kindClick(false); });
  connect(RadioButtonKlej, &QRadioButton::clicked, this, [this] { kindClick(true); });
  ComboBoxGat = named(new QComboBox(this), "ComboBoxGat", {150, 36, 120, 24});
  const ValueBox values = valueBox(this, {150, 66, 260, 130}, "LabelG", "G =");
  LabelE = values.modulus;
  LabelG = values.second;
  EditG = values.unitWeight;
  LabelAl = values.thermal;
  radios.build(this, 196, "Zamień stary maeriał", "Dodaj nowy materiał");
  ButtonOK = okButton(this, {340, 265, 70, 25});
  SpeedButton2 = flatButton(this, "SpeedButton2", "Anuluj", {260, 265, 70, 25});
  helpButton({10, 265, 25, 25});
  // Unlike in the concrete dialog, Enter gets no handling of its own here: the text is not
  // reformatted and the focus is not moved.
  EditG->setKeyPressHandler([](char& key) { filterNumericKeyWithBeep(kUnsignedRealKeys, key); });
  connect(ComboBoxGat, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) UpdateTimberProperties();
  });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
  radios.set(offer);
  // Button 0 was built for the enumerator with value 0, so EN338 must stay first or the checked
  // button and the loaded code would differ.
  codeButtons[0]->setChecked(true);
  codeClick(TimberCode::EN338);
}

// Loads a design code and always returns to its first kind. glued is reset by hand because
// setChecked does not run kindClick. A code without a second kind has a null secondKind, and its
// second button is hidden.
void TFormDrewno::codeClick(TimberCode code) {
  const TimberCodeRow& row = timberCode(code);
  choice_.code = code;
  RadioButtonLite->setText(QString::fromUtf8(row.firstKind));
  RadioButtonLite->setChecked(true);
  RadioButtonKlej->setVisible(row.secondKind != nullptr);
  if (row.secondKind) RadioButtonKlej->setText(QString::fromUtf8(row.secondKind));
  choice_.glued = false;
  filling_ = true;
  fillCombo(ComboBoxGat, timberClasses(code, false), false);
  ComboBoxGat->setCurrentIndex(row.defaultIndex);
  filling_ = false;
  UpdateTimberProperties();
}

// Changing the kind replaces the class list, so the old index has no meaning and the first class
// is selected; codeClick uses the code's defaultIndex instead.
void TFormDrewno::kindClick(bool glued) {
  choice_.glued = glued;
  filling_ = true;
  fillCombo(ComboBoxGat, timberClasses(choice_.code, glued), false);
  ComboBoxGat->setCurrentIndex(0);
  filling_ = false;
  UpdateTimberProperties();
}

// Both click handlers end here after refilling the list, and a class picked by the user comes here
// directly. The refresh replaces the text of EditG, including a weight typed by hand.
void TFormDrewno::UpdateTimberProperties() {
  choice_.classIndex = ComboBoxGat->currentIndex();
  const ShownValues s = shownTimberValues(choice_, context_.format);
  LabelE->setText(shown(s.modulus));
  LabelG->setText(shown(s.poissonOrG));
  EditG->setText(shown(s.unitWeight));
  LabelAl->setText(shown(s.thermal));
}

// As with concrete, the shown texts are the source of the values, so an edited unit weight is
// taken over; here the second value is G and not ni.
OfferedMaterial TFormDrewno::offered() const {
  const ShownValues s{textOf(LabelE), textOf(LabelG), textOf(EditG), textOf(LabelAl)};
  return {timberRecord(choice_, s), radios.choice()};
}

}  // namespace tarvo
