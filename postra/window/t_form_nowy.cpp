/*
 * Lets the user define or redefine an added variant as a sum of variants, each with its factor.
 * The list lines are the working data: lineOf writes number, factor and name into one text, and
 * componentOfLine and factorOfLine read them back. The radio buttons select the factor that
 * factorFor gives, and setFactor rewrites a line with it. ButtonOKClick turns the lines into a
 * definition for StoreAddedVariant. state.DefinedVariant must be set beforehand;
 * DefineAddedVariant fills the form, shows it and reloads the variant after OK.
 */
#include "postra/window/t_form_nowy.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "jobfiles/load_scheme_record.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/combination/added_variants.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/variant_menu.h"
#include "postra/window/dialog_topic.h"

namespace tarvo {

namespace {

constexpr int kWidth = 470, kHeight = 370;

// The layout must agree with the two readers below: component 3 with "1,35" and the name Wiatr
// makes "3.(1,35)Wiatr". The name comes last, so dots or brackets in it do not disturb them.
QString lineOf(std::int32_t component, const QString& factor, const std::string& name) {
  return QString::number(component) + ".(" + factor + ")" + QString::fromStdString(name);
}

// Takes the digits before the first dot; a line without a number there gives 0, which no component
// has.
std::int32_t componentOfLine(const QString& line) { return line.section('.', 0, 0).toInt(); }

// Cuts between the first brackets: in "3.(1,35)Wiatr" they stand at 2 and 7, so 4 characters from
// 3 give "1,35". Missing or reversed brackets give an empty text.
QString factorOfLine(const QString& line) {
  const int open = line.indexOf('(');
  const int close = line.indexOf(')');
  return open < 0 || close < open ? QString() : line.mid(open + 1, close - open - 1);
}

QString textOf(double factor) { return QString::fromStdString(factorText(factor)); }

}  // namespace

TFormNowy::TFormNowy(ResultsState& state, ResultsContext& context, bool platesOption, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormNowy");
  setWindowTitle("Wariant dodany");
  setClientSize(kWidth, kHeight);
  LabelAll = linkButton(this, "LabelAll", "Wszystkie warianty");
  LabelAll->setGeometry(10, 8, 150, 20);
  LabelWybrane = linkButton(this, "LabelWybrane", "Wybrane warianty");
  LabelWybrane->setGeometry(10, 34, 150, 20);
  LabelWybrane->setEnabled(false);
  EditWybrane = named(new NumericEdit(this), "EditWybrane", {165, 33, 120, 22});
  ListBox = named(new QListWidget(this), "ListBox", {10, 62, 275, 220});
  // The list handles its own keys, so Delete is caught by eventFilter before it gets there.
  ListBox->installEventFilter(this);

  GroupBoxMnozniki = named(new QGroupBox(QString::fromUtf8("Mnożniki"), this), "GroupBoxMnozniki", {295, 56, 165, 226});
  RadioButtonChar = named(new QRadioButton("Charakterystyczne", GroupBoxMnozniki), "RadioButtonChar", {6, 20, 155, 20});
  RadioButtonOblPlus =
      named(new QRadioButton("Obliczeniowe (+)", GroupBoxMnozniki), "RadioButtonOblPlus", {6, 44, 155, 20});
  RadioButtonOblMinus =
      named(new QRadioButton("Obliczeniowe (-)", GroupBoxMnozniki), "RadioButtonOblMinus", {6, 68, 155, 20});
  RadioButtonUgiecia =
      named(new QRadioButton(QString::fromUtf8("Do ugięć płyt zarys."), GroupBoxMnozniki), "RadioButtonUgiecia",
            {6, 92, 155, 20});
  RadioButtonUgiecia->setVisible(platesOption);
  RadioButtonUdzial =
      named(new QRadioButton(QString::fromUtf8("Mnożniki własne"), GroupBoxMnozniki), "RadioButtonUdzial",
            {6, 116, 155, 20});
  EditUdzial = named(new NumericEdit(GroupBoxMnozniki), "EditUdzial", {22, 142, 70, 22});
  EditUdzial->setText("1,0");
  UpDownU = named(new UpDown(GroupBoxMnozniki), "UpDownU", {92, 142, 16, 22});
  SpeedButtonWszystkim = linkButton(GroupBoxMnozniki, "SpeedButtonWszystkim", "Wszystkim");
  SpeedButtonWszystkim->setGeometry(22, 176, 90, 22);
  SpeedButtonWszystkim->setEnabled(false);
  RadioButtonChar->setChecked(true);
  // Multipliers need lines to act on; showGroup brings the group up once the list has some.
  GroupBoxMnozniki->hide();

  auto* opis = new QLabel("Opis:", this);
  opis->setGeometry(10, 294, 40, 20);
  EditOpis = named(new NumericEdit(this), "EditOpis", {52, 292, 233, 22});
  EditOpis->setMaxLength(40);
  LabelLista = linkButton(this, "LabelLista", "Lista");
  LabelLista->setGeometry(300, 294, 60, 20);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {52, 332, 90, 28});
  LabelAnuluj = linkButton(this, "LabelAnuluj", "Anuluj");
  LabelAnuluj->setGeometry(170, 336, 70, 20);
  SpeedButtonHelp = linkButton(this, "SpeedButtonHelp", "?");
  SpeedButtonHelp->setGeometry(430, 336, 24, 22);

  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(LabelAnuluj, &QToolButton::clicked, this, [this] { LabelAnulujClick(); });
  connect(LabelAll, &QToolButton::clicked, this, [this] { LabelAllClick(); });
  connect(LabelWybrane, &QToolButton::clicked, this, [this] { LabelWybraneClick(); });
  connect(LabelLista, &QToolButton::clicked, this, [this] { LabelListaClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  showTopicOf(*this, context_, [] { return std::string("Wariant dodany/Definicja"); });
  connect(ListBox, &QListWidget::itemClicked, this, [this] { ListBoxClick(); });
  connect(EditWybrane, &QLineEdit::textChanged, this, [this] { EditWybraneChange(); });
  EditWybrane->setKeyPressHandler([this](char& key) { EditWybraneKeyPress(key); });
  // textEdited comes from the user's typing and not from setText, so code that changes this field
  // must call EditUdzialChange itself when it wants the same effect, as UpDownUClick does.
  connect(EditUdzial, &QLineEdit::textEdited, this, [this] { EditUdzialChange(); });
  EditUdzial->setKeyPressHandler([this](char& key) { EditUdzialKeyPress(key); });
  EditOpis->setKeyPressHandler([this](char& key) { EditOpisKeyPress(key); });
  UpDownU->setClickHandler([this](UpDownButton b) { UpDownUClick(b == UpDownButton::Up); });
  // clicked, unlike toggled, is not sent by setChecked. EditUdzialChange can therefore select
  // RadioButtonUdzial without rewriting a line.
  connect(RadioButtonChar, &QRadioButton::clicked, this, [this] { RadioButtonCharClick(); });
  connect(RadioButtonOblPlus, &QRadioButton::clicked, this, [this] { RadioButtonOblPlusClick(); });
  connect(RadioButtonOblMinus, &QRadioButton::clicked, this, [this] { RadioButtonOblMinusClick(); });
  connect(RadioButtonUdzial, &QRadioButton::clicked, this, [this] { RadioButtonUdzialClick(); });
  connect(RadioButtonUgiecia, &QRadioButton::clicked, this, [this] { RadioButtonUgieciaClick(); });
  connect(SpeedButtonWszystkim, &QToolButton::clicked, this, [this] { SpeedButtonWszystkimClick(); });
}

void TFormNowy::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

bool TFormNowy::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      ListBoxKeyDown(key);
      // Returning true ends the event here, so the list itself does not see the key.
      return true;
    }
  }
  return TarvoDialog::eventFilter(watched, event);
}

