/*
 * Edits the attributes and load factors that the variants have in a combination set. FormCreate
 * loads the records into state_.dialogs.EditedSetRecords, the commands change that working copy
 * and the matching list lines, and ButtonKoniecClick normalises and saves it. Variant v, counted
 * from 1, is record v - 1 and list row v - 1 throughout. ShowAttributesDialog runs the whole
 * sequence: FormCreate must succeed before the form is shown, and the working copy is emptied
 * afterwards.
 */
#include "postra/window/t_form_atrybut.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <algorithm>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "jobfiles/bound_files.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/state/results_number_format.h"
#include "postra/window/attribute_radios.h"
#include "postra/window/envelope_menu.h"
#include "postra/window/t_form_warunek.h"
#include "postra/window/dialog_topic.h"

namespace tarvo {

namespace {

constexpr int kWidth = 716, kHeight = 436;
constexpr int kListWidth = 420;

}  // namespace

TFormAtrybut::TFormAtrybut(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormAtrybut");
  setWindowTitle(QString::fromUtf8("Atrybuty i mnożniki"));
  setClientSize(kWidth, kHeight);
  applyDialogColour(context.settings);

  CheckListBox = named(new QListWidget(this), "CheckListBox", {8, 30, kListWidth, 330});
  CheckListBox->setFont(QFont("Monospace", 9));
  HeaderControl1 = named(new QHeaderView(Qt::Horizontal, this), "HeaderControl1", {8, 8, kListWidth, 22});
  // setModel does not take ownership, so the header is made the model's parent and frees it.
  auto* sections = new QStandardItemModel(0, 5, HeaderControl1);
  sections->setHorizontalHeaderLabels({"Wariant", "Mn(+)", "Mn(-)", QString::fromUtf8("Udział"),
                                       QString::fromUtf8("Atrybut (grupy wykluczeń)")});
  HeaderControl1->setModel(sections);
  // The sections line up with the columns of the fixed-pitch lines.
  const QFontMetrics metrics(CheckListBox->font());
  const int widths[] = {metrics.horizontalAdvance(QString(18, ' ')), metrics.horizontalAdvance(QString(6, ' '))};
  HeaderControl1->resizeSection(0, widths[0]);
  for (int i = 1; i <= 3; ++i) HeaderControl1->resizeSection(i, widths[1]);
  // The last section takes what is left, but at least 20 pixels. At 7 pixels a character the
  // widths are 126 and three times 42, leaving 420 - 126 - 126 = 168.
  HeaderControl1->resizeSection(4, std::max(20, kListWidth - widths[0] - 3 * widths[1]));

  // The right column starts at 420 + 16 = 436; its widest group, 272, ends at 708, inside the
  // form's 716.
  const int right = kListWidth + 16;
  const AttributeRadios radios = buildAttributeRadios(this, {right, 4}, [this] { RadioGroupAtrybClick(); });
  RadioGroupAtryb = radios.group;
  RadioAtryb = radios.buttons;
  // Attribute 1 is chosen at the start, which agrees with the lines FormCreate ticks.
  RadioAtryb[1]->setChecked(true);

  GroupBoxZadaj = named(new QGroupBox(" Zadaj ", this), "GroupBoxZadaj", {right + 130, 4, 142, 136});
  ButtonWszystkim = namedButton(GroupBoxZadaj, "ButtonWszystkim", "Wszystkim", {8, 18, 126, 22});
  ButtonWgAtrybutow = namedButton(GroupBoxZadaj, "ButtonWgAtrybutow", "Wg atrybutów", {8, 42, 126, 22});
  ButtonWgListy = namedButton(GroupBoxZadaj, "ButtonWgListy", "Wg listy", {8, 66, 60, 22});
  EditLista = named(new NumericEdit(GroupBoxZadaj), "EditLista", {70, 66, 64, 22});
  EditLista->setToolTip(QString::fromUtf8("Lista wariantów którym będą zmieniane parametry"));
  namedLabel(GroupBoxZadaj, "", "(np. 1,3,5,7-9)", {44, 88, 96, 14})->setObjectName("LabelNp");
  ButtonWybranym = namedButton(GroupBoxZadaj, "ButtonWybranym", "Wybranym", {8, 106, 126, 22});
  ButtonWgListy->setEnabled(false);
  ButtonWybranym->setEnabled(false);

  GroupBoxMnozniki = named(new QGroupBox(QString::fromUtf8("   Mnożniki obciążenia "), this), "GroupBoxMnozniki",
                           {right, 146, 272, 170});
  namedLabel(GroupBoxMnozniki, "", "Dla wartości dodatnich", {8, 18, 150, 16});
  namedLabel(GroupBoxMnozniki, "", "(zwiększający Stałe)", {8, 32, 150, 14});
  EditObcP = named(new NumericEdit(GroupBoxMnozniki), "EditObcP", {178, 20, 68, 22});
  UpDownObcP = named(new UpDown(GroupBoxMnozniki), "UpDownObcP", {246, 20, 16, 22});
  namedLabel(GroupBoxMnozniki, "", "Dla wartości ujemnych", {8, 50, 150, 16});
  namedLabel(GroupBoxMnozniki, "", "(zmniejszający Stałe)", {8, 64, 150, 14});
  EditObcM = named(new NumericEdit(GroupBoxMnozniki), "EditObcM", {178, 52, 68, 22});
  UpDownObcM = named(new UpDown(GroupBoxMnozniki), "UpDownObcM", {246, 52, 16, 22});
  namedLabel(GroupBoxMnozniki, "", "Mnożnik udziału w obwiedni", {8, 86, 168, 16});
  EditUdz = named(new NumericEdit(GroupBoxMnozniki), "EditUdz", {178, 84, 68, 22});
  UpDownUdz = named(new UpDown(GroupBoxMnozniki), "UpDownUdz", {246, 84, 16, 22});
  CheckBoxMnozniki =
      named(new QCheckBox(QString::fromUtf8("Aktywacja mnożników"), GroupBoxMnozniki), "CheckBoxMnozniki", {8, 112, 250, 20});
  CheckBoxMnozniki->setToolTip(QString::fromUtf8("Aktywacja mnożników"));
  ButtonZadajMnozniki = namedButton(GroupBoxMnozniki, "ButtonZadajMnozniki", "Zadaj mnożniki wybranemu wariantowi",
                                    {8, 138, 256, 24});
  ButtonZadajMnozniki->setEnabled(false);
  for (NumericEdit* e : {EditObcP, EditObcM, EditUdz}) {
    e->setText("1,0");
    // The form watches these edits so that entering one of them ticks the factor box; see
    // eventFilter.
    e->installEventFilter(this);
    // The key goes by reference: the handler sets it to 0 to drop it.
    e->setKeyPressHandler([this](char& key) { factorKey(key); });
  }
  UpDownObcP->setClickHandler([this](UpDownButton b) { UpDownClick(EditObcP, b); });
  UpDownObcM->setClickHandler([this](UpDownButton b) { UpDownClick(EditObcM, b); });
  UpDownUdz->setClickHandler([this](UpDownButton b) { UpDownClick(EditUdz, b); });

  LabelZalezne = named(new QLabel(QString::fromUtf8("Lista wariantów np.1,3,7-9"), this), "LabelZalezne",
                       {right, 322, 170, 16});
  EditZalezne = named(new NumericEdit(this), "EditZalezne", {right, 340, 150, 22});
  EditZalezne->setToolTip(QString::fromUtf8("Lista wariantów od których zależy aktualny"));
  const LeaderRadios leaders = buildLeaderRadios(this, {right + 160, 318, 112, 48}, 20);
  GroupBoxJeden = leaders.group;
  RadioButtonJeden = leaders.one;
  RadioButtonWszystkie = leaders.all;
  ButtonTabele = namedButton(this, "ButtonTabele", "Tabele wykluczeń", {right, 330, 150, 26});
  ButtonZadajAtrybut = namedButton(this, "ButtonZadajAtrybut", "Zadaj atrybut i mnożniki wybranemu wariantowi",
                                   {8, 364, kListWidth, 24});
  // Hidden until needed. RadioGroupAtrybClick shows the dependent controls or ButtonTabele, which
  // occupy the same place and belong to different attributes; CheckListBoxClick shows
  // ButtonZadajAtrybut.
  for (QWidget* w : {static_cast<QWidget*>(LabelZalezne), static_cast<QWidget*>(EditZalezne),
                     static_cast<QWidget*>(GroupBoxJeden), static_cast<QWidget*>(ButtonTabele),
                     static_cast<QWidget*>(ButtonZadajAtrybut)})
    w->hide();
  EditLista->setKeyPressHandler([this](char& key) { listKey(key); });
  EditZalezne->setKeyPressHandler([this](char& key) { listKey(key); });

  namedLabel(this, "", "Opis zestawu", {8, 392, 150, 16});
  namedLabel(this, "", "mnożników i atrybutów", {8, 408, 150, 16});
  EditOpis = named(new NumericEdit(this), "EditOpis", {160, 398, 268, 22});
  ButtonNowy = namedButton(this, "ButtonNowy", "Nowy zestaw", {right, 398, 96, 28});
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", {right + 100, 398, 64, 28});
  ButtonPomoc = namedButton(this, "ButtonPomoc", "?", {right + 168, 398, 28, 28});
  ButtonKoniec = namedButton(this, "ButtonKoniec", "Koniec", {right + 200, 398, 72, 28});
  connectHelpButton(ButtonPomoc);
  showTopicOf(*this, context_, [] { return std::string("Atrybuty i mnożniki"); });

  connect(CheckBoxMnozniki, &QCheckBox::clicked, this, [this] { CheckBoxMnoznikiClick(); });
  // The signal also comes when the row is changed with the keyboard or by code, not just by a
  // click.
  connect(CheckListBox, &QListWidget::currentRowChanged, this, [this] { CheckListBoxClick(); });
  // itemChanged is emitted for changes made by code too, both ticks and line texts. Handlers that
  // need this button disabled must therefore disable it after they have finished with the lines.
  connect(CheckListBox, &QListWidget::itemChanged, this, [this] { ButtonWybranym->setEnabled(true); });
  connect(CheckListBox, &QListWidget::itemDoubleClicked, this, [this] { ButtonZadajMnoznikiClick(); });
  connect(ButtonWszystkim, &QPushButton::clicked, this, [this] { ButtonWszystkimClick(); });
  connect(ButtonWgAtrybutow, &QPushButton::clicked, this, [this] { ButtonWgAtrybutowClick(); });
  connect(ButtonWgListy, &QPushButton::clicked, this, [this] { ButtonWgListyClick(); });
  connect(ButtonWybranym, &QPushButton::clicked, this, [this] { ButtonWybranymClick(); });
  connect(ButtonZadajMnozniki, &QPushButton::clicked, this, [this] { ButtonZadajMnoznikiClick(); });
  connect(ButtonZadajAtrybut, &QPushButton::clicked, this, [this] { ButtonZadajAtrybutClick(); });
  connect(ButtonTabele, &QPushButton::clicked, this, [this] { ButtonTabeleClick(); });
  connect(ButtonNowy, &QPushButton::clicked, this, [this] { ButtonNowyClick(); });
  connect(ButtonKoniec, &QPushButton::clicked, this, [this] { ButtonKoniecClick(); });
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  // textChanged also reports changes made by code, so the clear() in ButtonWgListyClick disables
  // the button again.
  connect(EditLista, &QLineEdit::textChanged, this, [this](const QString& t) { ButtonWgListy->setEnabled(!t.isEmpty()); });
  // The minus factor follows the plus factor as it is typed, but not the other way round.
  // textEdited is not emitted for setText, which is why UpDownClick copies the text itself.
  connect(EditObcP, &QLineEdit::textEdited, this, [this](const QString& t) {
    ButtonWgAtrybutow->setEnabled(true);
    EditObcM->setText(t);
  });
}

// Loads the records and fills the list. On failure the message has been shown and false tells the
// caller not to open the form.
bool TFormAtrybut::FormCreate() {
  if (Status s = LoadSetRecords(state_); !s) {
    showError(context_.ui, s.message());
    return false;
  }
  CheckListBox->clear();
  for (std::int32_t v = 1; v <= variantCount(); ++v) {
    auto* item = new QListWidgetItem(QString::fromStdString(FormatVariantLine(state_, v)), CheckListBox);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(state_.dialogs.EditedSetRecords[static_cast<std::size_t>(v - 1)].attribute == 1 ? Qt::Checked
                                                                                                       : Qt::Unchecked);
  }
  // Setting the check states above raised itemChanged, which enabled the button although the user
  // has ticked nothing yet.
  ButtonWybranym->setEnabled(false);
  const TJobHeaderRec& h = state_.JobHeader;
  std::string name = "Bazowy";
  // Without any saved set the name stays "Bazowy". Otherwise it is read from the set file by the
  // current set's index; a failed read or an index past the end gives an empty name.
  if (h.highestCombinationSet != 0) {
    auto names = state_.job.readAll(files::kZES);
    name = names && h.currentCombinationSet < names->size() ? (*names)[h.currentCombinationSet].name : std::string();
  }
  EditOpis->setText(QString::fromStdString(name));
  return true;
}

int TFormAtrybut::variantCount() const { return static_cast<int>(state_.dialogs.EditedSetRecords.size()); }

int TFormAtrybut::chosenAttribute() const { return checkedAttribute(RadioAtryb); }

void TFormAtrybut::chooseAttribute(int attribute) {
  RadioAtryb[attribute]->setChecked(true);
  // Called directly, so the dependent controls are brought up to date even when that button was
  // already checked.
  RadioGroupAtrybClick();
}

// Takes a snapshot of the controls. Commands read it once or per variant, and nothing in it refers
// back to the widgets.
VariantAssignment TFormAtrybut::assignment() const {
  VariantAssignment a;
  a.factorsOnly = CheckBoxMnozniki->isChecked();
  a.plus = ParseReal(EditObcP->text().toStdString());
  a.minus = ParseReal(EditObcM->text().toStdString());
  a.share = ParseReal(EditUdz->text().toStdString());
  a.attribute = static_cast<std::uint8_t>(chosenAttribute());
  a.leaders = EditZalezne->text().toStdString();
  a.allLeaders = RadioButtonWszystkie->isChecked();
  return a;
}

void TFormAtrybut::refreshLine(std::int32_t v) {
  // item() returns null for a row outside the list, so a number outside 1 to variantCount() does
  // nothing.
  if (QListWidgetItem* item = CheckListBox->item(v - 1))
    item->setText(QString::fromStdString(FormatVariantLine(state_, v)));
}

void TFormAtrybut::tickLine(std::int32_t v, bool ticked) {
  if (QListWidgetItem* item = CheckListBox->item(v - 1)) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TFormAtrybut::tickByAttribute() {
  const int chosen = chosenAttribute();
  for (std::int32_t v = 1; v <= variantCount(); ++v)
    tickLine(v, state_.dialogs.EditedSetRecords[static_cast<std::size_t>(v - 1)].attribute == chosen);
}

// Changes the record first and then the line made from it. When ApplyToVariant refuses, the line,
// its tick and factorsAssigned_ stay as they were.
void TFormAtrybut::applyTo(std::int32_t v) {
  const VariantAssignment a = assignment();
  if (!ApplyToVariant(state_, v, a)) return;
  // With factors only, the attribute is not being assigned, so the tick is left alone.
  if (!a.factorsOnly) tickLine(v, true);
  refreshLine(v);
  factorsAssigned_ = true;
}

void TFormAtrybut::RadioGroupAtrybClick() {
  // Lines the user ticked for "Wybranym" stay ticked: the attribute is
  // often chosen after the lines it goes to.
  const bool ownTicks = ButtonWybranym->isEnabled();
  // The state of "Wybranym" was read above, before the code below changes it: enabled means that
  // there are ticks waiting to be used.
  const int a = chosenAttribute();
  ButtonTabele->setVisible(a == kConditional);
  for (QWidget* w : {static_cast<QWidget*>(LabelZalezne), static_cast<QWidget*>(EditZalezne),
                     static_cast<QWidget*>(GroupBoxJeden)})
    w->setVisible(a == kDependent);
  if (a == kDependent) EditZalezne->setFocus();
  ButtonWgAtrybutow->setEnabled(false);
  ButtonWybranym->setEnabled(false);
  // setChecked does not emit clicked, so CheckBoxMnoznikiClick does not run and cannot replace the
  // user's ticks.
  CheckBoxMnozniki->setChecked(false);
  CheckBoxMnozniki->setEnabled(a != 0);
  if (!ownTicks) tickByAttribute();
  // Must come last: tickByAttribute changes items, and itemChanged would otherwise leave the
  // button enabled as if the user had ticked the lines.
  ButtonWybranym->setEnabled(ownTicks);
}

// Runs on the user's click in either direction and ticks the lines having the chosen attribute,
// replacing other ticks. "Wg atrybutów" is enabled if at least one variant has that attribute,
// since otherwise it would have nothing to change.
void TFormAtrybut::CheckBoxMnoznikiClick() {
  tickByAttribute();
  const int chosen = chosenAttribute();
  const auto& records = state_.dialogs.EditedSetRecords;
  ButtonWgAtrybutow->setEnabled(
      std::any_of(records.begin(), records.end(), [chosen](const TLoadSchemeRec& r) { return r.attribute == chosen; }));
}

// Both buttons take their state from the factor box at the moment the current row changes.
void TFormAtrybut::CheckListBoxClick() {
  ButtonZadajMnozniki->setEnabled(CheckBoxMnozniki->isChecked());
  ButtonZadajAtrybut->setVisible(CheckBoxMnozniki->isChecked() && chosenAttribute() != kConditional);
}

void TFormAtrybut::ButtonWszystkimClick() {
  // The leader list is checked once before the loop, so a bad list stops the command before the
  // first variant is changed.
  if (ValidateDependentList(context_.ui, assignment()))
    for (std::int32_t v = 1; v <= variantCount(); ++v) applyTo(v);
  if (chosenAttribute() != kConditional) state_.dialogs.ExclusionGroupCount = 0;
}

// Writes the three factors straight into the records rather than through applyTo, so attributes
// and leaders stay as they are. With attribute 2 chosen and variants of attributes 1, 2, 2, the
// second and third get the factors and the first is skipped.
void TFormAtrybut::ButtonWgAtrybutowClick() {
  const VariantAssignment a = assignment();
  if (!ValidateDependentList(context_.ui, a)) return;
  auto& records = state_.dialogs.EditedSetRecords;
  for (std::int32_t v = 1; v <= variantCount(); ++v) {
    TLoadSchemeRec& r = records[static_cast<std::size_t>(v - 1)];
    if (r.attribute != a.attribute) continue;
    // The typed values are doubles and the records hold floats, so digits beyond float precision
    // are lost here.
    r.plusFactor = static_cast<float>(a.plus);
    r.minusFactor = static_cast<float>(a.minus);
    r.participationMultiplier = static_cast<float>(a.share);
    refreshLine(v);
    tickLine(v, true);
    factorsAssigned_ = true;
  }
}

void TFormAtrybut::ButtonWgListyClick() {
  if (!ValidateDependentList(context_.ui, assignment())) return;
  // Copied before the edit is cleared. When the check above fails, the typed list stays in the
  // edit for correction.
  std::string text = EditLista->text().toStdString();
  EditLista->clear();
  // The list is clipped to the variants there are: other numbers are ignored.
  ParseNumberList(state_.variants, text, variantCount());
  // The parser leaves its result in the shared state. The loop runs over a copy, so it does not
  // depend on what applyTo does with that state.
  const std::vector<std::int32_t> numbers = state_.variants.ParsedNumbers;
  state_.variants.ParsedNumbers.clear();
  for (std::int32_t v : numbers) applyTo(v);
}

void TFormAtrybut::ButtonWybranymClick() {
  if (!ValidateDependentList(context_.ui, assignment())) return;
  for (std::int32_t v = 1; v <= variantCount(); ++v)
    if (CheckListBox->item(v - 1)->checkState() == Qt::Checked) applyTo(v);
  // Done after the loop, because applyTo changes lines and itemChanged enables the button.
  // Disabled, it also tells RadioGroupAtrybClick that the ticks have been used and may be
  // replaced.
  ButtonWybranym->setEnabled(false);
}

void TFormAtrybut::ButtonZadajMnoznikiClick() {
  if (!ValidateDependentList(context_.ui, assignment())) return;
  // currentRow() is -1 when no line is current, and then nothing is applied; row 0 is variant 1.
  if (CheckListBox->currentRow() >= 0) applyTo(CheckListBox->currentRow() + 1);
}

void TFormAtrybut::ButtonZadajAtrybutClick() {
  const VariantAssignment a = assignment();
  // A dependent variant needs at least one leader, so an empty list is refused before the record
  // is touched.
  if (a.attribute == kDependent && a.leaders.empty()) {
    showError(context_.ui, "Brak listy numerów obciążeń");
    return;
  }
  const std::int32_t v = CheckListBox->currentRow() + 1;
  if (applyAttributeAndFactors(state_, v, a)) {
    // The text is renewed but the tick is not: this command leaves the ticks as they stand.
    refreshLine(v);
    factorsAssigned_ = true;
  }
}

void TFormAtrybut::ButtonTabeleClick() {
  // Set before the table opens: with no group yet, it is told to add the first one.
  state_.dialogs.AddExclusionGroup = state_.dialogs.ExclusionGroupCount == 0;
  if (!showExclusionTable(state_, context_, this)) return;
  // The table can change records of several variants, so after it is accepted all lines and ticks
  // are made anew from the records.
  for (std::int32_t v = 1; v <= variantCount(); ++v) {
    refreshLine(v);
    tickLine(v, state_.dialogs.EditedSetRecords[static_cast<std::size_t>(v - 1)].attribute == kConditional);
  }
}

void TFormAtrybut::ButtonNowyClick() {
  if (!newSetAllowed(state_)) {
    showError(context_.ui, kTooManySets);
    return;
  }
  // Proposes the next set number as the name: with 4 as the highest set the edit shows "5.".
  EditOpis->setText(QString::number(state_.JobHeader.highestCombinationSet + 1) + ".");
  resetForNewSet(state_);
  // The line texts are copies, so they are rebuilt after the records were reset.
  for (std::int32_t v = 1; v <= variantCount(); ++v) refreshLine(v);
  EditOpis->setFocus();
  // One new set can be started per opening of the dialog; newSet_ passes that choice to the
  // saving.
  ButtonNowy->setEnabled(false);
  newSet_ = true;
}

// Normalises the factors, then saves. Closing happens only after a successful save.
void TFormAtrybut::ButtonKoniecClick() {
  NormalizeFactors(state_, context_.ui);
  SetSaving saving;
  saving.newSet = newSet_;
  saving.name = EditOpis->text().toStdString();
  saving.factorsAssigned = factorsAssigned_;
  if (!SaveCombinationSet(state_, context_, saving)) {
    // The dialog stays open after a failed save, and the lines are rebuilt since normalising may
    // have changed the factors they show.
    for (std::int32_t v = 1; v <= variantCount(); ++v) refreshLine(v);
    return;
  }
  // From here on variantCount() is 0, so nothing may work on the lines any more.
  state_.dialogs.EditedSetRecords.clear();
  closeWith(ModalResult::OK);
}

void TFormAtrybut::UpDownClick(NumericEdit* edit, UpDownButton button) {
  // Using an arrow means factors are to be assigned, so the box is ticked; clicked is not emitted
  // and the list ticks stay.
  CheckBoxMnozniki->setChecked(true);
  // The step starts from the text shown, so "1,0" goes up to 1.1. No limit is applied here, and
  // repeated steps down can pass below zero.
  double v = ParseReal(edit->text().toStdString()) + (button == UpDownButton::Up ? 0.1 : -0.1);
  // Steps of 0.1 are not exact in binary and may leave a tiny remainder near zero; it is shown as
  // 0 instead.
  if (std::fabs(v) < state_.JobHeader.minimumNumber) v = 0;
  edit->setText(QString::fromStdString(variableText(state_, v)));
  if (edit == EditObcP) EditObcM->setText(EditObcP->text());
}

// Shared by EditLista and EditZalezne. Digits, comma, minus and Backspace pass through; Enter
// starts the list command and is then dropped, like the keys that are not allowed.
void TFormAtrybut::listKey(char& key) {
  const bool passes = (key >= '0' && key <= '9') || key == ',' || key == '-' || key == kBackspaceKey || key == kEnterKey;
  if (!passes) {
    key = 0;
    return;
  }
  if (key == kEnterKey) {
    key = 0;
    ButtonWgListyClick();
  }
}

void TFormAtrybut::factorKey(char& key) {
  // The filter runs first and sees Enter as well; the test below acts on what it left in `key`.
  filterNumericKeyWithBeep(kSignedRealKeys, key);
  if (key == kEnterKey) {
    key = 0;
    ButtonWgAtrybutowClick();
  }
}

// Moving into a factor edit ticks the factor box through setChecked, so the list ticks are not
// renewed. The event is passed on in any case, as the edit still needs it to take the focus.
bool TFormAtrybut::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == EditObcP || watched == EditObcM || watched == EditUdz))
    CheckBoxMnozniki->setChecked(true);
  return TarvoDialog::eventFilter(watched, event);
}

VariantLoad ShowAttributesDialog(ResultsState& state, ResultsContext& context, QWidget* owner) {
  TFormAtrybut form(state, context, owner);
  // The error has already been shown by FormCreate. Loaded is returned because the results in use
  // have not been changed, and the same holds after Cancel below.
  if (!form.FormCreate()) return VariantLoad::Loaded;
  DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
  const ModalResult result = form.showModalAt(place);
  state.DialogPlace = {place.left, place.top};
  // Emptied here too, since Cancel does not clear the working copy.
  state.dialogs.EditedSetRecords.clear();
  if (result != ModalResult::OK) return VariantLoad::Loaded;
  // After OK the envelope is chosen starting from variant 1, set before the switch is made; the
  // result of the switch goes to the caller.
  state.variants.CurrentVariant[0] = 1;
  return SwitchToEnvelope(state, context);
}

}  // namespace tarvo
