/*
 * Implements two modal dialogs: one defines hinge releases, or the common components of dependent
 * nodes, and the other describes a bar end zone of different stiffness. Both copy what they need
 * from the request, fill their edits, adapt to the model kind and are read through answer() after
 * "OK". The edits hold text with a unit, and key presses, arrow clicks and answer() all go back to
 * that text through valueOf(). Closing runs through ButtonOKClick(), which may ask a question in
 * the first dialog and refuses zero values in the second.
 */
#include "vavez/window/properties/hinge_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

constexpr int kChecksWidth = 180;
constexpr int kParamWidth = 180;
// Also fixes the button row, at 176 + 18 = 194. The constructor and SpeedButtonMaxClick() each
// compute it and must agree.
constexpr int kGroupHeight = 176;

// The constructor tests the first character of the result and asks for ShowTopic only if there is
// text, so kinds without a topic open no help.
const char* topicOf(const HingeDialogRequest& r) {
  if (r.use == ReleaseDialogUse::DependentNodes) return "Węzły zależne";
  switch (static_cast<HingeKind>(r.type.hingeKind)) {
    case HingeKind::Beam: return "Przeguby/Belkowy/Opis";
    case HingeKind::Ball: return "Przeguby/Kulowy/Opis";
    case HingeKind::Telescopic: return "Przeguby/Teleskopowy/Opis";
    case HingeKind::Purlin: return "Przeguby/Płatwiowy/Opis";
    case HingeKind::Defined: return "Przeguby/Definiowany";
    case HingeKind::Object: return "Przeguby/Obiektowy";
    default: return "";
  }
}

// QRect::right() is left + width - 1, so the + 1 puts the arrows flush against the edit: an edit
// at 10 with width 130 has its arrows at 140.
std::pair<NumericEdit*, UpDown*> editWithUpDown(QWidget* parent, const char* name, const char* upDown,
                                                const QRect& geometry) {
  auto* edit = named(new NumericEdit(parent), name, geometry);
  auto* arrows = named(new UpDown(parent), upDown, {geometry.right() + 1, geometry.top(), 18, geometry.height()});
  return {edit, arrows};
}

double valueOf(const QLineEdit* edit) { return editValue(edit); }

}  // namespace