void TFormNowy::FormActivate() {
  // DefineAddedVariant calls this before showing the form and showEvent calls it again. Without
  // the flag the second call would add the components twice and put back an edited description.
  if (activated_) return;
  activated_ = true;
  const std::int32_t v = state_.DefinedVariant;
  // Place among the added variants, then the overall number: variant 7 with 5 schemes reads "2/7".
  const QString numbers = QString::number(v - state_.schemeCount()) + "/" + QString::number(v);
  // A number beyond the present variants means a new definition, which starts with an empty list.
  // Otherwise the stored components and name are loaded for redefinition.
  if (v > state_.variantCount()) {
    if (EditOpis->text().isEmpty()) EditOpis->setText("Dodatkowy");
    setWindowTitle("Definicja wariantu dodanego (" + numbers + ")");
    return;
  }
  const auto& names = state_.variants.VariantNames;
  for (const TAddedVariantRec& r : componentsOf(state_, v)) {
    // For component 0 the index wraps to a huge number; the tests on the next line keep it from
    // being used and leave the name empty.
    const auto i = static_cast<std::size_t>(r.component - 1);
    ListBox->addItem(lineOf(r.component, textOf(r.factor), r.component >= 1 && i < names.size() ? names[i] : ""));
  }
  if (static_cast<std::size_t>(v - 1) < names.size()) EditOpis->setText(QString::fromStdString(names[static_cast<std::size_t>(v - 1)]));
  setWindowTitle("Wariant dodany - redefinicja (" + numbers + ")");
  showGroup();
}

