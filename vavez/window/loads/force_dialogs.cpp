/*
 * Builds and runs two dialogs on the six components of a point load or initial displacement,
 * indexed throughout as 0 to 2 for X, Y, Z and 3 to 5 for Xx, Yy, Zz. TFormSilyS collects new
 * values, and its caller reads them through answer(). TFormZamienSS acts while it is open:
 * choosing a component lists its old values, and each replacement goes straight to the replacer,
 * followed by a redraw. Units in both follow the component index and whether displacements or
 * forces are being edited.
 */
#include "vavez/window/loads/force_dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/window/loads/load_dialog_controls.h"

namespace tarvo {

namespace {

// The focus starts where the model's main load acts: Y for the straight beam
// and the plane kinds drawn in XY, Z otherwise.
bool startsInY(ModelKind k) {
  return k == ModelKind::StraightBeam || k == ModelKind::Axisymmetric || k == ModelKind::Disc;
}

}  // namespace

TFormSilyS::TFormSilyS(const DialogContext& context, const ForceDialogRequest& request, const NumberFormat& format)
    : TarvoDialog(context.owner), context_(context), request_(request), format_(format) {
  const bool displacement = request.mode == ForceDialogMode::Displacement;
  const ModelKind k = request.kind;
  setObjectName("FormSilyS");
  setWindowTitle(utf8(displacement ? "Przemieszczenia wstępne" : "Obciążenia skupione"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(262, 256);
  Label1 = namedLabel(this, "Label1", displacement ? "Liniowe" : "Siła", {40, 6, 80, 18});
  Label2 = namedLabel(this, "Label2", displacement ? "Kątowe" : "Moment", {156, 6, 80, 18});
  const char* labelNames[] = {"LabelPx", "LabelPy", "LabelPz", "LabelMX", "LabelMY", "LabelMZ"};
  // Only the first caption depends on the model kind: the axisymmetric model names that direction
  // R.
  const char* captions[] = {k == ModelKind::Axisymmetric ? "R" : "X", "Y", "Z", "Xx", "Yy", "Zz"};
  const char* editNames[] = {"EditPX", "EditPY", "EditPZ", "EditMX", "EditMY", "EditMZ"};
  const char* upNames[] = {"UpDownPX", "UpDownPY", "UpDownPZ", "UpDownMX", "UpDownMY", "UpDownMZ"};
  const char* hints[] = {"Składowo w kierunku X", "Składowo w kierunku Y", "Składowo w kierunku Z"};
  // These arrays hold addresses of the named members, so the loop below can create six alike rows
  // and still fill each member. All the arrays must keep the same component order, as must
  // request.values and request.allowed.
  QLabel** labels[] = {&LabelPx, &LabelPy, &LabelPz, &LabelMX, &LabelMY, &LabelMZ};
  NumericEdit** editOf[] = {&EditPX, &EditPY, &EditPZ, &EditMX, &EditMY, &EditMZ};
  UpDown** upOf[] = {&UpDownPX, &UpDownPY, &UpDownPZ, &UpDownMX, &UpDownMY, &UpDownMZ};
  // The first three components form the left column and the rest the right one. For i = 4 the row
  // starts at left 132 and top 58, its edit at 154 and its up-down at 236.
  for (int i = 0; i < 6; ++i) {
    // The moment column clear of the force column's up-downs (6 + 120).
    const int left = i < 3 ? 6 : 132, top = 28 + 30 * (i % 3);
    *labels[i] = namedLabel(this, labelNames[i], captions[i], {left, top + 2, 20, 20});
    NumericEdit* e = named(new NumericEdit(this), editNames[i], {left + 22, top, 82, 24});
    const double stored = request.values[static_cast<std::size_t>(i)];
    e->showValue(stored, text(stored, unit(i)));
    if (i < 3) e->setToolTip(utf8(hints[i]));
    *editOf[i] = e;
    UpDown* u = named(new UpDown(this), upNames[i], {left + 104, top, 16, 24});
    u->setClickHandler([this, e, i](UpDownButton b) {
      double v = editValue(e) + (b == UpDownButton::Up ? 1 : -1);
      // Repeated steps on a fraction can leave a tiny remainder, such as 0.0000001. It is set to
      // exactly zero so that text() writes a plain "0" with the unit.
      if (std::fabs(v) < 1e-6) v = 0;
      e->setText(text(v, unit(i)));
    });
    *upOf[i] = u;
    e->setKeyPressHandler([this, e, i](char& key) {
      filterNumericKeyWithBeep(kSignedRealKeys, key);
      // Enter finishes the entry and moves on to ButtonOK, and the key is cleared so that it has
      // no further effect. ButtonOK is created further down, which works because the handler reads
      // the member only when a key arrives.
      if (key != kEnterKey) return;
      key = '\0';
      e->setText(e->text() + unit(i));
      ButtonOK->setFocus();
    });
  }
  SpeedButtonZs = hintedToolButton(this, "SpeedButtonZs", "Z", "Zerowanie", {28, 118, 26, 22});
  SpeedButtonZm = hintedToolButton(this, "SpeedButtonZm", "Z", "Zerowanie", {154, 118, 26, 22});
  connect(SpeedButtonZs, &QToolButton::clicked, this, [this] { SpeedButtonZsClick(); });
  connect(SpeedButtonZm, &QToolButton::clicked, this, [this] { SpeedButtonZmClick(); });
  // The range test relies on the order of ModelKind: a kind inserted between StraightBeam and
  // SpaceFrame would get the moment column too. Plate and Solid are named separately.
  const bool moments = (k >= ModelKind::StraightBeam && k <= ModelKind::SpaceFrame) || k == ModelKind::Plate ||
                       k == ModelKind::Solid;
  // This covers only the heading and the zeroing button of the moment column; its edits are shown
  // or hidden one by one from request.allowed at the end.
  Label2->setVisible(moments);
  SpeedButtonZm->setVisible(moments);

  GroupBox1 = named(new QGroupBox(utf8(" W przęśle, w odległości  "), this), "GroupBox1", {6, 146, 250, 70});
  RadioButtonX = hintedRadio(GroupBox1, "RadioButtonX", "X", "Odległość mierzona po osi X", {8, 18, 36, 20});
  RadioButtonY = hintedRadio(GroupBox1, "RadioButtonY", "Y", "Odległość mierzona po osi Y", {48, 18, 36, 20});
  RadioButtonZ = hintedRadio(GroupBox1, "RadioButtonZ", "Z", "Odległość mierzona po osi Z", {88, 18, 36, 20});
  RadioButtonM = hintedRadio(GroupBox1, "RadioButtonM", "Moduł", "Odległość mierzona po osi pręta", {128, 18, 80, 20});
  RadioButtonY->setVisible(k == ModelKind::SpaceFrame || k == ModelKind::Solid);
  // The position in this array is the axis code: 0 along the member, then 1, 2, 3 for X, Y, Z.
  // answer() maps the buttons back to the same codes, so both must change together. A code above 3
  // falls back to 0.
  QRadioButton* axes[] = {RadioButtonM, RadioButtonX, RadioButtonY, RadioButtonZ};
  axes[request.axis <= 3 ? request.axis : 0]->setChecked(true);
  EditOdl = named(new NumericEdit(GroupBox1), "EditOdl", {8, 40, 100, 24});
  EditOdl->setToolTip(utf8("Odległość przyłożenia siły od początkowego węzła"));
  EditOdl->showValue(request.distance, text(request.distance, " m"));
  UpDownOdl = named(new UpDown(GroupBox1), "UpDownOdl", {108, 40, 16, 24});
  UpDownOdl->setClickHandler([this](UpDownButton b) {
    double v = editValue(EditOdl) + (b == UpDownButton::Up ? 1 : -1);
    // A distance cannot be negative, so a step down from 0.5 m gives 0 and not -0.5.
    if (v < 1e-6) v = 0;
    EditOdl->setText(text(v, " m"));
  });
  EditOdl->setKeyPressHandler([this](char& key) {
    filterNumericKeyWithBeep(kUnsignedRealKeys, key);
    if (key != kEnterKey) return;
    key = '\0';
    // The text is rebuilt from the parsed value, so the unit appears once whether or not it was
    // typed.
    EditOdl->setText(text(editValue(EditOdl), " m"));
    ButtonOK->setFocus();
  });

  int buttonsTop = 222;
  // The distance applies only to entry mode, and only when the request asks for it.
  const bool group = request.mode == ForceDialogMode::Entry && request.distanceShown;
  GroupBox1->setVisible(group);
  if (!group) {
    // Without the group box the buttons move up into its place and the window shrinks by the same
    // amount: the buttons from 222 to 148, the height from 256 to 182.
    buttonsTop -= 74;
    setClientSize(262, 256 - 74);
  }
  SpeedButtonHelp = hintedToolButton(this, "SpeedButtonHelp", "?", "Porada", {6, buttonsTop, 26, 26});
  setHelpHandler([this, displacement] {
    if (context_.showPrompterTopic)
      context_.showPrompterTopic(utf8(displacement ? "Przemieszczenia wstępne" : "Siły skupione"), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {76, buttonsTop, 80, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = namedButton(this, "ButtonOK", "Zadaj", {170, buttonsTop, 86, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie obciążenia i wybór węzłów"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });

  // Hides the label, edit and up-down of each component the request does not allow. The widgets
  // still exist, so code that walks over all six edits needs no null checks.
  for (int i = 0; i < 6; ++i) {
    const bool shown = request.allowed[static_cast<std::size_t>(i)] != 0;
    for (QWidget* w : {static_cast<QWidget*>(*labels[i]), static_cast<QWidget*>(*editOf[i]),
                       static_cast<QWidget*>(*upOf[i])})
      w->setVisible(shown);
  }
}

// The degree sign has no space before it while the other units bring their own, so callers append
// the result to a number as it is.
const char* TFormSilyS::unit(int component) const {
  if (request_.mode == ForceDialogMode::Displacement) return component < 3 ? " mm" : "°";
  return component < 3 ? " kN" : " kNm";
}

QString TFormSilyS::text(double value, const char* unit) const {
  // A zero reads "0 kN" as the zeroing buttons write it.
  return utf8((value == 0 ? std::string("0") : FormatReal(RealMode::Variable, 0, value, kVariableDecimals, format_)) +
              unit);
}

// Depends on the model kind alone and does not look at whether the edit is shown.
NumericEdit* TFormSilyS::firstEdit() const { return startsInY(request_.kind) ? EditPY : EditPZ; }

void TFormSilyS::SpeedButtonZsClick() {
  // Zeroes the three force or linear edits with their units, then puts the focus back where entry
  // starts. The moment counterpart below leaves the focus alone.
  for (int i = 0; i < 3; ++i) edits()[static_cast<std::size_t>(i)]->setText(text(0, unit(i)));
  firstEdit()->setFocus();
}

void TFormSilyS::SpeedButtonZmClick() {
  for (int i = 3; i < 6; ++i) edits()[static_cast<std::size_t>(i)]->setText(text(0, unit(i)));
}

void TFormSilyS::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  // The topic is shown unasked only while the prompter is on, and not when existing values are
  // being edited. The callback may be empty, hence the test.
  if (context_.prompterOn && context_.showPrompterTopic && request_.mode != ForceDialogMode::Edit)
    context_.showPrompterTopic(
        utf8(request_.mode == ForceDialogMode::Displacement ? "Przemieszczenia wstępne" : "Siły skupione"), 1);
  firstEdit()->setFocus();
}

// Reads the widgets, so the dialog object must still exist, though it may already be closed. A
// component that is not allowed gives 0, whatever its hidden edit holds.
ForceDialogAnswer TFormSilyS::answer() const {
  ForceDialogAnswer a;
  for (std::size_t i = 0; i < 6; ++i)
    a.values[i] = request_.allowed[i] ? static_cast<float>(editValue(edits()[i])) : 0.0f;
  // isVisibleTo(this) asks whether the group would show if the dialog did, so it still holds true
  // after the dialog has closed, when isVisible() would be false. With the group hidden, distance
  // and axis keep the defaults of ForceDialogAnswer.
  if (GroupBox1->isVisibleTo(this)) {
    a.distance = std::max(0.0, editValue(EditOdl));
    a.axis = RadioButtonX->isChecked() ? 1 : RadioButtonY->isChecked() ? 2 : RadioButtonZ->isChecked() ? 3 : 0;
  }
  return a;
}

TFormZamienSS::TFormZamienSS(const DialogContext& context, ComponentReplacer& replacer, ModelKind kind,
                             const NumberFormat& format, std::function<void()> redraw)
    : TarvoDialog(context.owner), context_(context), replacer_(replacer), format_(format), redraw_(std::move(redraw)) {
  setObjectName("FormZamienSS");
  setWindowTitle(utf8("Zamiana wartości składowej"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(230, 250);
  const char* names[] = {"SpeedButtonPX", "SpeedButtonPY", "SpeedButtonPZ",
                         "SpeedButtonMX", "SpeedButtonMY", "SpeedButtonMZ"};
  const char* captions[] = {"X", "Y", "Z", "Xx", "Yy", "Zz"};
  const char* hints[] = {"Siła w kierunku osi X", "Siła w kierunku osi Y", "Siła w kierunku osi Z",
                         "Moment wokół osi X",    "Moment wokół osi Y",    "Moemnt wokół osi Z"};
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  for (int i = 0; i < 6; ++i) {
    QToolButton* b = hintedToolButton(this, names[i], captions[i], hints[i], {6 + 36 * i, 6, 34, 24});
    b->setCheckable(true);
    group_->addButton(b, i);
    // The button index is the component index, which showComponent() uses both for the query to
    // the replacer and for the unit.
    connect(b, &QToolButton::clicked, this, [this, i] { showComponent(i); });
    SpeedButtons[static_cast<std::size_t>(i)] = b;
  }
  ListBoxWar = named(new QListWidget(this), "ListBoxWar", {6, 36, 218, 120});
  ListBoxWar->setToolTip(utf8("Stare wartości"));
  EditNowa = named(new NumericEdit(this), "EditNowa", {6, 164, 110, 24});
  EditNowa->setText("0");
  EditNowa->setToolTip(utf8("Nowa wartość"));
  UpDownNowa = named(new UpDown(this), "UpDownNowa", {116, 164, 16, 24});
  UpDownNowa->setClickHandler([this](UpDownButton b) {
    double v = editValue(EditNowa) + (b == UpDownButton::Up ? 1 : -1);
    // Values smaller than the format's minimumNumber become zero here, so the threshold follows
    // the format instead of being fixed as in TFormSilyS.
    if (std::fabs(v) < format_.minimumNumber) v = 0;
    EditNowa->setText(utf8(FormatReal(RealMode::Variable, 0, v, kVariableDecimals, format_) + unit()));
  });
  SpeedButtonZamien = namedButton(this, "SpeedButtonZamien", "Zamień na", {140, 164, 84, 24});
  SpeedButtonZamien->setToolTip(utf8("Zamiana wybranej wartości na zadaną poniżej"));
  // Replacing needs an old value, so the button stays disabled until a line of the list is
  // clicked.
  SpeedButtonZamien->setEnabled(false);
  connect(SpeedButtonZamien, &QPushButton::clicked, this, [this] { SpeedButtonZamienClick(); });
  connect(ListBoxWar, &QListWidget::itemClicked, this, [this] { SpeedButtonZamien->setEnabled(true); });
  EditNowa->setKeyPressHandler([this](char& key) {
    filterNumericKeyWithBeep(kSignedRealKeys, key);
    if (key != kEnterKey) return;
    key = '\0';
    // Enter does the same as the button, but only with a selected line; otherwise the key is
    // swallowed and nothing is replaced.
    if (ListBoxWar->currentItem() && ListBoxWar->currentItem()->isSelected()) SpeedButtonZamienClick();
  });
  SpeedButtonHelp = hintedToolButton(this, "SpeedButtonHelp", "?", "Porada", {6, 216, 26, 26});
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(topic(), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {50, 216, 80, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykani eokna bez dalszych działań"));
  ButtonKoniec = namedButton(this, "ButtonKoniec", "OK", {144, 216, 80, 26});
  ButtonKoniec->setToolTip(utf8("Zamykanie okna"));
  connect(ButtonKoniec, &QPushButton::clicked, this, [this] { ButtonKoniecClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });

  // The components the model kind does not use are hidden; one is pressed.
  std::array<bool, 6> hidden{};
  // The button pressed at the start must be one that stays visible. X serves by default; -1 means
  // that none is pressed and the list stays empty until the user picks a component.
  int pressed = 0;
  switch (kind) {
    case ModelKind::PlaneTruss: hidden = {false, true, false, true, true, true}; break;
    case ModelKind::SpaceTruss: hidden = {false, false, false, true, true, true}; break;
    case ModelKind::StraightBeam: hidden = {false, false, true, true, true, false}; break;
    case ModelKind::PlaneFrame: hidden = {false, true, false, true, false, true}; break;
    case ModelKind::Grillage:
    case ModelKind::Plate:
      // The flags follow the button order, so this leaves Z, Xx and Yy. X is hidden here, which is
      // why Z, index 2, starts pressed.
      hidden = {true, true, false, false, false, true};
      pressed = 2;
      break;
    case ModelKind::Axisymmetric:
    case ModelKind::Disc: hidden = {false, false, true, true, true, true}; break;
    case ModelKind::SpaceFrame: break;
    case ModelKind::Solid: pressed = -1; break;
  }
  for (std::size_t i = 0; i < 6; ++i) SpeedButtons[i]->setVisible(!hidden[i]);
  if (pressed >= 0) {
    // setChecked() does not emit clicked, so the list has to be filled by an explicit call.
    SpeedButtons[static_cast<std::size_t>(pressed)]->setChecked(true);
    showComponent(pressed);
  }
}

const char* TFormZamienSS::unit() const {
  const bool force = component_ < 3;
  // Reads component_, so that member must be set before any value is formatted.
  if (replacer_.mode() == ReplaceMode::Displacements) return force ? " mm" : "°";
  return force ? " kN" : " kNm";
}

QString TFormZamienSS::topic() const {
  return utf8(replacer_.mode() == ReplaceMode::Displacements ? "Przemieszczenia wstępne/Zamień"
                                                             : "Siły skupione/Zamień");
}

void TFormZamienSS::showComponent(int component) {
  // Set before the loop because unit() takes its text from it; otherwise the lines would carry the
  // unit of the component shown before.
  component_ = component;
  ListBoxWar->clear();
  for (double v : replacer_.oldValues(component)) {
    auto* item = new QListWidgetItem(utf8(FormatReal(RealMode::Variable, 0, v, kVariableDecimals, format_) + unit()));
    // The item keeps the value it shows, as stored: that value is replaced.
    item->setData(Qt::UserRole, v);
    ListBoxWar->addItem(item);
  }
  // The refilled list has no clicked line yet, so replacing is blocked again.
  SpeedButtonZamien->setEnabled(false);
}

void TFormZamienSS::SpeedButtonZamienClick() {
  QListWidgetItem* chosen = ListBoxWar->currentItem();
  // Covers a call with no current line or no component chosen, where there is nothing to replace.
  if (!chosen || component_ < 0) return;
  (void)replacer_.replace(component_, chosen->data(Qt::UserRole).toDouble(),
                          editValue(EditNowa));
  // The redraw callback is optional and runs after the replacement, so it draws the new values.
  if (redraw_) redraw_();
  // Dropping both the selection and the current line makes the user click a value again before the
  // next replacement, and keeps Enter in EditNowa from repeating this one.
  ListBoxWar->clearSelection();
  ListBoxWar->setCurrentRow(-1);
  SpeedButtonZamien->setEnabled(false);
}

void TFormZamienSS::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  // The topic depends on the replacer's mode, so displacements and forces open different help.
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic(topic(), 1);
}

}  // namespace tarvo
