/*
 * Edits the name, attribute, multipliers and leaders of one load variant. showOneVariantDialog
 * constructs the form, has FormCreate load the record and shows the dialog only if that worked.
 * The chosen attribute decides whether the leader list, the exclusion-table controls or neither
 * are visible. ButtonOKClick checks the leaders, builds a changed copy of the loaded record and
 * closes only once it is stored. The list and table buttons load the whole set into the shared
 * EditedSetRecords and clear it again when they finish.
 */
#include "postra/window/t_form_opis_obc.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <tuple>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/combination/set_editing.h"
#include "postra/core/state/later_routines.h"
#include "postra/core/state/results_number_format.h"
#include "postra/window/attribute_radios.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/t_form_warunek.h"
#include "postra/window/variant_menu.h"
#include "postra/window/dialog_topic.h"

namespace tarvo {

// Only builds the controls; no variant data is read here, so FormCreate has to be called before
// the dialog is shown.
TFormOpisObc::TFormOpisObc(ResultsState& state, ResultsContext& context, std::int32_t variant, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context), variant_(variant) {
  setObjectName("FormOpisObc");
  // ShowMultipliersDialog shows no window here: its result is the text used as the caption.
  setWindowTitle(QString::fromUtf8(ShowMultipliersDialog(state).c_str()));
  setClientSize(430, 292);
  applyDialogColour(context.settings);
  namedLabel(this, "", "Opis słowny", {8, 8, 120, 16});
  EditOpis = named(new NumericEdit(this), "EditOpis", {8, 26, 414, 22});
  EditOpis->setToolTip(QString::fromUtf8("Słowny opis wariantu"));

  const AttributeRadios radios = buildAttributeRadios(this, {8, 56}, [this] { RadioGroupAtrybClick(); });
  RadioGroupAtryb = radios.group;
  RadioAtryb = radios.buttons;

  GroupBoxMnozniki = named(new QGroupBox(QString::fromUtf8(" Mnożniki "), this), "GroupBoxMnozniki", {140, 56, 282, 84});
  namedLabel(GroupBoxMnozniki, "", "Obciążenia", {8, 18, 90, 16});
  namedLabel(GroupBoxMnozniki, "", "(+)", {8, 50, 24, 16});
  EditObcP = named(new NumericEdit(GroupBoxMnozniki), "EditObcP", {32, 48, 56, 22});
  UpDownObcP = named(new UpDown(GroupBoxMnozniki), "UpDownObcP", {88, 48, 16, 22});
  namedLabel(GroupBoxMnozniki, "", "(-)", {110, 50, 24, 16});
  EditObcM = named(new NumericEdit(GroupBoxMnozniki), "EditObcM", {134, 48, 56, 22});
  UpDownObcM = named(new UpDown(GroupBoxMnozniki), "UpDownObcM", {190, 48, 16, 22});
  // Centred over their edit, below the group's frame line.
  for (const auto& [name, caption, top] :
       {std::tuple{"LabelUdzial", "Udziału", 20}, std::tuple{"LabelWObwiedni", "w obwiedni", 33}})
    namedLabel(GroupBoxMnozniki, name, caption, {204, top, 70, 15})->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  EditUdz = named(new NumericEdit(GroupBoxMnozniki), "EditUdz", {208, 48, 46, 22});
  UpDownUdz = named(new UpDown(GroupBoxMnozniki), "UpDownUdz", {254, 48, 16, 22});
  // The three multipliers start at 1 until FormCreate loads the record, and share one key filter.
  for (NumericEdit* e : {EditObcP, EditObcM, EditUdz}) {
    e->setText("1,0");
    e->setKeyPressHandler([this](char& key) { factorKey(key); });
  }
  UpDownObcP->setClickHandler([this](UpDownButton b) { UpDownClick(EditObcP, b); });
  UpDownObcM->setClickHandler([this](UpDownButton b) { UpDownClick(EditObcM, b); });
  UpDownUdz->setClickHandler([this](UpDownButton b) { UpDownClick(EditUdz, b); });
  // textEdited is emitted for typing, not for setText. Typing a (+) factor therefore copies it to
  // (-), while loading a record or using the arrows leaves (-) alone. To give the two different
  // values, type (+) first and (-) after it.
  connect(EditObcP, &QLineEdit::textEdited, this, [this](const QString& t) { EditObcM->setText(t); });

  LabelListaZal = named(new QLabel("Lista np.(1,3,4,7-11)", this), "LabelListaZal", {140, 146, 160, 16});
  EditListaZal = named(new NumericEdit(this), "EditListaZal", {140, 164, 160, 22});
  EditListaZal->setToolTip(QString::fromUtf8("Lista schematów od których zależy aktualny"));
  const LeaderRadios leaders = buildLeaderRadios(this, {308, 142, 114, 50}, 22);
  GroupBoxJeden = leaders.group;
  RadioButtonJeden = leaders.one;
  RadioButtonWszystkie = leaders.all;
  // Shares its place with the leader list above. The two sets can overlap because
  // RadioGroupAtrybClick shows one for the conditional attribute and the other for the dependent
  // one.
  CheckBoxNowaGrupa = named(new QCheckBox(QString::fromUtf8("Dodaj nową grupę wykluczeń"), this), "CheckBoxNowaGrupa",
                            {140, 146, 280, 20});
  ButtonTabela = namedButton(this, "ButtonTabela", "Tabela wykluczeń", {140, 168, 160, 24});
  // These all start hidden; the attribute chosen on loading decides which of them appear.
  for (QWidget* w : {static_cast<QWidget*>(LabelListaZal), static_cast<QWidget*>(EditListaZal),
                     static_cast<QWidget*>(GroupBoxJeden), static_cast<QWidget*>(CheckBoxNowaGrupa),
                     static_cast<QWidget*>(ButtonTabela)})
    w->hide();
  EditListaZal->setKeyPressHandler([this](char& key) { listKey(key); });
  // Enter in the name moves the focus to the OK button instead of accepting the dialog.
  EditOpis->setKeyPressHandler([this](char& key) {
    if (key == kEnterKey) {
      key = 0;
      ButtonOK->setFocus();
    }
  });

  ButtonLista = namedButton(this, "ButtonLista", "Lista", {8, 254, 80, 28});
  ButtonLista->setToolTip(QString::fromUtf8("Lista mnożników i atrybutów"));
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", {200, 254, 80, 28});
  ButtonPomoc = namedButton(this, "ButtonPomoc", "?", {288, 254, 40, 28});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {336, 254, 86, 28});
  connectHelpButton(ButtonPomoc);
  showTopicOf(*this, context_, [] { return std::string("Mnożnik obciążenia"); });
  connect(ButtonLista, &QPushButton::clicked, this, [this] { ButtonListaClick(); });
  connect(ButtonTabela, &QPushButton::clicked, this, [this] { ButtonTabelaClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
}

// loading_ is set while the controls are filled, so that RadioGroupAtrybClick does not move the
// focus to the leader list. Both ways out reset it; a return that left it set would keep that
// focus move off for good.
bool TFormOpisObc::FormCreate() {
  loading_ = true;
  auto record = readVariantRecord(state_, variant_);
  if (!record) {
    showError(context_.ui, record.message());
    loading_ = false;
    return false;
  }
  record_ = *record;
  EditOpis->setText(QString::fromStdString(record_.name));
  EditObcP->setText(QString::fromStdString(variableText(state_, record_.plusFactor)));
  // Set separately from (+), since setText does not set off the copying, so a record with two
  // different factors is shown as stored.
  EditObcM->setText(QString::fromStdString(variableText(state_, record_.minusFactor)));
  EditUdz->setText(QString::fromStdString(variableText(state_, record_.participationMultiplier)));
  showAttribute(record_.attribute);
  // Leaders are filled in for a dependent variant only; for other attributes the list stays empty
  // and hidden.
  if (record_.attribute == kDependent) {
    EditListaZal->setText(QString::fromStdString(record_.leaders));
    (record_.followsAllLeaders != 0 ? RadioButtonWszystkie : RadioButtonJeden)->setChecked(true);
  }
  loading_ = false;
  return true;
}

int TFormOpisObc::chosenAttribute() const { return checkedAttribute(RadioAtryb); }

// Runs the handler itself so the visible controls follow a choice made from code. The attribute
// indexes the five radios and must be 0 to 4.
void TFormOpisObc::chooseAttribute(int attribute) {
  RadioAtryb[attribute]->setChecked(true);
  RadioGroupAtrybClick();
}

// Guards that index against an unexpected stored value: 3 is shown as 3, but 7 is shown as 1, the
// constant attribute.
void TFormOpisObc::showAttribute(std::uint8_t attribute) { chooseAttribute(attribute < 5 ? attribute : 1); }

void TFormOpisObc::RadioGroupAtrybClick() {
  const int a = chosenAttribute();
  // The loaded records are dropped at once, as only the number of exclusion groups is needed
  // below.
  if (a == kConditional && LoadSetRecords(state_)) state_.dialogs.EditedSetRecords.clear();
  const int groups = state_.dialogs.ExclusionGroupCount;
  ButtonTabela->setVisible(a == kConditional);
  // Offered with one to nine groups. With none the choice is pointless, since ButtonTabelaClick
  // then adds a group anyway; from ten on no further group is offered.
  CheckBoxNowaGrupa->setVisible(a == kConditional && groups >= 1 && groups <= 9);
  for (QWidget* w : {static_cast<QWidget*>(LabelListaZal), static_cast<QWidget*>(EditListaZal),
                     static_cast<QWidget*>(GroupBoxJeden)})
    w->setVisible(a == kDependent);
  if (a == kDependent && !loading_) EditListaZal->setFocus();
}

void TFormOpisObc::UpDownClick(NumericEdit* edit, UpDownButton button) {
  double v = ParseReal(edit->text().toStdString()) + (button == UpDownButton::Up ? 0.1 : -0.1);
  // Decimal steps are not exact in binary, so a tiny remainder around zero is turned into a plain
  // 0.
  if (std::fabs(v) < state_.JobHeader.minimumNumber) v = 0;
  edit->setText(QString::fromStdString(variableText(state_, v)));
}

void TFormOpisObc::factorKey(char& key) {
  filterNumericKeyWithBeep(kUnsignedRealKeys, key);
  if (key == kEnterKey) {
    key = 0;
    ButtonOK->setFocus();
  }
}

void TFormOpisObc::listKey(char& key) {
  // Accepts what a list such as "1,3,7-11" needs. Backspace and Enter must be named too, or the
  // list could not be corrected or left by key.
  const bool passes = (key >= '0' && key <= '9') || key == ',' || key == '-' || key == kBackspaceKey || key == kEnterKey;
  if (!passes) key = 0;
  if (key == kEnterKey) {
    key = 0;
    ButtonOK->setFocus();
  }
}

void TFormOpisObc::ButtonListaClick() {
  if (Status s = LoadSetRecords(state_); !s) {
    showError(context_.ui, s.message());
    return;
  }
  // One zeroed entry for each variant. The lower limit of 0 keeps a negative count from turning
  // into a huge size in the cast.
  state_.variants.ParsedNumbers.assign(static_cast<std::size_t>(std::max(state_.variantCount(), 0)), 0);
  state_.later.AttributeListMode = true;
  {
    // The inner block destroys the window before the arrays and the mode flag it was opened with
    // are reset.
    TFormListy window(state_, QString::fromUtf8("Mnożniki i atrybuty"), this, &context_);
    window.CheckBoxNumery->hide();
    (void)window.showModal();
  }
  state_.variants.ParsedNumbers.clear();
  state_.later.AttributeListMode = false;
  state_.dialogs.EditedSetRecords.clear();
  state_.panel.enableMainButtons(false, false);
}

void TFormOpisObc::ButtonTabelaClick() {
  if (Status s = LoadSetRecords(state_); !s) {
    showError(context_.ui, s.message());
    return;
  }
  // A new group is added when the user asked for one or when there is none to edit yet.
  state_.dialogs.AddExclusionGroup = CheckBoxNowaGrupa->isChecked() || state_.dialogs.ExclusionGroupCount == 0;
  // The set is written only if the table was accepted.
  if (showExclusionTable(state_, context_, this)) (void)writeEditedSet(state_, context_);
  const auto& records = state_.dialogs.EditedSetRecords;
  // Variants count from 1, so variant 3 is records[2]. The copy has to be taken before the records
  // are cleared; it makes a later OK start from the table's result rather than from the record
  // read at opening.
  if (static_cast<std::size_t>(variant_) <= records.size()) record_ = records[static_cast<std::size_t>(variant_ - 1)];
  state_.dialogs.EditedSetRecords.clear();
  // The table may have changed the attribute, so the radios are set again. The name and multiplier
  // edits keep what was typed.
  showAttribute(record_.attribute);
}

void TFormOpisObc::ButtonOKClick() {
  std::uint8_t attribute = static_cast<std::uint8_t>(chosenAttribute());
  if (attribute == kDependent) {
    const LeaderCheck check = checkLeaderList(EditListaZal->text().toStdString(), variant_);
    if (check.kind == LeaderCheck::Kind::Empty) {
      // An empty or invalid list does not stop the dialog: after the message the variant is stored
      // with attribute 1 and without leaders.
      showError(context_.ui, "Brak numerów schematów", "Przyjęto atrybut STAŁY");
      attribute = 1;
    } else if (check.kind == LeaderCheck::Kind::Invalid) {
      showError(context_.ui, "Błędna lista schematów", "Przyjęto atrybut STAŁY");
      attribute = 1;
    } else {
      // Leaders beyond the variants there are, or the variant itself, are
      // stored as typed and ignored by the envelope.
      if (check.largest > state_.variantCount())
        showWarning(context_.ui, "Potrzeba " + std::to_string(check.largest) + " schematów");
      // Only a warning; the list is still stored.
      if (check.ownNumber) showWarning(context_.ui, "Wariant nie może zależeć od siebie");
    }
  }
  // Working on a copy keeps the fields this dialog does not edit and leaves record_ untouched if
  // storing fails.
  TLoadSchemeRec r = record_;
  r.name = cutToCharacters(EditOpis->text().toStdString(), 40);
  r.attribute = attribute;
  r.plusFactor = static_cast<float>(ParseReal(EditObcP->text().toStdString()));
  r.minusFactor = static_cast<float>(ParseReal(EditObcM->text().toStdString()));
  r.participationMultiplier = static_cast<float>(ParseReal(EditUdz->text().toStdString()));
  if (attribute == kDependent) {
    r.leaders = cutToCharacters(EditListaZal->text().toStdString(), 50);
    r.followsAllLeaders = RadioButtonWszystkie->isChecked() ? 1 : 0;
  } else {
    // A variant that is no longer dependent must not keep its old leaders.
    r.leaders.clear();
    r.followsAllLeaders = 0;
  }
  // On failure the dialog stays open with everything typed, and record_ still holds the last
  // loaded data.
  if (!storeVariantRecord(state_, context_, variant_, r)) return;
  record_ = r;
  closeWith(ModalResult::OK);
}

bool showOneVariantDialog(ResultsState& state, ResultsContext& context, QWidget* owner) {
  const std::int32_t v = state.variants.CurrentVariant[0];
  // CurrentVariant may hold a value that is no single variant, such as 0; there is then no record
  // to edit.
  if (v < 1 || v > state.variantCount()) return false;
  TFormOpisObc form(state, context, v, owner);
  if (!form.FormCreate()) return false;
  // The window position goes in from the state and is stored back after closing, whichever button
  // was used, so the next opening starts there.
  DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
  const bool ok = form.showModalAt(place) == ModalResult::OK;
  state.DialogPlace = {place.left, place.top};
  return ok;
}

}  // namespace tarvo