// The checked radio button decides. A component outside the factor table gets 1.0 for both design
// choices. The minus factors and attributes are read under the range test of the plus factors, so
// the three tables must be equally long.
QString TFormNowy::factorFor(std::int32_t c) const {
  const VariantInputs& in = state_.variants;
  const auto i = static_cast<std::size_t>(c - 1);
  const bool known = c >= 1 && i < in.PlusFactors.size();
  if (RadioButtonOblPlus->isChecked()) return textOf(known ? in.PlusFactors[i] : 1.0);
  if (RadioButtonOblMinus->isChecked()) return textOf(known ? in.MinusFactors[i] : 1.0);
  // For slab deflections a permanent variant counts in full and the others, unknown ones included,
  // with 0,7.
  if (RadioButtonUgiecia->isChecked())
    return known && in.VariantAttributes[i] == static_cast<std::uint8_t>(SchemeAttribute::Permanent) ? "1,0" : "0,7";
  if (RadioButtonUdzial->isChecked()) return EditUdzial->text();
  return "1,0";
}

void TFormNowy::setFactor(int row, const QString& factor) {
  QListWidgetItem* item = ListBox->item(row);
  if (!item) return;
  // The component number is the one thing kept from the old line; the name is fetched again from
  // the state, so the line stays in the form lineOf gives.
  const std::int32_t c = componentOfLine(item->text());
  const auto i = static_cast<std::size_t>(c - 1);
  const auto& names = state_.variants.VariantNames;
  item->setText(lineOf(c, factor, c >= 1 && i < names.size() ? names[i] : ""));
}

// Replaces the factor of each line, including those set singly by a click.
void TFormNowy::rewriteAll() {
  for (int row = 0; row < ListBox->count(); ++row)
    setFactor(row, factorFor(componentOfLine(ListBox->item(row)->text())));
}

void TFormNowy::showGroup() { GroupBoxMnozniki->setVisible(ListBox->count() > 0); }

void TFormNowy::LabelAllClick() {
  ListBox->clear();
  const auto& names = state_.variants.VariantNames;
  // Offers the base variants, 1 to schemeCount(); added ones are left out because ButtonOKClick
  // does not accept them as components.
  for (std::int32_t c = 1; c <= state_.schemeCount(); ++c) {
    const auto i = static_cast<std::size_t>(c - 1);
    ListBox->addItem(lineOf(c, factorFor(c), i < names.size() ? names[i] : ""));
  }
  showGroup();
}

void TFormNowy::LabelWybraneClick() {
  // The button has two uses: with lines present it gives them the factor from EditUdzial, and with
  // an empty list it adds the numbers typed in EditWybrane.
  if (ListBox->count() > 0) {
    for (int row = 0; row < ListBox->count(); ++row) setFactor(row, EditUdzial->text());
  } else {
    std::string text = EditWybrane->text().toStdString();
    // The bound passed is the count of all variants, added ones included. ButtonOKClick later
    // holds the components against the smaller scheme count.
    ParseNumberList(state_.variants, text, state_.variantCount());
    const auto& names = state_.variants.VariantNames;
    for (std::int32_t c : state_.variants.ParsedNumbers) {
      const auto i = static_cast<std::size_t>(c - 1);
      ListBox->addItem(lineOf(c, EditUdzial->text(), i < names.size() ? names[i] : ""));
    }
  }
  showGroup();
  ButtonOK->setFocus();
}

void TFormNowy::ListBoxClick() {
  const int row = ListBox->currentRow();
  if (row < 0) return;
  // In the deflection choice a click raises the line to full value, "2.(0,7)" to "2.(1,0)", which
  // lets the user treat a single variant as permanent. The other choices give the clicked line
  // their usual factor.
  const QString factor = RadioButtonUgiecia->isChecked() ? "1,0" : factorFor(componentOfLine(ListBox->item(row)->text()));
  setFactor(row, factor);
}

void TFormNowy::ListBoxKeyDown(int key) {
  if (key != Qt::Key_Delete) return;
  // takeItem hands the item over to the caller, so it must be deleted here. With no current row it
  // returns null, and deleting null does nothing.
  delete ListBox->takeItem(ListBox->currentRow());
  showGroup();
}

void TFormNowy::EditWybraneChange() { LabelWybrane->setEnabled(!EditWybrane->text().isEmpty()); }

void TFormNowy::EditWybraneKeyPress(char& key) {
  if (key == kEnterKey) {
    // A key set to zero is swallowed, so Enter acts as the button and leaves no character in the
    // field.
    key = '\0';
    LabelWybraneClick();
    return;
  }
  const bool taken = (key >= '0' && key <= '9') || key == ',' || key == '-' || key == kBackspaceKey;
  if (!taken) key = '\0';
}

void TFormNowy::EditUdzialChange() {
  // Typing a factor selects the own multipliers but leaves the lines alone; Enter,
  // SpeedButtonWszystkim or a click on a line applies it.
  RadioButtonUdzial->setChecked(true);
  SpeedButtonWszystkim->setEnabled(true);
}

