/*
 * Builds the unit-carrying numeric edits and the force-model group on top of plain Qt widgets. An
 * edit's text is its only store: value() parses it on each call, and setValue writes the number
 * back with its unit. Steps of the up-down go through both, while typing changes the text
 * directly, and the two paths meet in the callback given to onChanged. The group reads its combo
 * index as the model number and shows or hides its side edit from it. The predicates on the model
 * kind decide what is offered.
 */
#include "vavez/window/loads/moving_load_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

constexpr double kZeroShown = 1e-6;

bool kindIn(ModelKind k, std::initializer_list<ModelKind> kinds) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

}  // namespace

QString unitText(double value, const char* unit, const NumberFormat& format) {
  return utf8(FormatReal(RealMode::Variable, 0, value, kVariableDecimals, format) + unit);
}

UnitEdit::UnitEdit(QWidget* parent, const UnitEditLayout& layout, const NumberFormat& format, const QString& text)
    : layout_(layout), format_(format) {
  edit = named(new NumericEdit(parent), layout.name, layout.geometry);
  edit->setText(text);
  if (*layout.hint) edit->setToolTip(utf8(layout.hint));
  // The up-down starts where the edit ends: for the side edit, x 128 plus width 62 puts it at 190.
  upDown = named(new UpDown(parent), layout.upDownName, layout.geometry.translated(layout.geometry.width(), 0));
  upDown->resize(16, layout.geometry.height());
  upDown->setClickHandler([this](UpDownButton b) {
    double v = value() + (b == UpDownButton::Up ? layout_.step : -layout_.step);
    // The limits bind steps only, not typed numbers. For the side edit, a step down from 0.1 gives
    // 0 and is lifted back to its lowest, 0.1.
    if (layout_.lowest) v = std::max(v, *layout_.lowest);
    if (layout_.highest) v = std::min(v, *layout_.highest);
    // Repeated steps of 0.1 leave a rounding residue near zero, for example about -3e-17 after 0.3
    // goes down three times, which must not show as a signed or tiny number.
    if (std::fabs(v) < kZeroShown) v = 0;
    setValue(v);
    // Qt emits textEdited for typing only, so a step has to report its change itself.
    if (changed_) changed_();
  });
  edit->setKeyPressHandler([rule = layout.keys](char& key) { filterNumericKeyWithBeep(rule, key); });
}

double UnitEdit::value() const { return editValue(edit); }

void UnitEdit::setValue(double v) { edit->showValue(v, unitText(v, layout_.unit, format_)); }

void UnitEdit::setText(const QString& text) { edit->setText(text); }

void UnitEdit::enterFocuses(QPushButton* ok, std::function<void()> onEnter) {
  // This handler and the up-down's capture this, so the UnitEdit must stay at its address while
  // its widgets can still send events.
  edit->setKeyPressHandler([this, ok, onEnter](char& key) {
    filterNumericKeyWithBeep(layout_.keys, key);
    if (key != kEnterKey) return;
    key = '\0';
    // The text is rewritten before the focus moves, and onEnter comes last, so it finds the
    // finished text and may still send the focus elsewhere.
    setValue(value());
    ok->setFocus();
    if (onEnter) onEnter();
  });
}

void UnitEdit::onChanged(std::function<void()> changed) {
  changed_ = std::move(changed);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [this] {
    if (changed_) changed_();
  });
}

void freezeLineEdit(QLineEdit* e) {
  e->setReadOnly(true);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, clInfoBk);
  e->setPalette(p);
}

void UnitEdit::freeze() {
  freezeLineEdit(edit);
  upDown->hide();
}

void UnitEdit::setVisible(bool visible) {
  edit->setVisible(visible);
  // A frozen edit is read-only, which keeps its up-down hidden even when the pair is shown again;
  // showStored relies on this when it calls showSide after freeze.
  upDown->setVisible(visible && !edit->isReadOnly());
}

void UnitEdit::setEnabled(bool enabled) {
  edit->setEnabled(enabled);
  upDown->setEnabled(enabled);
}

bool spreadsForces(ModelKind kind) { return kindIn(kind, {ModelKind::Plate, ModelKind::Solid}); }
bool toleranceShown(ModelKind kind) { return !spreadsForces(kind); }
bool brakingShown(ModelKind kind) { return !kindIn(kind, {ModelKind::Grillage, ModelKind::Plate}); }
bool arcTrackOffered(ModelKind kind) {
  return kindIn(kind, {ModelKind::SpaceTruss, ModelKind::Grillage, ModelKind::SpaceFrame, ModelKind::Plate,
                       ModelKind::Solid});
}

ForceModelGroup::ForceModelGroup(QWidget* parent, const QRect& geometry, ModelKind kind, ForceModelItems items,
                                 const NumberFormat& format)
    : group(named(new QGroupBox(utf8(" Model oddziaływania siły "), parent), "GroupBoxModel", geometry)),
      ComboBoxLiczbaSil(named(new QComboBox(group), "ComboBoxLiczbaSil", {8, 20, 80, 22})),
      LabelBok(namedLabel(group, "LabelBok", "Bok", {96, 16, 40, 14})),
      LabelPola(namedLabel(group, "LabelPola", "pola", {96, 32, 40, 14})),
      EditPole(group, {"EditPole", "UpDownPole", {128, 20, 62, 22}, " m", "", 0.1, 0.1}, format, "0,1 m") {
  const bool spread = spreadsForces(kind);
  // The index is the stored model: in kSpread index i means (i + 1) squared forces, so 2 is nine,
  // while in kRoad it means i + 1, so 2 is three.
  const char* const kSpread[] = {"1 siła", "4 siły", "9 sił", "16 sił", "25 sił"};
  const char* const kRoad[] = {"1 siła", "2 siły", "3 siły", "4 siły", "5 sił"};
  for (const char* item : (spread || items == ForceModelItems::Spread) ? kSpread : kRoad)
    ComboBoxLiczbaSil->addItem(utf8(item));
  ComboBoxLiczbaSil->setCurrentIndex(0);
  ComboBoxLiczbaSil->setEnabled(spread);
  QObject::connect(ComboBoxLiczbaSil, &QComboBox::currentIndexChanged, group, [this] { showSide(); });
  showSide();
}

std::uint8_t ForceModelGroup::model() const {
  // Qt gives index -1 when nothing is chosen; that counts as model 0.
  return static_cast<std::uint8_t>(std::max(0, ComboBoxLiczbaSil->currentIndex()));
}

double ForceModelGroup::side() const { return EditPole.value(); }

void ForceModelGroup::showSide() {
  const bool shown = model() > 0;
  LabelBok->setVisible(shown);
  LabelPola->setVisible(shown);
  EditPole.setVisible(shown);
}

void ForceModelGroup::showStored(std::uint8_t stored, double storedSide) {
  // A stored number past the list picks the last item: with five items, 7 becomes index 4.
  ComboBoxLiczbaSil->setCurrentIndex(std::min<int>(stored, ComboBoxLiczbaSil->count() - 1));
  if (stored > 0) EditPole.setValue(storedSide);
  QPalette p = ComboBoxLiczbaSil->palette();
  p.setColor(QPalette::Base, clInfoBk);
  p.setColor(QPalette::Button, clInfoBk);
  ComboBoxLiczbaSil->setPalette(p);
  EditPole.freeze();
  showSide();
  group->setEnabled(false);
}

void ForceModelGroup::resetSide() { EditPole.setText("0,1 m"); }

}  // namespace tarvo
