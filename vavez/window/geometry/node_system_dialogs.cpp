/*
 * Two dialogs that collect their input in edits carrying a unit and hand it over on OK.
 * TFormUkladWez builds a choice, either by direction nodes or by an angle about one axis, which
 * the caller fetches through choice(). TFormImper works on a template and a unit string owned by
 * the caller: it opens on their imperfection, shows metres as millimetres and writes both back
 * once the values pass the zero check. In both, the radio buttons decide which edits can be used,
 * and Anuluj closes without touching the result.
 */
#include "vavez/window/geometry/node_system_dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/metre_edits.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

using namespace edits;

bool spatialKind(ModelKind k) { return k == ModelKind::SpaceTruss || k == ModelKind::SpaceFrame || k == ModelKind::Solid; }

QToolButton* helpButton(TarvoDialog* d, const QRect& at) {
  auto* b = named(new QToolButton(d), "SpeedButtonHelp", at);
  b->setText("?");
  d->connectHelpButton(b);
  return b;
}

}  // namespace

TFormUkladWez::TFormUkladWez(ModelKind kind, const NumberFormat& format, const Settings* colours, QWidget* owner)
    : TarvoDialog(owner), format_(format) {
  setObjectName("FormUkladWez");
  setWindowTitle(utf8("Węzłowe układy wsp."));
  if (colours) applyDialogColour(*colours);
  setClientSize(240, 190);
  const int k = static_cast<int>(kind);
  RadioButtonWezel = radio(this, "RadioButtonWezel", spatialKind(kind) ? "Węzły kierunkowe" : "Wezeł kierunkowy",
                           {10, 8, 200, 20});
  Label1 = namedLabel(this, "Label1", "Obroty wokół osi", {10, 34, 200, 18});
  const char* names[3] = {"X", "Y", "Z"};
  const char* radioNames[3] = {"RadioButtonX", "RadioButtonY", "RadioButtonZ"};
  const char* editNames[3] = {"EditX", "EditY", "EditZ"};
  const char* upDownNames[3] = {"UpDownX", "UpDownY", "UpDownZ"};
  // X is offered in space only. The kinds coded 1 and 4 offer Y and not Z, the other plane kinds Z
  // alone, so a plane model has a single axis to turn about.
  const bool shown[3] = {spatialKind(kind), k == 1 || k == 4 || spatialKind(kind), k != 1 && k != 4};
  QRadioButton* radios[3];
  auto* group = new QButtonGroup(this);
  group->addButton(RadioButtonWezel);
  for (int i = 0; i < 3; ++i) {
    const int y = 56 + 28 * i;
    radios[i] = radio(this, radioNames[i], names[i], {20, y, 40, 20});
    edits[static_cast<std::size_t>(i)] = numericEdit(this, editNames[i], {64, y - 2, 90, 22}, utf8("0 st"));
    UpDown* u = named(new UpDown(this), upDownNames[i], {154, y - 2, 16, 22});
    upDowns[static_cast<std::size_t>(i)] = u;
    group->addButton(radios[i]);
    // Rows not offered are hidden but still built, so the loops over the three edits and arrows
    // need no null checks.
    for (QWidget* w : std::initializer_list<QWidget*>{radios[i], edits[static_cast<std::size_t>(i)], u})
      w->setVisible(shown[i]);
    NumericEdit* e = edits[static_cast<std::size_t>(i)];
    u->setClickHandler([this, e](UpDownButton b) {
      double v = editValue(e) + (b == UpDownButton::Up ? 10 : -10);
      // Tiny remainders are snapped to a plain zero. There is no lower limit: from 10° the down
      // arrow gives 0°, then -10°.
      if (std::fabs(v) < format_.minimumNumber) v = 0;
      e->setText(utf8(FormatReal(RealMode::Variable, 4, v, 2, format_) + "°"));
    });
    // The rows start disabled to match the direction nodes checked below: setChecked does not emit
    // clicked, so RadioButtonClick does not run during construction.
    e->setEnabled(false);
    u->setEnabled(false);
  }
  // The named members and the arrays point to the same widgets; the handlers go through the
  // arrays.
  RadioButtonX = radios[0];
  RadioButtonY = radios[1];
  RadioButtonZ = radios[2];
  EditX = edits[0];
  EditY = edits[1];
  EditZ = edits[2];
  UpDownX = upDowns[0];
  UpDownY = upDowns[1];
  UpDownZ = upDowns[2];
  RadioButtonWezel->setChecked(true);
  SpeedButtonHelp = helpButton(this, {8, 156, 26, 26});
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {66, 156, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {152, 156, 80, 26});
  for (NumericEdit* e : edits)
    onKeys(e, kSignedRealKeys, ButtonOK, [e] {
      // The test lets the callback run repeatedly: 30 becomes 30°, and 30° stays as it is.
      if (!e->text().endsWith(utf8("°"))) e->setText(e->text() + utf8("°"));
    });
  for (QRadioButton* r : {RadioButtonWezel, RadioButtonX, RadioButtonY, RadioButtonZ})
    connect(r, &QRadioButton::clicked, this, [this] { RadioButtonClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// Opens the row of the checked axis and closes the others; with the direction nodes checked all
// three are closed. Values typed in a closed row stay there.
void TFormUkladWez::RadioButtonClick() {
  const QRadioButton* radios[3] = {RadioButtonX, RadioButtonY, RadioButtonZ};
  for (std::size_t i = 0; i < 3; ++i) {
    edits[i]->setEnabled(radios[i]->isChecked());
    upDowns[i]->setEnabled(radios[i]->isChecked());
  }
}

void TFormUkladWez::ButtonOKClick() {
  NodalSystemChoice c;
  c.byNodes = RadioButtonWezel->isChecked();
  const QRadioButton* radios[3] = {RadioButtonX, RadioButtonY, RadioButtonZ};
  // The solver turns by the first non-zero angle: only the checked axis's
  // angle is kept, so a value left in another edit cannot override it.
  for (std::size_t i = 0; i < 3 && !c.byNodes; ++i)
    if (radios[i]->isChecked()) c.angles[i] = static_cast<float>(editValue(edits[i]));
  // Stored before closing, so that the caller finds the choice as soon as the dialog reports OK.
  choice_ = c;
  closeWith(ModalResult::OK);
}

// The template and the unit are held by reference and must outlive the dialog. The widgets are
// built first, then the defaults are checked, then a template that already has a kind overrides
// them.
TFormImper::TFormImper(TImperfectionRec& tmpl, std::string& unit, ModelKind kind, UserInterface& ui,
                       const Settings* colours, QWidget* owner)
    : TarvoDialog(owner), tmpl_(tmpl), unit_(unit), shownUnit_(" mm"), kind_(kind), ui_(ui) {
  setObjectName("FormImper");
  setWindowTitle(utf8("Opis imperfekcji"));
  if (colours) applyDialogColour(*colours);
  setClientSize(330, 200);
  GroupBoxTyp = named(new QGroupBox(utf8(" Typ "), this), "GroupBoxTyp", {8, 4, 104, 120});
  RadioButtonWektor = radio(GroupBoxTyp, "RadioButtonWektor", "Wektor", {8, 18, 90, 20});
  RadioButtonOdPionu = radio(GroupBoxTyp, "RadioButtonOdPionu", "Od pionu", {8, 42, 90, 20});
  RadioButtonWygiecie = radio(GroupBoxTyp, "RadioButtonWygiecie", "Wygięcie", {8, 66, 90, 20});
  RadioButtonMimosrod = radio(GroupBoxTyp, "RadioButtonMimosrod", "Mimośród", {8, 90, 90, 20});
  GroupBoxUklad = named(new QGroupBox(utf8(" Układ wsp. "), this), "GroupBoxUklad", {8, 128, 104, 60});
  RadioButtonGl = radio(GroupBoxUklad, "RadioButtonGl", "Główny ", {8, 16, 90, 20});
  RadioButtonBel = radio(GroupBoxUklad, "RadioButtonBel", "Belkowy", {8, 36, 90, 20});
  // Shares its rectangle with the hidden beam button, so the two must not be visible together.
  RadioButtonLok = radio(GroupBoxUklad, "RadioButtonLok", "Lokalny", {8, 36, 90, 20});
  // The beam axes are not offered: no conversion of values given in them is
  // defined, and applying them as global components moves nodes out of the
  // model's plane.
  RadioButtonBel->setVisible(false);
  GroupBoxWartosci = named(new QGroupBox(utf8(" Wartości "), this), "GroupBoxWartosci", {120, 4, 200, 120});
  LabelX = namedLabel(GroupBoxWartosci, "LabelX", "dX", {8, 22, 30, 18});
  LabelY = namedLabel(GroupBoxWartosci, "LabelY", "dY", {8, 54, 30, 18});
  LabelZ = namedLabel(GroupBoxWartosci, "LabelZ", "dZ", {8, 86, 30, 18});
  // Addresses of the members, so that one loop can fill the named pointers.
  NumericEdit** editSlots[3] = {&EditX, &EditY, &EditZ};
  UpDown** upDownSlots[3] = {&UpDownX, &UpDownY, &UpDownZ};
  const char* editNames[3] = {"EditX", "EditY", "EditZ"};
  const char* upDownNames[3] = {"UpDownX", "UpDownY", "UpDownZ"};
  for (int i = 0; i < 3; ++i) {
    NumericEdit* e = numericEdit(GroupBoxWartosci, editNames[i], {44, 20 + 32 * i, 120, 22}, utf8("0 mm"));
    UpDown* u = named(new UpDown(GroupBoxWartosci), upDownNames[i], {164, 20 + 32 * i, 16, 22});
    u->setClickHandler([this, e](UpDownButton b) {
      double v = editValue(e) + (b == UpDownButton::Up ? 1 : -1);
      if (std::fabs(v) < 1e-6) v = 0;
      // The unit is taken at the moment of the click, so the arrows follow a later change of type
      // from mm to mm/m.
      e->setText(shown(v));
    });
    *editSlots[i] = e;
    *upDownSlots[i] = u;
  }
  SpeedButtonHelp = helpButton(this, {120, 164, 26, 26});
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {152, 164, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {240, 164, 80, 26});
  for (NumericEdit* e : {EditX, EditY, EditZ})
    onKeys(e, kSignedRealKeys, ButtonOK, [this, e] { e->setText(shown(editValue(e))); });
  auto* types = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButtonWektor, RadioButtonOdPionu, RadioButtonWygiecie, RadioButtonMimosrod}) {
    types->addButton(r);
    connect(r, &QRadioButton::clicked, this, [this] { RadioButtonTypeClick(); });
  }
  auto* axes = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButtonGl, RadioButtonBel, RadioButtonLok}) {
    axes->addButton(r);
    connect(r, &QRadioButton::clicked, this, [this] { RadioButtonAxesClick(); });
  }
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

  // Defaults for a template without a kind. Checking a button in code does not emit clicked, so
  // RadioButtonTypeClick cannot wipe the values loaded below.
  RadioButtonWektor->setChecked(true);
  RadioButtonGl->setChecked(true);
  RadioButtonLok->setVisible(false);
  if (const auto type = tmpl_.imperfectionKind()) {
    QRadioButton* byKind[4] = {RadioButtonWektor, RadioButtonOdPionu, RadioButtonWygiecie, RadioButtonMimosrod};
    // The array order must follow the numeric values of ImperfectionKind, which index it directly.
    byKind[static_cast<int>(*type)]->setChecked(true);
    shownUnit_ = *type == ImperfectionKind::Inclination ? " mm/m" : " mm";
    // Settled before the axes are chosen, since the next line asks isVisibleTo, which answers
    // correctly while the dialog itself is not yet shown. Local axes kept from a space model thus
    // fall back to the global ones in a plane model.
    RadioButtonLok->setVisible(spatialKind(kind_) && *type != ImperfectionKind::Vector);
    (tmpl_.axes == 2 && RadioButtonLok->isVisibleTo(this) ? RadioButtonLok : RadioButtonGl)->setChecked(true);
    NumericEdit* edits[] = {EditX, EditY, EditZ};
    // The template holds metres: 0.005 appears as 5 mm, and for an inclination as 5 mm/m.
    for (std::size_t i = 0; i < 3; ++i) edits[i]->showValue(tmpl_.entered[i] * 1000, shown(tmpl_.entered[i] * 1000));
  }
  // Brings the rows and labels in line with the axes checked above.
  RadioButtonAxesClick();
}