void TFormNowy::EditUdzialKeyPress(char& key) {
  if (key == kEnterKey) {
    key = '\0';
    SpeedButtonWszystkimClick();
    return;
  }
  FilterNumericKey(kSignedRealKeys, key);
}

void TFormNowy::EditOpisKeyPress(char& key) {
  if (key != kEnterKey) return;
  key = '\0';
  ButtonOK->setFocus();
}

void TFormNowy::UpDownUClick(bool up) {
  const double value = ParseReal(EditUdzial->text().toStdString()) + (up ? 0.1 : -0.1);
  // Steps by 0.1 but shows two decimals, so "1,0" stepped up becomes "1,10". ParseReal reads the
  // comma form back at the next step.
  EditUdzial->setText(QString::number(value, 'f', 2).replace('.', ','));
  EditUdzialChange();
}

// Shared by the four choices with ready factors. The button is already checked when clicked
// arrives, so factorFor sees the new choice.
void TFormNowy::RadioButtonCharClick() {
  SpeedButtonWszystkim->setEnabled(false);
  rewriteAll();
}
void TFormNowy::RadioButtonOblPlusClick() { RadioButtonCharClick(); }
void TFormNowy::RadioButtonOblMinusClick() { RadioButtonCharClick(); }
void TFormNowy::RadioButtonUgieciaClick() { RadioButtonCharClick(); }

void TFormNowy::RadioButtonUdzialClick() {
  SpeedButtonWszystkim->setEnabled(true);
  const double value = ParseReal(EditUdzial->text().toStdString());
  // Puts the typed number into the same form as the other factors. Unlike the ready choices, this
  // one changes the current line alone and leaves the rest to SpeedButtonWszystkim.
  EditUdzial->setText(textOf(value));
  if (ListBox->currentRow() >= 0) setFactor(ListBox->currentRow(), EditUdzial->text());
}

void TFormNowy::SpeedButtonWszystkimClick() {
  for (int row = 0; row < ListBox->count(); ++row) setFactor(row, EditUdzial->text());
}

void TFormNowy::LabelListaClick() {
  // The list window learns from this flag which table to build, so it is set before the window is
  // made. The inner block destroys the window before the flag is cleared.
  state_.later.AttributeListMode = true;
  {
    TFormListy list(state_, QString::fromUtf8("Mnożniki i atrybuty"), this, &context_);
    list.CheckBoxNumery->hide();
    (void)list.showModal();
  }
  state_.later.AttributeListMode = false;
}

void TFormNowy::SpeedButtonHelpClick() { showHelp(); }

void TFormNowy::LabelAnulujClick() { closeWith(ModalResult::Cancel); }

void TFormNowy::ButtonOKClick() {
  if (ListBox->count() == 0) {
    // Agreeing to finish without components closes with OK but stores nothing; DefineAddedVariant
    // still reloads the variant.
    if (askQuestion(context_.ui, "Nie określono składników", "Chcesz skończyć?")) closeWith(ModalResult::OK);
    return;
  }
  AddedVariantDefinition d;
  d.variant = state_.DefinedVariant;
  d.description = EditOpis->text().toStdString();
  for (int row = 0; row < ListBox->count(); ++row) {
    // The definition is read from the visible texts, so what is stored is the factor as shown:
    // "3.(1,35)Wiatr" gives component 3 with 1.35.
    const QString line = ListBox->item(row)->text();
    d.components.push_back({componentOfLine(line), ParseReal(factorOfLine(line).toStdString())});
  }
  // A component outside the base variants stays in the list to be mended.
  for (const AddedComponent& c : d.components)
    if (c.component < 1 || c.component > state_.schemeCount()) {
      (void)StoreAddedVariant(state_, context_, d);
      // Leaves the window open whatever StoreAddedVariant returned for such a definition.
      return;
    }
  // A refused or failed definition closes as a cancel, so DefineAddedVariant skips the reload.
  switch (StoreAddedVariant(state_, context_, d)) {
    case DefinitionResult::Stored: closeWith(ModalResult::OK); break;
    case DefinitionResult::Refused:
    case DefinitionResult::Failed: closeWith(ModalResult::Cancel); break;
  }
}

VariantLoad DefineAddedVariant(ResultsState& state, ResultsContext& context, bool platesOption, QWidget* owner) {
  TFormNowy form(state, context, platesOption, owner);
  // Fills the form before it is shown; the later call from showEvent then returns at once.
  form.FormActivate();
  DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
  const ModalResult result = form.showModalAt(place);
  state.DialogPlace = {place.left, place.top};
  // A cancelled dialog has changed no variant, so it reports Loaded without reading again.
  if (result != ModalResult::OK) return VariantLoad::Loaded;
  return reloadVariant(state, context);
}

}  // namespace tarvo
