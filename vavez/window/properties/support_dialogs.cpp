/*
 * Builds the modal dialogs that define or show a rigid, elastic or foundation support, and the one
 * that picks which support components to delete. Each constructor lays out its controls from a
 * request and fills them; the buttons close the dialog with a result, and the caller then reads
 * the choice through answer(). Three of the dialogs share a grid of six check boxes in which
 * indices 0 to 2 are translations along X, Y, Z and 3 to 5 rotations about them, and flags, fields
 * and stiffnesses follow the same numbering. When a request is not for a new type, the support's
 * values are locked and the cancel button is hidden, while the description can still be edited.
 */
#include "vavez/window/properties/support_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <tuple>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "vavez/properties/support_lists.h"

namespace tarvo {

namespace {

// The leading space separates the unit from the number it is appended to. The elastic dialog's
// answer() hands the whole text, unit included, to the number parser.
constexpr const char* kTranslationUnit = " kN/mm";
constexpr const char* kRotationUnit = " kNm/°";
// A group box of 110 plus a gap of 10. The elastic dialog also shrinks by this much when the
// rotation group is hidden.
constexpr int kRotationGroupHeight = 120;

// The kinds of model for which the whole rotation group disappears, not just single boxes in it.
// The elastic dialog also takes its height from this test, so layout and visibility agree.
bool rotationsHidden(ModelKind kind) {
  return isTruss(kind) || kind == ModelKind::Axisymmetric || kind == ModelKind::Disc;
}

// Two groups of three check boxes at `top`, the rotation group below the
// translation group. `names` are the check boxes' object names.
ComponentGroups buildGroups(QWidget* parent, int top, int width, const char* translationTitle,
                            const char* rotationTitle, const char* translationLabel, const char* rotationLabel,
                            const std::array<const char*, 6>& names) {
  ComponentGroups g;
  g.translations = named(new QGroupBox(QString::fromUtf8(translationTitle), parent), "GroupBoxPodpora",
                         {10, top, width, 110});
  g.rotations = named(new QGroupBox(QString::fromUtf8(rotationTitle), parent), "GroupBoxUtwierdzenie",
                      {10, top + kRotationGroupHeight, width, 110});
  namedLabel(g.translations, "LabelKierunek", translationLabel, {10, 18, 90, 18});
  namedLabel(g.rotations, "LabelWokol", rotationLabel, {10, 18, 90, 18});
  static constexpr std::array<const char*, 3> kCaptions{"osi  X", "osi  Y", "osi  Z"};
  // For example i = 4 goes to the rotation group with caption 1, "osi  Y", at height 38 + 22 = 60.
  for (std::size_t i = 0; i < 6; ++i) {
    QGroupBox* group = i < 3 ? g.translations : g.rotations;
    g.boxes[i] = named(new QCheckBox(QString::fromUtf8(kCaptions[i % 3]), group), names[i],
                       {10, 38 + 22 * static_cast<int>(i % 3), 90, 20});
  }
  g.translationToggle = flatButton(g.translations, "SpeedButtonPdp", "Z", {width - 30, 14, 22, 22});
  g.rotationToggle = flatButton(g.rotations, "SpeedButtonUtw", "Z", {width - 30, 14, 22, 22});
  // The lambda copies g, that is its pointers, since the local is gone when a button is clicked.
  // Visibility is asked at click time, so boxes hidden later by offer() are left alone. Each box
  // is inverted on its own: ticks on, off, on become off, on, off.
  const auto toggle = [g](std::size_t from) {
    for (std::size_t i = from; i < from + 3; ++i)
      if (g.shown(i)) g.boxes[i]->setChecked(!g.boxes[i]->isChecked());
  };
  QObject::connect(g.translationToggle, &QToolButton::clicked, parent, [toggle] { toggle(0); });
  QObject::connect(g.rotationToggle, &QToolButton::clicked, parent, [toggle] { toggle(3); });
  return g;
}

// Sets hidden boxes as well, so a flag for a component that is not offered is still carried by its
// box.
void setFlags(ComponentGroups& g, const ComponentFlags& flags) {
  for (std::size_t i = 0; i < 6; ++i) g.boxes[i]->setChecked(flags[i] != 0);
}

// Disabling a group box disables the check boxes inside it, so the ticks stay readable but fixed.
// The toggle buttons would have nothing to act on and are hidden.
void readOnlyGroups(ComponentGroups& g) {
  g.translations->setEnabled(false);
  g.rotations->setEnabled(false);
  g.translationToggle->hide();
  g.rotationToggle->hide();
}

// With `show` false the field starts empty. The limit also cuts text that is already there or set
// later: a description of 45 characters appears as its first 40.
QLineEdit* descriptionEdit(QWidget* parent, int top, const TSupportTypeRec& type, bool show) {
  namedLabel(parent, "LabelOpis", "Opis", {10, top + 3, 40, 18});
  QLineEdit* edit = namedEdit(parent, "EditOpis", {50, top, 200, 24}, show ? type.description : std::string());
  edit->setMaxLength(40);
  return edit;
}

std::string textOf(const QLineEdit* edit) { return edit->text().toStdString(); }

std::string formatted(double value, int width, int decimals) {
  return FormatReal(RealMode::Variable, width, value, decimals, NumberFormat{});
}

}  // namespace

// Only changes what can be seen; the ticks are untouched. The rotation group is hidden separately,
// because hiding its three boxes would leave an empty frame.
void ComponentGroups::offer(ModelKind kind) {
  const ComponentFlags offered = offeredSupportComponents(kind);
  for (std::size_t i = 0; i < 6; ++i) boxes[i]->setVisible(offered[i] != 0);
  rotations->setVisible(!rotationsHidden(kind));
}

// Uses isHidden() because isVisible() is false for every control until the dialog itself is on
// screen and again after it closes, and this is asked at both times. The group is checked too, as
// a box inside a hidden group does not count as hidden itself.
bool ComponentGroups::shown(std::size_t i) const {
  return !boxes[i]->isHidden() && !(i < 3 ? translations : rotations)->isHidden();
}

// Reads all six boxes whether they are shown or not, unlike the answer of the delete dialog, which
// leaves hidden ones out.
ComponentFlags ComponentGroups::ticked() const {
  ComponentFlags flags{};
  for (std::size_t i = 0; i < 6; ++i) flags[i] = boxes[i]->isChecked() ? 1 : 0;
  return flags;
}

// Used both to define a new rigid support and to show an existing one; request.isNew decides. The
// ticks come from the request's type in both cases, and the description is filled in just for an
// existing type.
TFormSztywna::TFormSztywna(const MaterialDialogContext& context, const SupportDialogRequest& request)
    : MaterialDialogBase(context, "Podpory/Sztywne", request.isNew ? OnActivation::ShowTopic : OnActivation::Nothing),
      type_(request.type) {
  setObjectName("FormSztywna");
  setWindowTitle(QString::fromUtf8("Podpora sztywna"));
  setClientSize(270, 330);
  groups = buildGroups(this, 10, 250, " Podparcie ", " Utwierdz.", "w kierunku", "wokół",
                       {"CheckBoxX", "CheckBoxY", "CheckBoxZ", "CheckBoxXX", "CheckBoxYY", "CheckBoxZZ"});
  setFlags(groups, type_.fixed);
  groups.offer(request.kind);
  // In an axisymmetric model the first two directions are radial and axial, so the boxes are
  // renamed; their indices, and so the flags they produce, stay the same.
  if (request.kind == ModelKind::Axisymmetric) {
    groups.boxes[0]->setText(QString::fromUtf8("Promień"));
    groups.boxes[1]->setText(QString::fromUtf8("Poosiowo"));
  }
  CheckBoxDodaj = named(new QCheckBox(QString::fromUtf8("Dodaj do istniejącej podpory"), this), "CheckBoxDodaj",
                        {10, 242, 250, 20});
  // Adding to an existing support makes sense for a new definition only, and needs at least one
  // support: with a count of 0 the box is seen but cannot be ticked.
  CheckBoxDodaj->setVisible(request.isNew);
  CheckBoxDodaj->setEnabled(request.supportCount > 0);
  EditOpis = descriptionEdit(this, 266, type_, !request.isNew);
  ButtonOK = okButton(this, {190, 298, 70, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {110, 298, 70, 25});
  helpButton({10, 298, 25, 25});
  if (!request.isNew) {
    SpeedButtonAnuluj->hide();
    readOnlyGroups(groups);
  }
  // Enter in the description moves on to the OK button and does not close the dialog, so a second,
  // deliberate key press is needed.
  connect(EditOpis, &QLineEdit::returnPressed, this, [this] { ButtonOK->setFocus(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
}

// Starts from an empty record and sets the kind, the ticks and the description; the other fields
// keep their defaults. The description goes both into the answer and into its record.
SupportDialogAnswer TFormSztywna::answer() const {
  SupportDialogAnswer a;
  a.record.supportKind = static_cast<std::uint8_t>(SupportKind::Rigid);
  a.record.fixed = groups.ticked();
  a.description = textOf(EditOpis);
  a.record.description = a.description;
  // All three tests are needed: a box that is hidden or disabled must not count even if it is
  // ticked. isHidden() is used because the dialog has closed by the time this is read.
  a.addToExisting = !CheckBoxDodaj->isHidden() && CheckBoxDodaj->isEnabled() && CheckBoxDodaj->isChecked();
  return a;
}

// Lays out the grid with an editable stiffness field beside each component. When the rotations are
// hidden everything below them moves up by 120: the client height goes from 300 to 180 and
// `bottom` from 250 to 130.
TFormPodatna::TFormPodatna(const MaterialDialogContext& context, const SupportDialogRequest& request)
    : MaterialDialogBase(context, "Podpory/Podatne", request.isNew ? OnActivation::ShowTopic : OnActivation::Nothing),
      type_(request.type) {
  setObjectName("FormPodatna");
  setWindowTitle(QString::fromUtf8("Podpora podatna"));
  const bool shrunk = rotationsHidden(request.kind);
  const int shift = shrunk ? kRotationGroupHeight : 0;
  setClientSize(290, 300 - shift);
  groups = buildGroups(this, 10, 270, " Podparcie   Sztywność ", " Utwierdzenie Sztywność ", "", "",
                       {"CheckBoxX", "CheckBoxY", "CheckBoxZ", "CheckBoxXX", "CheckBoxYY", "CheckBoxZZ"});
  static constexpr std::array<const char*, 6> kComboNames{"ComboBoxX",  "ComboBoxY",  "ComboBoxZ",
                                                          "ComboBoxXX", "ComboBoxYY", "ComboBoxZZ"};
  setFlags(groups, type_.fixed);
  for (std::size_t i = 0; i < 6; ++i) {
    QGroupBox* group = i < 3 ? groups.translations : groups.rotations;
    QComboBox* combo = named(new QComboBox(group), kComboNames[i], {110, 36 + 22 * static_cast<int>(i % 3), 120, 21});
    combo->setEditable(true);
    // The combo box takes ownership of the edit passed to setLineEdit. The edit is replaced so
    // that key presses can be filtered per component.
    auto* edit = new NumericEdit(combo);
    combo->setLineEdit(edit);
    const int component = static_cast<int>(i);
    edit->setKeyPressHandler([this, component](char& key) { ComboKeyPress(component, key); });
    combos[i] = combo;
  }
  // Has to come before the loop below, which asks shown() whether each field is to be visible.
  groups.offer(request.kind);
  if (request.kind == ModelKind::Axisymmetric) {
    groups.boxes[0]->setText(QString::fromUtf8("Promień"));
    groups.boxes[1]->setText(QString::fromUtf8("Po osi"));
  }
  const int bottom = 250 - shift;
  EditOpis = descriptionEdit(this, bottom - 10, type_, !request.isNew);
  ButtonOK = okButton(this, {210, bottom + 20, 70, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {130, bottom + 20, 70, 25});
  helpButton({10, bottom + 20, 25, 25});

  // Flattens the two arrays of three into one numbering that matches the boxes: index 4 is
  // rotationStiffness[1]. The pointers lead into type_, so they see the dialog's own copy.
  const float* springs[6] = {&type_.translationStiffness[0], &type_.translationStiffness[1],
                             &type_.translationStiffness[2], &type_.rotationStiffness[0],
                             &type_.rotationStiffness[1],    &type_.rotationStiffness[2]};
  for (std::size_t i = 0; i < 6; ++i) {
    QComboBox* combo = combos[i];
    combo->setVisible(groups.shown(i));
    if (request.isNew) {
      // A new support offers the stiffnesses listed in the request, translations and rotations
      // apart. An empty list still gets one default entry, so that setCurrentIndex(0) has
      // something to select.
      const std::vector<double>& list = i < 3 ? request.translationList : request.rotationList;
      for (double v : list) combo->addItem(utf8(formatted(v, 7, 0) + (i < 3 ? kTranslationUnit : kRotationUnit)));
      if (list.empty()) combo->addItem(QString::fromUtf8(i < 3 ? "10 kN/mm" : "10 kNm/st"));
      combo->setCurrentIndex(0);
      // The signal fires only on a change, so the starting state is set by hand and the connection
      // keeps it in step from then on.
      combo->setEnabled(groups.boxes[i]->isChecked());
      connect(groups.boxes[i], &QCheckBox::toggled, combo, &QWidget::setEnabled);
    } else {
      const QString text = utf8(formatted(*springs[i], 7, 0));
      combo->setEditText(text);
      // Keeps the exact stiffness next to the text made from it, because formatting can lose
      // digits. answer() needs both to read the field back.
      shownSprings_[i] = ShownSpring{*springs[i], text.toStdString()};
      // Replaces the visibility set at the top of the loop: for an existing type a field appears
      // where the type fixes that component.
      combo->setVisible(type_.fixed[i] != 0);
    }
  }
  if (!request.isNew) {
    SpeedButtonAnuluj->hide();
    readOnlyGroups(groups);
  }
  connect(EditOpis, &QLineEdit::returnPressed, this, [this] { ButtonOK->setFocus(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
}

// Filters each key and, on Enter, completes the field. A value that reads as 0 becomes 10, then
// the number is rewritten with the unit of its group, kN/mm for components 0 to 2 and kNm/° for 3
// to 5, and the focus moves to OK.
void TFormPodatna::ComboKeyPress(int component, char& key) {
  filterNumericKeyWithBeep(kUnsignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  QComboBox* combo = combos[static_cast<std::size_t>(component)];
  double value = ParseReal(combo->currentText().toStdString());
  if (value == 0) value = 10;
  combo->setEditText(utf8(formatted(value, 4, 4) + (component < 3 ? kTranslationUnit : kRotationUnit)));
  ButtonOK->setFocus();
}

// The ticks are read first because they decide which stiffnesses count: an unticked component gets
// 0 whatever its field says.
SupportDialogAnswer TFormPodatna::answer() const {
  SupportDialogAnswer a;
  a.record.supportKind = static_cast<std::uint8_t>(SupportKind::Elastic);
  a.record.fixed = groups.ticked();
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string typed = combos[i]->currentText().toStdString();
    const std::optional<ShownSpring>& shown = shownSprings_[i];
    // A field filled from an existing type is read together with its original text and stiffness;
    // in a dialog for a new type there is no such pair and the text is simply parsed.
    const double read = shown ? ParseRealKeeping(typed, shown->text, shown->stiffness) : ParseReal(typed);
    // Index i - 3 maps the rotations back to their own array, so component 5 lands in
    // rotationStiffness[2].
    const float value = a.record.fixed[i] ? static_cast<float>(read) : 0.f;
    (i < 3 ? a.record.translationStiffness[i] : a.record.rotationStiffness[i - 3]) = value;
  }
  a.description = textOf(EditOpis);
  a.record.description = a.description;
  return a;
}

// Asks for a bedding modulus and three block dimensions instead of component ticks. All fields get
// defaults first and are overwritten further down if the request's type holds a foundation.
TFormFund::TFormFund(const MaterialDialogContext& context, const SupportDialogRequest& request)
    : MaterialDialogBase(context, "Podpory/Fundament", request.isNew ? OnActivation::ShowTopic : OnActivation::Nothing),
      type_(request.type) {
  setObjectName("FormFund");
  setWindowTitle(QString::fromUtf8("Fundament jako podpora"));
  setClientSize(270, 250);
  namedLabel(this, "LabelPodloze", "Podłoże", {10, 10, 110, 18});
  namedLabel(this, "LabelWinklera", "Winklera", {10, 28, 110, 18});
  namedLabel(this, "LabelModul", "o module C", {10, 46, 110, 18});
  // Makes an edit and its stepper as a pair. The edit passes its own pointer to EditKeyPress,
  // which tells from it which unit belongs to the field.
  const auto edit = [this](const char* name, const char* upDown, const char* text, int top) {
    auto* e = named(new NumericEdit(this), name, {130, top, 110, 24});
    e->setText(QString::fromUtf8(text));
    e->setKeyPressHandler([this, e](char& key) { EditKeyPress(e, key); });
    auto* u = named(new UpDown(this), upDown, {240, top, 18, 24});
    return std::pair{e, u};
  };
  std::tie(EditC, UpDownC) = edit("EditC", "UpDownC", "10 MPa/m", 30);
  static constexpr std::array<const char*, 3> kEdits{"EditX", "EditY", "EditZ"};
  static constexpr std::array<const char*, 3> kUpDowns{"UpDownX", "UpDownY", "UpDownZ"};
  static constexpr std::array<const char*, 3> kLabels{"Wymiar X", "Wymiar Y", "Wymiar Z"};
  for (std::size_t i = 0; i < 3; ++i) {
    const int top = 80 + 30 * static_cast<int>(i);
    namedLabel(this, "", kLabels[i], {10, top + 3, 110, 18});
    std::tie(EditXYZ[i], UpDownXYZ[i]) = edit(kEdits[i], kUpDowns[i], "1 m", top);
  }
  // The amount is both the step and the smallest value step() allows: 10 for the modulus, 0.5 for
  // the dimensions.
  UpDownC->setClickHandler([this](UpDownButton b) { step(EditC, b, 10, 4, " MPa/m"); });
  for (std::size_t i = 0; i < 3; ++i)
    UpDownXYZ[i]->setClickHandler([this, i](UpDownButton b) { step(EditXYZ[i], b, 0.5, 2, " m"); });
  // Created empty here even for an existing type; the text is set below, together with the
  // numbers.
  EditOpis = descriptionEdit(this, 175, type_, false);
  ButtonOK = okButton(this, {190, 215, 70, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {110, 215, 70, 25});
  helpButton({10, 215, 25, 25});
  // The type shown, or the last type defined when it was a foundation.
  if (type_.beddingModulus > 0) {
    EditOpis->setText(utf8(type_.description));
    // The field receives the value itself besides the text with two decimals, so the display
    // format does not have to carry the full precision.
    EditC->showValue(type_.beddingModulus,
                     utf8(FormatReal(RealMode::Fixed, 4, type_.beddingModulus, 2, NumberFormat{}) + " MPa/m"));
    for (std::size_t i = 0; i < 3; ++i)
      EditXYZ[i]->showValue(type_.blockDimensions[i],
                            utf8(FormatReal(RealMode::Fixed, 4, type_.blockDimensions[i], 2, NumberFormat{}) + " m"));
  }
  if (!request.isNew) {
    SpeedButtonAnuluj->hide();
    // Just the dimension steppers are hidden. The one for the modulus stays and has no effect, as
    // step() returns early for a read-only field.
    for (std::size_t i = 0; i < 3; ++i) UpDownXYZ[i]->hide();
    for (NumericEdit* e : {EditC, EditXYZ[0], EditXYZ[1], EditXYZ[2]}) e->setReadOnly(true);
  }
  connect(EditOpis, &QLineEdit::returnPressed, this, [this] { ButtonOK->setFocus(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
}

// On Enter a text that reads as 0 is replaced by the field's default before the unit is added: 0
// in EditC ends as "10 MPa/m", 0 in a dimension as "1 m". Comparing the pointer with EditC is what
// selects the unit.
void TFormFund::EditKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kUnsignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  const bool modulus = edit == EditC;
  QString text = edit->text();
  if (ParseReal(text.toStdString()) == 0) text = modulus ? "10" : "1";
  edit->setText(text + QString::fromUtf8(modulus ? " MPa/m" : " m"));
  ButtonOK->setFocus();
}

// Moves a value by one step and keeps it at or above the size of that step. A modulus of 12
// stepped down gives 2 and is raised to 10; a dimension of 1 goes to 0.5 and then stays there, so
// neither can reach zero.
void TFormFund::step(NumericEdit* edit, UpDownButton button, double amount, int decimals, const char* unit) {
  if (edit->isReadOnly()) return;
  double value = editValue(edit) + (button == UpDownButton::Up ? amount : -amount);
  value = std::max(value, amount);  // the step is also the bound
  edit->setText(utf8(FormatReal(RealMode::Fixed, 4, value, decimals, NumberFormat{}) + unit));
}

// Fills the modulus and the dimensions in the order X, Y, Z. The component ticks are not part of
// this dialog, so the record's flags keep their defaults.
SupportDialogAnswer TFormFund::answer() const {
  SupportDialogAnswer a;
  a.record.supportKind = static_cast<std::uint8_t>(SupportKind::Foundation);
  a.record.beddingModulus = editValue(EditC);
  for (std::size_t i = 0; i < 3; ++i) a.record.blockDimensions[i] = editValue(EditXYZ[i]);
  a.description = textOf(EditOpis);
  a.record.description = a.description;
  return a;
}

// Picks the components to remove from the selected supports. The boxes follow the list in the
// request, not offer(), and the rotation group is still hidden by the kind of model.
TFormUsunPod::TFormUsunPod(const MaterialDialogContext& context, const DeleteComponentsRequest& request)
    : MaterialDialogBase(context, "Podpory/Usuń") {
  setObjectName("FormUsunPod");
  setWindowTitle(QString::fromUtf8("Usuwanie podpór"));
  setClientSize(270, 310);
  groups = buildGroups(this, 10, 250, " Podpora ", " Utwierdz.", "o kierunku", "wokół",
                       {"CheckBoxX", "CheckBoxY", "CheckBoxZ", "CheckBoxXx", "CheckBoxYy", "CheckBoxZz"});
  // Every offered component starts ticked, so pressing OK straight away asks for all of those
  // shown to be removed.
  for (std::size_t i = 0; i < 6; ++i) {
    groups.boxes[i]->setChecked(request.offered[i] != 0);
    groups.boxes[i]->setVisible(request.offered[i] != 0);
  }
  groups.rotations->setVisible(!rotationsHidden(request.kind));
  CheckBoxZbedne = named(new QCheckBox(QString::fromUtf8("Usuń opis zbędnych typów"), this), "CheckBoxZbedne",
                         {10, 245, 250, 20});
  ButtonOK = okButton(this, {190, 275, 70, 25});
  ButtonOK->setToolTip(QString::fromUtf8("Usuwanie wskazanych składowych w wybranych podporach"));
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {110, 275, 70, 25});
  helpButton({10, 275, 25, 25});
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
}

// Counts a box only if it can be seen. A rotation that was offered is ticked by the constructor
// even when the model kind hides its group; shown() then makes it 0, so nothing is removed that
// the user could not see.
DeleteComponentsAnswer TFormUsunPod::answer() const {
  DeleteComponentsAnswer a;
  for (std::size_t i = 0; i < 6; ++i)
    a.removed[i] = groups.shown(i) && groups.boxes[i]->isChecked() ? 1 : 0;
  a.deleteUnusedTypes = CheckBoxZbedne->isChecked();
  return a;
}

}  // namespace tarvo