QString TFormImper::shown(double value) const {
  return utf8(FormatReal(RealMode::Variable, 4, value, 4, NumberFormat{}) + shownUnit_);
}

// Writes the current unit, so shownUnit_ has to be changed before the call.
void TFormImper::resetEdits() {
  for (NumericEdit* e : {EditX, EditY, EditZ}) e->setText(utf8("0" + shownUnit_));
}

// A change of type discards the three values, because the same number means something else under
// another type or unit.
void TFormImper::RadioButtonTypeClick() {
  if (RadioButtonMimosrod->isChecked()) {
    shownUnit_ = " mm";
    resetEdits();
    return;
  }
  // Back to the global axes before the local button may be hidden, so that a hidden button does
  // not stay checked.
  RadioButtonGl->setChecked(true);
  RadioButtonLok->setVisible(!RadioButtonWektor->isChecked() && spatialKind(kind_));
  shownUnit_ = RadioButtonOdPionu->isChecked() ? " mm/m" : " mm";
  resetEdits();
  // Called directly, as setChecked above emits no clicked signal.
  RadioButtonAxesClick();
}

// Local axes leave one row, the third, relabelled dz"; the global axes bring back all three.
void TFormImper::RadioButtonAxesClick() {
  const bool local = RadioButtonLok->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelX, EditX, UpDownX, LabelY, EditY, UpDownY})
    w->setVisible(!local);
  LabelX->setText("dX");
  LabelY->setText("dY");
  LabelZ->setText(utf8(local ? "dz\"" : "dZ"));
}

void TFormImper::ButtonOKClick() {
  // Millimetres to metres, the reverse of the loading: 5 mm gives 0.005, and 5 mm/m gives the
  // ratio 0.005.
  const std::array<double, 3> values{editValue(EditX) / 1000,
                                     editValue(EditY) / 1000,
                                     editValue(EditZ) / 1000};
  // One value other than zero is enough. On refusal the dialog stays open and the template and
  // unit are still untouched.
  if (values[0] == 0 && values[1] == 0 && values[2] == 0) {
    showError(ui_, "Nie mogą być zera");
    return;
  }
  // The buttons exclude one another, so one flag becomes 1 and the flags of a former type are
  // cleared.
  tmpl_.vector = RadioButtonWektor->isChecked() ? 1 : 0;
  tmpl_.inclination = RadioButtonOdPionu->isChecked() ? 1 : 0;
  tmpl_.bow = RadioButtonWygiecie->isChecked() ? 1 : 0;
  tmpl_.eccentricity = RadioButtonMimosrod->isChecked() ? 1 : 0;
  tmpl_.axes = RadioButtonLok->isChecked() ? 2 : RadioButtonBel->isChecked() ? 1 : 0;
  tmpl_.entered = values;
  unit_ = shownUnit_;
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