// The base class is initialised before request_, which is why topicOf() works on the parameter
// here.
TFormOpisPrg::TFormOpisPrg(const MaterialDialogContext& context, const HingeDialogRequest& request, UserInterface& ui)
    : MaterialDialogBase(context, topicOf(request),
                         *topicOf(request) ? OnActivation::ShowTopic : OnActivation::Nothing),
      request_(request),
      ui_(ui) {
  setObjectName("FormOpisPrg");
  setWindowTitle(utf8(request.caption));
  const bool dependent = request.use == ReleaseDialogUse::DependentNodes;
  GroupBoxPrg = named(new QGroupBox(QString::fromUtf8(dependent ? " Wspólny " : " Niezależny "), this),
                      "GroupBoxPrg", {10, 10, kChecksWidth, kGroupHeight});
  static constexpr std::array<const char*, 6> kNames{"CheckBoxX",  "CheckBoxY",  "CheckBoxZ",
                                                     "CheckBoxXx", "CheckBoxYy", "CheckBoxZz"};
  static constexpr std::array<const char*, 6> kLocal{"Przesuw po x`",  "Przesuw po y`",  "Przesuw po z`",
                                                     "Obrót wokół x`", "Obrót wokół y`", "Obrót wokół z`"};
  static constexpr std::array<const char*, 6> kGlobal{"Przesuw po X",  "Przesuw po Y",  "Przesuw po Z",
                                                      "Obrót wokół X", "Obrót wokół Y", "Obrót wokół Z"};
  for (std::size_t i = 0; i < 6; ++i) {
    boxes[i] = named(new QCheckBox(QString::fromUtf8(request.globalCaptions ? kGlobal[i] : kLocal[i]), GroupBoxPrg),
                     kNames[i], {10, 22 + 24 * static_cast<int>(i), 160, 20});
    boxes[i]->setChecked(request.type.releases[i] != 0);
    // Connected after the initial setChecked(), because UpdateCapacityEdits() uses the capacity
    // edits and GroupBoxParam, which are not built yet at this point.
    connect(boxes[i], &QCheckBox::toggled, this, [this] { UpdateCapacityEdits(); });
  }

  // Capacities: built as the dialog has them, never shown.
  GroupBoxNos = named(new QGroupBox(QString::fromUtf8(" Nośność "), this), "GroupBoxNos", {10, 10, 150, 176});
  static constexpr std::array<const char*, 6> kNos{"EditNosX", "EditNosY", "EditNosZ", "EditNosXx", "EditNosYy", "EditNosZz"};
  static constexpr std::array<const char*, 6> kNosArrows{"UpDownNosX",  "UpDownNosY",  "UpDownNosZ",
                                                         "UpDownNosXx", "UpDownNosYy", "UpDownNosZz"};
  // The first three capacities are forces in kN and the last three moments in kNm, matching
  // displacement and rotation in the box order.
  for (std::size_t i = 0; i < 6; ++i) {
    std::tie(EditNos[i], UpDownNos[i]) =
        editWithUpDown(GroupBoxNos, kNos[i], kNosArrows[i], {10, 22 + 24 * static_cast<int>(i), 100, 22});
    EditNos[i]->setText(QString::fromUtf8(i < 3 ? "0 kN" : "0 kNm"));
    const char* unit = i < 3 ? " kN" : " kNm";
    EditNos[i]->setKeyPressHandler([this, i, unit](char& key) { EditKeyPress(EditNos[i], unit, key); });
    UpDownNos[i]->setClickHandler([this, i](UpDownButton b) { stepNos(i, b); });
  }
  // Hiding the group keeps its children off the screen even when UpdateCapacityEdits() makes
  // single edits visible.
  GroupBoxNos->hide();

  GroupBoxParam = named(new QGroupBox(QString::fromUtf8(" Parametry "), this), "GroupBoxParam",
                        {kChecksWidth + 17, 10, kParamWidth, kGroupHeight});
  namedLabel(GroupBoxParam, "LabelOdl", "Odległość", {10, 22, 150, 18});
  std::tie(EditOdl, UpDownOdl) = editWithUpDown(GroupBoxParam, "EditOdl", "UpDownOdl", {10, 42, 130, 22});
  EditOdl->setText(QString::fromUtf8("0 m"));
  EditOdl->setToolTip(QString::fromUtf8("Miejsce umieszczenia przegubu na belce"));
  static constexpr std::array<const char*, 3> kLabels{"Zmiana", "sztywności", "końca belki"};
  for (std::size_t i = 0; i < 3; ++i)
    stiffnessLabels[i] = namedLabel(GroupBoxParam, "", kLabels[i], {10, 72 + 18 * static_cast<int>(i), 150, 18});
  std::tie(EditSzt, UpDownSzt) = editWithUpDown(GroupBoxParam, "EditSzt", "UpDownSzt", {10, 130, 130, 22});
  EditSzt->setText(QString::fromUtf8("1x"));
  EditSzt->setToolTip(QString::fromUtf8("Mnożnik zmiany sztywności odcinka belki od przegubu do końca"));
  EditOdl->setKeyPressHandler([this](char& key) { EditKeyPress(EditOdl, " m", key); });
  EditSzt->setKeyPressHandler([this](char& key) { EditKeyPress(EditSzt, "x", key); });
  UpDownOdl->setClickHandler([this](UpDownButton b) { stepOdl(b); });
  UpDownSzt->setClickHandler([this](UpDownButton b) { stepSzt(b); });
  connect(EditOdl, &QLineEdit::textChanged, this, [this] { EditOdlChange(); });

  const int bottom = kGroupHeight + 18;
  SpeedButtonHelp = helpButton({10, bottom, 25, 25});
  SpeedButtonMax = flatButton(this, "SpeedButtonMax", "M", {40, bottom, 25, 25});
  SpeedButtonMax->setToolTip(QString::fromUtf8("Pełny zakres"));
  SpeedButtonMax->setCheckable(true);
  SpeedButtonMax->setChecked(request.maxDown);
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {70, bottom, 55, 25});
  ButtonOK = okButton(this, {130, bottom, 60, 25});
  ButtonOK->setToolTip(QString::fromUtf8("Przyjęcie danych i wybór miejsca"));
  narrowWidth_ = kChecksWidth + 20;
  setClientSize(narrowWidth_, bottom + 35);

  // The request's values are displayed when the tag is 1 or when they are locked. Otherwise the
  // starting texts "0 m", "1x" and zero capacities stay, although the ticks set above still come
  // from the request.
  if (request.tag == 1 || !request.valuesEnabled) {
    const NumberFormat& f = request.format;
    const auto show = [&f](NumericEdit* e, double value, const char* unit) {
      e->showValue(value, utf8(FormatResultValue(f.decimals, value, f) + unit));
    };
    show(EditOdl, request.type.distance, " m");
    show(EditSzt, request.type.stiffnessMultiplier, "x");
    for (std::size_t i = 0; i < 6; ++i) show(EditNos[i], request.type.capacities[i], i < 3 ? " kN" : " kNm");
  }
  GroupBoxPrg->setEnabled(request.releasesEnabled);
  // Must precede adaptToModelKind(), since UpdateCapacityEdits() derives the visibility of the
  // parameter arrows from this state.
  GroupBoxParam->setEnabled(request.valuesEnabled);
  GroupBoxNos->setEnabled(request.valuesEnabled);
  SpeedButtonAnuluj->setVisible(request.cancelShown);
  connect(SpeedButtonMax, &QToolButton::clicked, this, [this] { SpeedButtonMaxClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  // The opener gives the main buttons back on any result but "OK".
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  adaptToModelKind();
  // setChecked() does not emit clicked(), so the layout for the initial state of the button is
  // applied by a direct call.
  SpeedButtonMaxClick();
  // Hiding the button leaves its checked state alone, and that state still decides whether the
  // parameters are shown.
  if (request.maxHidden) SpeedButtonMax->hide();
  // Sets the stiffness controls even if no text change has occurred since the signal was
  // connected.
  EditOdlChange();
  if (context.settings) applyDialogColour(*context.settings);
}

// Hides the components that the model kind lacks and renames some of the rest. The first switch
// argument is the kind, but a plane frame also depends on the use of the dialog.
void TFormOpisPrg::adaptToModelKind() {
  const bool hinge = request_.use == ReleaseDialogUse::HingeType;
  // Indices: 0 x', 1 y', 2 z', 3 about x', 4 about y', 5 about z'.
  std::array<bool, 6> hidden{};
  const auto hide = [&hidden](std::initializer_list<std::size_t> which) {
    for (std::size_t i : which) hidden[i] = true;
  };
  const auto caption = [this](std::size_t i, const char* text) { boxes[i]->setText(QString::fromUtf8(text)); };
  switch (request_.kind) {
    case ModelKind::StraightBeam:
      hide({2, 3, 4});
      if (hinge) caption(0, "Przesuw po X"), caption(1, "Przesuw po Y"), caption(5, "Obrót wokół Z");
      break;
    case ModelKind::PlaneFrame:
      // Hinge releases refer to the bar's local axes, so x`, y` and the rotation about z` remain,
      // the latter captioned as global Y. Dependent nodes use global axes, where the same plane
      // gives X, Z and the rotation about Y.
      if (hinge) {
        hide({2, 3, 4});
        caption(5, "Obrót z`(Y)");
      } else {
        hide({1, 3, 5});
      }
      break;
    case ModelKind::Grillage:
      hide({0, 1, 5});
      caption(2, "Przesuw Z");
      break;
    case ModelKind::Axisymmetric:
    case ModelKind::Disc:
      hide({2, 3, 4, 5});
      // Discs and axisymmetric models get no "M" button, whatever the request says about it.
      SpeedButtonMax->hide();
      caption(0, "Przesuw po X"), caption(1, "Przesuw po Y");
      break;
    case ModelKind::Plate:
      hide({0, 1, 5});
      caption(2, "Przesuw po Z"), caption(3, "Obrót wokół X"), caption(4, "Obrót wokół Y");
      break;
    default: break;
  }
  for (std::size_t i = 0; i < 6; ++i) boxes[i]->setVisible(!hidden[i]);
  UpdateCapacityEdits();
  // Only unticked boxes are touched: hidden ones are disabled, shown ones enabled. A ticked box
  // keeps the state it had.
  for (std::size_t i = 0; i < 6; ++i)
    if (!boxes[i]->isChecked()) boxes[i]->setEnabled(!hidden[i]);
}

// Asks for the box's own hidden flag instead of isVisible(), which is false for every child until
// the dialog is on screen and again after it closes. The constructor and answer() both need a
// result at those times.
bool TFormOpisPrg::boxShown(std::size_t i) const { return !boxes[i]->isHidden(); }

// A capacity edit goes with a box that is ticked and shown. The arrows for distance and stiffness
// disappear when the parameter group is disabled, leaving the values as plain text to read.
void TFormOpisPrg::UpdateCapacityEdits() {
  for (std::size_t i = 0; i < 6; ++i) {
    const bool on = boxes[i]->isChecked() && boxShown(i);
    EditNos[i]->setVisible(on);
    UpDownNos[i]->setVisible(on);
  }
  const bool params = GroupBoxParam->isEnabled();
  UpDownOdl->setVisible(params);
  UpDownSzt->setVisible(params);
}

// Shows the parameter group when "M" is down, or when an existing type with a positive distance is
// displayed; a straight beam never gets it. Shown, the right edge is 180 + 17 + 180 = 377 and the
// width 200 + 180 + 7 = 387; otherwise they are 190 and 200. Both keep a margin of 10.
void TFormOpisPrg::SpeedButtonMaxClick() {
  const bool shown = (SpeedButtonMax->isChecked() || (request_.typeShown && request_.type.distance > 0)) &&
                     request_.kind != ModelKind::StraightBeam;
  GroupBoxParam->setVisible(shown);
  const int bottom = kGroupHeight + 18;
  const int right = shown ? kChecksWidth + 17 + kParamWidth : kChecksWidth + 10;
  // The buttons stay at the dialog's right edge.
  SpeedButtonAnuluj->move(right - 125, bottom);
  ButtonOK->move(right - 60, bottom);
  setClientSize(shown ? narrowWidth_ + kParamWidth + 7 : narrowWidth_, bottom + 35);
}

// The multiplier applies to the stretch between hinge and beam end, so it can be edited only when
// the distance is above zero.
void TFormOpisPrg::EditOdlChange() {
  const bool on = valueOf(EditOdl) > 0;
  EditSzt->setEnabled(on);
  UpDownSzt->setEnabled(on);
  for (QLabel* label : stiffnessLabels) label->setEnabled(on);
}

// Keys pass the unsigned-number filter first, and anything but Enter ends there. Enter is consumed
// by zeroing `key`, the unit is added and the focus moves to "OK".
void TFormOpisPrg::EditKeyPress(NumericEdit* edit, const char* unit, char& key) {
  filterNumericKeyWithBeep(kUnsignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  edit->setText(edit->text() + QString::fromUtf8(unit));
  ButtonOK->setFocus();
}

// A result below the format's minimumNumber is replaced by 0. The new text fires textChanged, so
// EditOdlChange() enables or disables the stiffness controls along with the step.
void TFormOpisPrg::stepOdl(UpDownButton button) {
  double value = valueOf(EditOdl) + (button == UpDownButton::Up ? 0.1 : -0.1);
  if (value < request_.format.minimumNumber) value = 0;
  EditOdl->setText(utf8(FormatReal(RealMode::Variable, 0, value, 0, request_.format) + " m"));
}

// Steps by 1 above 1 and by 0.1 below it. At exactly 1 the direction decides: up gives 2, down
// gives 0.9. The floor of 0.1 keeps the arrows from reaching zero, so 0.1 stepped down stays 0.1.
void TFormOpisPrg::stepSzt(UpDownButton button) {
  const double value = valueOf(EditSzt);
  const bool up = button == UpDownButton::Up;
  const double step = value > 1 || (value == 1 && up) ? 1 : 0.1;
  const double next = std::max(value + (up ? step : -step), 0.1);
  EditSzt->setText(utf8(FormatReal(RealMode::Variable, 0, next, 0, request_.format) + "x"));
}

void TFormOpisPrg::stepNos(std::size_t i, UpDownButton button) {
  double value = valueOf(EditNos[i]) + (button == UpDownButton::Up ? 1 : -1);
  if (value < request_.format.minimumNumber) value = 0;
  EditNos[i]->setText(utf8(FormatReal(RealMode::Variable, 0, value, 0, request_.format) + (i < 3 ? " kN" : " kNm")));
}

// A request with a non-zero tag closes directly. Otherwise the two extremes are confirmed first:
// all shown boxes ticked means a gap between the nodes, none ticked a rigid connection. Declining
// closes with Abort instead of returning to the dialog.
void TFormOpisPrg::ButtonOKClick() {
  if (request_.tag != 0) return closeWith(ModalResult::OK);
  int shown = 0, ticked = 0;
  for (std::size_t i = 0; i < 6; ++i)
    if (boxShown(i)) {
      ++shown;
      if (boxes[i]->isChecked()) ++ticked;
    }
  bool go = true;
  // Without the shown > 0 test, a dialog with no boxes shown would match 0 == 0 and be taken for a
  // gap.
  if (shown > 0 && ticked == shown)
    go = askQuestion(ui_, "To jest przerwa między węzłami", "Zadawać?");
  else if (ticked == 0)
    go = askQuestion(ui_, "To jest sztywne połączenie", "Zadawać?");
  closeWith(go ? ModalResult::OK : ModalResult::Abort);
}

// Starts from the request's type, so fields the dialog does not edit, such as hingeKind, pass
// through unchanged. The distance and multiplier are read even if their group is hidden.
THingeTypeRec TFormOpisPrg::answer() const {
  THingeTypeRec t = request_.type;
  for (std::size_t i = 0; i < 6; ++i) t.releases[i] = boxes[i]->isChecked() && boxShown(i) ? 1 : 0;
  t.distance = static_cast<float>(valueOf(EditOdl));
  t.stiffnessMultiplier = static_cast<float>(valueOf(EditSzt));
  // " Nośność " is not offered: a new type has no capacities.
  t.capacities = {};
  return t;
}

// template_ keeps the zone as it was received; ButtonOKClick() takes replacement values from it
// after rejecting a zero.
TFormKonce::TFormKonce(const MaterialDialogContext& context, const BarEndDialogRequest& request, UserInterface& ui)
    : MaterialDialogBase(context, "Końce belek"), template_(request.zone), ui_(ui) {
  setObjectName("FormKonce");
  setWindowTitle(QString::fromUtf8("Końce belek"));
  setClientSize(230, 200);
  namedLabel(this, "LabelOdl", "Odległość od końca", {10, 10, 200, 18});
  std::tie(EditOdl, UpDownOdl) = editWithUpDown(this, "EditOdl", "UpDownOdl", {10, 30, 120, 22});
  EditOdl->setToolTip(QString::fromUtf8("Odległość od końca pręta o innej sztywności"));
  namedLabel(this, "LabelZmiana", "Zmiana sztywności", {10, 60, 200, 18});
  namedLabel(this, "LabelWokol", "wokół osi", {10, 78, 200, 18});
  rowLabels[0] = namedLabel(this, "LabelY", "y`", {10, 103, 20, 18});
  std::tie(EditZmy, UpDownZmy) = editWithUpDown(this, "EditZmy", "UpDownZmy", {30, 100, 100, 22});
  EditZmy->setToolTip(QString::fromUtf8("Zmiana sztywności w stosunku do sztywności pręta"));
  rowLabels[1] = namedLabel(this, "LabelZ", "z`", {10, 131, 20, 18});
  std::tie(EditZmz, UpDownZmz) = editWithUpDown(this, "EditZmz", "UpDownZmz", {30, 128, 100, 22});
  // A positive length marks an existing zone. Without one the edits start at 0,1 m and at
  // multipliers of 1, meaning unchanged stiffness.
  const bool defined = template_.length > 0;
  if (defined) {
    EditOdl->showValue(template_.length, utf8(shown(template_.length, " m")));
    EditZmy->showValue(template_.multiplierY, utf8(shown(template_.multiplierY, "x")));
    EditZmz->showValue(template_.multiplierZ, utf8(shown(template_.multiplierZ, "x")));
  } else {
    EditOdl->setText(utf8("0,1 m"));
    EditZmy->setText(utf8("1x"));
    EditZmz->setText(utf8("1x"));
  }
  const ModelKind kind = request.kind;
  // Spatial kinds show both axes, a grillage only y` and a plane frame only z`. Any other kind is
  // left with the distance alone.
  const bool spatial = kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
  const bool yShown = spatial || kind == ModelKind::Grillage;
  const bool zShown = spatial || kind == ModelKind::PlaneFrame;
  // The casts give the braced list one element type; the label, edit and arrows are of different
  // classes, and the loop could not deduce one otherwise.
  for (QWidget* w : {static_cast<QWidget*>(rowLabels[0]), static_cast<QWidget*>(EditZmy), static_cast<QWidget*>(UpDownZmy)})
    w->setVisible(yShown);
  for (QWidget* w : {static_cast<QWidget*>(rowLabels[1]), static_cast<QWidget*>(EditZmz), static_cast<QWidget*>(UpDownZmz)})
    w->setVisible(zShown);
  helpButton({10, 165, 25, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {80, 165, 65, 25});
  SpeedButtonAnuluj->setToolTip(QString::fromUtf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = okButton(this, {155, 165, 65, 25});
  ButtonOK->setToolTip(QString::fromUtf8("Przyjęcie danych i wybór elementów"));

  EditOdl->setKeyPressHandler([this](char& key) { EditKeyPress(EditOdl, " m", key); });
  EditZmy->setKeyPressHandler([this](char& key) { EditKeyPress(EditZmy, "x", key); });
  EditZmz->setKeyPressHandler([this](char& key) { EditKeyPress(EditZmz, "x", key); });
  // The arrows stop at 0.1 instead of 0, because ButtonOKClick() refuses a zero distance.
  UpDownOdl->setClickHandler([this](UpDownButton b) {
    const double value = std::max(valueOf(EditOdl) + (b == UpDownButton::Up ? 0.1 : -0.1), 0.1);
    EditOdl->setText(utf8(shown(value, " m")));
  });
  // `edit = edit` makes a real variable of the structured binding, which C++17 does not allow a
  // lambda to capture directly.
  for (auto [edit, arrows] : {std::pair{EditZmy, UpDownZmy}, std::pair{EditZmz, UpDownZmz}})
    arrows->setClickHandler([this, edit = edit](UpDownButton b) {
      // Multipliers move by a factor of ten: 1 goes up to 10 and down to 0.1. A typed 0 stays 0
      // under either arrow and is caught at "OK".
      const double value = valueOf(edit);
      edit->setText(utf8(shown(b == UpDownButton::Up ? value * 10 : value / 10, "x")));
    });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
}

std::string TFormKonce::shown(double value, const char* unit) const {
  return FormatReal(RealMode::Variable, 0, value, 0, context_.format) + unit;
}

// Unlike the hinge dialog, Enter here reads the number back and writes the whole text anew through
// shown(), with number format and unit.
void TFormKonce::EditKeyPress(NumericEdit* edit, const char* unit, char& key) {
  filterNumericKeyWithBeep(kUnsignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  edit->setText(utf8(shown(valueOf(edit), unit)));
  ButtonOK->setFocus();
}

// Closes only when every check passes. On a zero the user is warned, the edit gets a usable value
// and the focus, and the dialog stays open so that the replacement can be seen before "OK" is
// pressed again.
void TFormKonce::ButtonOKClick() {
  if (valueOf(EditOdl) == 0) {
    showWarning(ui_, "Odległość nie może być zerem");
    EditOdl->setText(utf8(template_.length > 0 ? shown(template_.length, " m") : "0,1 m"));
    EditOdl->setFocus();
    return;
  }
  // Returns true if the row may stand. Hidden rows are not checked, as the user could not correct
  // them. The replacement is the received multiplier if positive, otherwise "2x".
  const auto multiplier = [this](NumericEdit* edit, double kept) {
    if (edit->isHidden() || valueOf(edit) != 0) return true;
    showWarning(ui_, "Zmiana sztywności nie może by zerem");
    edit->setText(utf8(kept > 0 ? shown(kept, "x") : "2x"));
    edit->setFocus();
    return false;
  };
  // The short circuit stops at the first bad multiplier, so only one warning appears per click and
  // the focus stays on that edit.
  if (!multiplier(EditZmy, template_.multiplierY) || !multiplier(EditZmz, template_.multiplierZ)) return;
  closeWith(ModalResult::OK);
}

// Builds a new record from the texts and takes nothing directly from template_. A hidden row still
// holds its starting text, so its multiplier comes out as received, or as 1 for a new zone.
TBarEndRec TFormKonce::answer() const {
  TBarEndRec zone;
  zone.length = valueOf(EditOdl);
  zone.multiplierY = valueOf(EditZmy);
  zone.multiplierZ = valueOf(EditZmz);
  return zone;
}

}  // namespace tarvo
