/*
 * Two modal dialogs let the user type where a new node goes, and two openers run them and report
 * whether "OK" closed them. Both start from NewNodePoint in the shared editor state and hand the
 * result back there. TFormWspWezla works on three global coordinates and three increments side by
 * side, and a check box remembers which set was touched last. TFormNowyWezel keeps one position in
 * the plane of the view and shows it in four groups of two values; entering one group recomputes
 * the position and refreshes the others. The two constructors build the controls first, then fill
 * them and connect the handlers.
 */
#include "vavez/window/geometry/node_position_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/edit_controls.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/window/main_window.h"

namespace tarvo {

namespace {

constexpr const char* kZeroHint = "Zerowanie";
constexpr const char* kAxisNames[] = {"X", "Y", "Z"};

// Without settings the default NumberFormat is used, so the dialogs can be built with a null
// pointer.
NumberFormat formatOf(const Settings* settings) {
  NumberFormat f;
  if (settings) f.decimalPoint = readSettingBool(*settings, setup_key::kClose, "Kropka", false);
  return f;
}

// The unit becomes part of the text. Lengths take the default " m"; angles pass a degree sign or
// an empty string instead.
QString fixed(double value, int decimals, const NumberFormat& f, const char* unit = " m") {
  return utf8(FormatReal(RealMode::Fixed, 4, value, decimals, f) + unit);
}

double valueOf(const NumericEdit* e) { return editValue(e); }

QToolButton* zeroButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  return namedSpeedButton(parent, name, caption, geometry, kZeroHint);
}

// One step of an up-down: ±step, a result below 1e-6 in size is 0.
double stepped(double value, UpDownButton b, double step) {
  const double v = value + (b == UpDownButton::Up ? step : -step);
  // The cut keeps a tiny rounding rest out of the edit: 0.9999999 stepped down by 1 leaves about
  // -1e-7, which is returned as plain 0.
  return std::abs(v) < 1e-6 ? 0 : v;
}

}  // namespace

// The order matters here: the controls exist before the mask and the visibility rules touch them,
// and FormActivate comes last because it reads the visibility of GroupBoxD and moves both closing
// buttons.
TFormWspWezla::TFormWspWezla(EditorState& state, const Settings* settings, QWidget* owner)
    : TarvoDialog(owner), s_(state), format_(formatOf(settings)) {
  setObjectName("FormWspWezla");
  setWindowTitle(utf8("Współrzędne"));
  if (settings) applyDialogColour(*settings);
  setClientSize(320, 196);
  const TJobHeaderRec& h = s_.store.header;
  const NewNodePlace& place = s_.data.NewNodePoint;
  const bool axial = h.kind() == ModelKind::Axisymmetric;

  CheckBox1 = named(new QCheckBox(this), "CheckBox1", {8, 2, 16, 16});
  // Checked means that the coordinates count, unchecked that the increments do. The handlers below
  // keep it up to date and ButtonOKClick reads it.
  CheckBox1->setChecked(!place.UseIncrements);
  // Pointers to the member pointers let one loop both create the controls and store them in the
  // named members.
  NumericEdit** coordinates[] = {&EditX, &EditY, &EditZ};
  UpDown** coordinateUpDowns[] = {&UpDownX, &UpDownY, &UpDownZ};
  QToolButton** coordinateZeros[] = {&SpeedButtonX, &SpeedButtonY, &SpeedButtonZ};
  const char* editNames[] = {"EditX", "EditY", "EditZ"};
  const char* upDownNames[] = {"UpDownX", "UpDownY", "UpDownZ"};
  const char* zeroNames[] = {"SpeedButtonX", "SpeedButtonY", "SpeedButtonZ"};
  for (int i = 0; i < 3; ++i) {
    const int y = 22 + 30 * i;
    *coordinateZeros[i] = zeroButton(this, zeroNames[i], i == 0 && axial ? "R" : kAxisNames[i], {8, y, 26, 22});
    *coordinates[i] = namedNumericEdit(this, editNames[i], {36, y, 100, 22});
    (*coordinates[i])->showValue(place.point[i], utf8(FormatReal(RealMode::Variable, 4, place.point[i], 4, format_) + " m"));
    *coordinateUpDowns[i] = upDownBesideEdit(this, upDownNames[i], **coordinates[i]);
  }
  GroupBoxD = named(new QGroupBox(this), "GroupBoxD", {160, 12, 152, 100});
  NumericEdit** increments[] = {&EditdX, &EditdY, &EditdZ};
  UpDown** incrementUpDowns[] = {&UpDowndX, &UpDowndY, &UpDowndZ};
  QToolButton** incrementZeros[] = {&SpeedButtondX, &SpeedButtondY, &SpeedButtondZ};
  const char* incrementNames[] = {"EditdX", "EditdY", "EditdZ"};
  const char* incrementUpDownNames[] = {"UpDowndX", "UpDowndY", "UpDowndZ"};
  const char* incrementZeroNames[] = {"SpeedButtondX", "SpeedButtondY", "SpeedButtondZ"};
  const char* incrementCaptions[] = {axial ? "dR" : "dX", "dY", "dZ"};
  for (int i = 0; i < 3; ++i) {
    // Rows are relative to the group box, whose top is 12: 12 + 10, 12 + 40 and 12 + 70 give 22,
    // 52 and 82, level with the coordinate rows on the left. Change both formulas together.
    const int y = 10 + 30 * i;
    *incrementZeros[i] = zeroButton(GroupBoxD, incrementZeroNames[i], incrementCaptions[i], {6, y, 26, 22});
    *increments[i] = namedNumericEdit(GroupBoxD, incrementNames[i], {34, y, 96, 22});
    (*increments[i])->setText(fixed(place.increments[i], 4, format_));
    *incrementUpDowns[i] = upDownBesideEdit(GroupBoxD, incrementUpDownNames[i], **increments[i]);
  }
  for (int i = 0; i < 3; ++i) {
    // An axis that the mask switches off keeps its coordinate readable but disabled, while its
    // increment disappears altogether.
    const bool on = s_.CoordinateEditMask[static_cast<std::size_t>(i)];
    for (QWidget* w : std::initializer_list<QWidget*>{*coordinates[i], *coordinateZeros[i], *coordinateUpDowns[i]})
      w->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{*increments[i], *incrementZeros[i], *incrementUpDowns[i]})
      w->setVisible(on);
  }

  CheckBoxPP = named(new QCheckBox(utf8("Pion/Poziom"), this), "CheckBoxPP", {8, 116, 140, 20});
  CheckBoxPP->setToolTip(utf8("Tylko odcinki pionowe lub poziome"));
  CheckBoxNie = named(new QCheckBox(utf8("Nie pokazuj więcej"), this), "CheckBoxNie", {8, 138, 150, 20});
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, 166, 26, 24});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonM = named(new QToolButton(this), "SpeedButtonM", {36, 166, 26, 24});
  SpeedButtonM->setText("M");
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {160, 166, 72, 24});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {240, 166, 72, 24});

  // A projection without a pair of view axes has no value here, which hides both "Pion/Poziom" and
  // "M": the full dialog needs a view plane to work in.
  const bool projection = viewAxesOf(h.viewProjection).has_value();
  const bool picked = !s_.view.PickPoints.empty();
  // A LastNodePoint equal to the zero vector counts as no last node, so there is nothing to align
  // with and the box stays hidden.
  CheckBoxPP->setVisible(s_.data.LastNodePoint != Vec3{} && projection);
  SpeedButtonM->setVisible(picked && projection);
  // Increments need a picked point to start from. With none picked, the group goes, and so does
  // the box that chooses between the two sets.
  GroupBoxD->setVisible(picked);
  CheckBox1->setVisible(picked);

  // Typing, stepping or zeroing a coordinate records that the coordinates
  // were entered last; the same on an increment, that the increments were.
  for (int i = 0; i < 3; ++i) {
    for (bool coordinate : {true, false}) {
      NumericEdit* e = coordinate ? *coordinates[i] : *increments[i];
      // textEdited fires for the user's typing but not for setText, so the step and zero handlers
      // below have to call mark themselves. It also means that filling the edits from code leaves
      // the choice alone.
      auto mark = [this, coordinate] { CheckBox1->setChecked(coordinate); };
      connect(e, &QLineEdit::textEdited, this, mark);
      e->setKeyPressHandler([this, e](char& key) {
        filterNumericKeyWithBeep(kSignedRealKeys, key);
        if (key != kEnterKey) return;
        // Enter is swallowed here and does not close the dialog: the value is rewritten with four
        // decimals and its unit, and the focus moves on to "OK".
        key = '\0';
        e->setText(fixed(valueOf(e), 4, format_));
        ButtonOK->setFocus();
      });
      (coordinate ? *coordinateUpDowns[i] : *incrementUpDowns[i])->setClickHandler([this, e, mark](UpDownButton b) {
        // A step is 1 m and rewrites the text with two decimals, coarser than the four that Enter
        // gives.
        e->setText(fixed(stepped(valueOf(e), b, 1), 2, format_));
        mark();
      });
      connect(coordinate ? *coordinateZeros[i] : *incrementZeros[i], &QToolButton::clicked, this, [e, mark] {
        e->setText("0 m");
        mark();
      });
    }
  }
  connect(CheckBoxPP, &QCheckBox::clicked, this, [this] { CheckBoxPPClick(); });
  // Ticking this box confirms the dialog at once. ButtonOKClick then finds it checked and stores
  // that the dialog is not to be shown again.
  connect(CheckBoxNie, &QCheckBox::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonM, &QToolButton::clicked, this, [this] { SpeedButtonMClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  FormActivate();
}

// isVisibleTo is used because the constructor calls this before the window is shown, when
// isVisible would still be false for every child.
void TFormWspWezla::FormActivate() {
  // Without the increments the window narrows, yet no further than its
  // title and both buttons need; the buttons keep their size and their
  // place at the right edge, where the next point's dialog has them.
  const int width = GroupBoxD->isVisibleTo(this) ? 320 : 240;
  setClientSize(width, 196);
  // At width 320 the buttons start at 160 and 240, as built; at 240 they start at 80 and 160.
  // Either way "OK" ends 8 pixels from the edge, and "Anuluj" stays clear of "M", which ends at
  // 62.
  SpeedButtonAnuluj->setGeometry(width - 160, 166, 72, 24);
  ButtonOK->setGeometry(width - 80, 166, 72, 24);
}

Vec3 TFormWspWezla::typedCoordinates() const { return {valueOf(EditX), valueOf(EditY), valueOf(EditZ)}; }

void TFormWspWezla::showCoordinates(const Vec3& p) {
  NumericEdit* edits[] = {EditX, EditY, EditZ};
  for (int i = 0; i < 3; ++i) edits[i]->showValue(p[i], utf8(FormatReal(RealMode::Variable, 4, p[i], 4, format_) + " m"));
}

// Acts on ticking alone; clearing the box does not bring the earlier values back. The aligned
// point goes into NewNodePoint right at the click as well as into the edits.
void TFormWspWezla::CheckBoxPPClick() {
  if (!CheckBoxPP->isChecked()) return;
  for (NumericEdit* e : {EditdX, EditdY, EditdZ}) e->setText("0 m");
  NewNodePlace& place = s_.data.NewNodePoint;
  place.point = alongOneAxis(typedCoordinates(), s_.data.LastNodePoint);
  showCoordinates(place.point);
}

// The opener returns false for Abort just as for Cancel, so the flag is what tells the caller to
// go on with the other dialog. Values typed here are not carried over by this method.
void TFormWspWezla::SpeedButtonMClick() {
  s_.data.FullNodeDialog = true;
  closeWith(ModalResult::Abort);
}

// Both sets of values are passed on, with coordinatesLast telling which was entered last; the
// choice between them is left to takeCoordinateEntry.
void TFormWspWezla::ButtonOKClick() {
  CoordinateEntry entry;
  entry.coordinates = typedCoordinates();
  entry.increments = {valueOf(EditdX), valueOf(EditdY), valueOf(EditdZ)};
  entry.coordinatesLast = CheckBox1->isChecked();
  entry.showAgain = !CheckBoxNie->isChecked();
  const auto& picked = s_.view.PickPoints;
  // The last picked point is the base for the increments. With no picks there is no back() to
  // read, so nullopt is passed instead.
  takeCoordinateEntry(s_.data.NewNodePoint, entry, picked.empty() ? std::nullopt : std::optional<Vec3>(picked.back().model));
  s_.pickData.ShowNodeEntryDialog = entry.showAgain;
  closeWith(ModalResult::OK);
}

TFormNowyWezel::TFormNowyWezel(EditorState& state, const Settings* settings, QWidget* owner)
    : TarvoDialog(owner), s_(state), format_(formatOf(settings)) {
  setObjectName("FormNowyWezel");
  setWindowTitle(utf8("Nowy węzeł"));
  if (settings) applyDialogColour(*settings);
  setClientSize(360, 224);
  // Default axes stand in when the projection has none, so axes_ can be used without a check from
  // here on.
  axes_ = viewAxesOf(s_.store.header.viewProjection).value_or(ViewAxes{});
  const auto& picked = s_.view.PickPoints;
  // With nothing picked the origin serves as the reference, and the relative groups then measure
  // from it.
  previous_ = inViewPlane(picked.empty() ? Vec3{} : picked.front().model, axes_);
  point_ = inViewPlane(s_.data.NewNodePoint.point, axes_);
  // These strings must outlive the addGroup calls, which receive their c_str(). For axes 0 and 2
  // the captions are X, Z, dX and dZ.
  const std::string h = kAxisNames[axes_.across], v = kAxisNames[axes_.up];
  const std::string dh = "d" + h, dv = "d" + v;

  GroupBoxGlowny = named(new QGroupBox(utf8(" Układ główny "), this), "GroupBoxGlowny", {8, 4, 168, 88});
  GroupBoxWzgledny = named(new QGroupBox(utf8(" Układ względny "), this), "GroupBoxWzgledny", {184, 4, 168, 88});
  GroupBoxBiegunowy = named(new QGroupBox(utf8(" Układ biegunowy "), this), "GroupBoxBiegunowy", {8, 98, 168, 88});
  GroupBoxBiegunW = named(new QGroupBox(utf8(" Biegun względny "), this), "GroupBoxBiegunW", {184, 98, 168, 88});
  // addGroup relies on this order of six: two edits, two up-downs, two zero buttons, the first
  // value before the second in each pair.
  const char* main[] = {"EditX", "EditY", "UpDownX", "UpDownY", "SpeedButtonX", "SpeedButtonY"};
  const char* relative[] = {"EditdX", "EditdY", "UpDowndX", "UpDowndY", "SpeedButtondX", "SpeedButtondY"};
  const char* polar[] = {"EditR", "EditKat", "UpDownR", "UpDownKat", "SpeedButtonR", "SpeedButtonKat"};
  const char* relativePolar[] = {"EditdR", "EditdKat", "UpDowndR", "UpDowndKat", "SpeedButtondR", "SpeedButtondKat"};
  addGroup(GroupBoxGlowny, NodeEntryGroup::Main, main, h.c_str(), v.c_str(), false);
  addGroup(GroupBoxWzgledny, NodeEntryGroup::Relative, relative, dh.c_str(), dv.c_str(), false);
  addGroup(GroupBoxBiegunowy, NodeEntryGroup::Polar, polar, "R", "Kąt", true);
  addGroup(GroupBoxBiegunW, NodeEntryGroup::RelativePolar, relativePolar, "R", "Kąt", true);
  // The members are filled by looking up the object names given to addGroup above. A name changed
  // in one place only would leave a null pointer here.
  auto find = [this](const char* name) { return findChild<NumericEdit*>(name); };
  auto findUp = [this](const char* name) { return findChild<UpDown*>(name); };
  auto findZero = [this](const char* name) { return findChild<QToolButton*>(name); };
  EditX = find("EditX"), EditY = find("EditY"), EditdX = find("EditdX"), EditdY = find("EditdY");
  EditR = find("EditR"), EditKat = find("EditKat"), EditdR = find("EditdR"), EditdKat = find("EditdKat");
  UpDownX = findUp("UpDownX"), UpDownY = findUp("UpDownY"), UpDowndX = findUp("UpDowndX"), UpDowndY = findUp("UpDowndY");
  UpDownR = findUp("UpDownR"), UpDownKat = findUp("UpDownKat"), UpDowndR = findUp("UpDowndR");
  UpDowndKat = findUp("UpDowndKat");
  SpeedButtonX = findZero("SpeedButtonX"), SpeedButtonY = findZero("SpeedButtonY");
  SpeedButtondX = findZero("SpeedButtondX"), SpeedButtondY = findZero("SpeedButtondY");
  SpeedButtonR = findZero("SpeedButtonR"), SpeedButtonKat = findZero("SpeedButtonKat");
  SpeedButtondR = findZero("SpeedButtondR"), SpeedButtondKat = findZero("SpeedButtondKat");

  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, 194, 26, 24});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonM = named(new QToolButton(this), "SpeedButtonM", {36, 194, 26, 24});
  SpeedButtonM->setText("M");
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {200, 194, 72, 24});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {280, 194, 72, 24});
  connect(SpeedButtonM, &QToolButton::clicked, this, [this] { SpeedButtonMClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  // The value -1 matches no group, so nothing is skipped and all four are filled. This has to
  // follow the addGroup calls, since showGroups walks groups_.
  showGroups(static_cast<NodeEntryGroup>(-1));
}

// Builds the two rows of one group and records its edits in groups_. The handlers capture the id
// rather than the Group, which is a local copy, and enterGroup finds the stored entry when they
// run.
void TFormNowyWezel::addGroup(QGroupBox* box, NodeEntryGroup id, const char* const names[6], const char* firstCaption,
                              const char* secondCaption, bool angle) {
  Group g{id, nullptr, nullptr, angle};
  for (int row = 0; row < 2; ++row) {
    const int y = 20 + 32 * row;
    // Just the second row of a polar group holds an angle; its radius is a length like the other
    // values.
    const bool isAngle = angle && row == 1;
    const char* unit = isAngle ? "°" : " m";
    QToolButton* zero = zeroButton(box, names[4 + row], row == 0 ? firstCaption : secondCaption, {6, y, 34, 22});
    NumericEdit* e = namedNumericEdit(box, names[row], {42, y, 100, 22});
    UpDown* u = upDownBesideEdit(box, names[2 + row], *e);
    (row == 0 ? g.first : g.second) = e;
    e->setKeyPressHandler([this, e, id, unit](char& key) {
      filterNumericKeyWithBeep(kSignedRealKeys, key);
      if (key != kEnterKey) return;
      key = '\0';
      e->setText(e->text() + utf8(unit));
      enterGroup(id);
      ButtonOK->setFocus();
    });
    u->setClickHandler([this, e, id, isAngle, unit](UpDownButton b) {
      // The step is 1 for both kinds, that is 1 m or 1 degree; angles are written with one decimal
      // and lengths with two.
      e->setText(fixed(stepped(valueOf(e), b, 1), isAngle ? 1 : 2, format_, unit));
      enterGroup(id);
    });
    connect(zero, &QToolButton::clicked, this, [this, e, id, unit] {
      e->setText(utf8(std::string("0") + unit));
      enterGroup(id);
    });
  }
  groups_.push_back(g);
}

// All texts come from point_ and previous_ in one go, so the groups agree with each other. The
// group in `except` keeps the text the user has just entered instead of having it rewritten.
void TFormNowyWezel::showGroups(NodeEntryGroup except, bool degreeSign) {
  const NodeEntryValues v = nodeEntryValues(point_, previous_);
  const char* degree = degreeSign ? "°" : "";
  for (const Group& g : groups_) {
    if (g.id == except) continue;
    switch (g.id) {
      case NodeEntryGroup::Main:
        g.first->setText(fixed(v.x, 2, format_));
        g.second->setText(fixed(v.y, 2, format_));
        break;
      case NodeEntryGroup::Relative:
        g.first->setText(fixed(v.dx, 2, format_));
        g.second->setText(fixed(v.dy, 2, format_));
        break;
      case NodeEntryGroup::Polar:
        g.first->setText(fixed(v.r, 2, format_));
        g.second->setText(fixed(v.angle, 1, format_, degree));
        break;
      case NodeEntryGroup::RelativePolar:
        g.first->setText(fixed(v.dr, 2, format_));
        g.second->setText(fixed(v.dangle, 1, format_, degree));
        break;
    }
  }
}

// The position is computed from both edits of the group, so changing one value combines it with
// what the other edit holds. point_ keeps the result as computed, while the other groups show it
// with two decimals, or one for angles. An id without a group changes nothing.
void TFormNowyWezel::enterGroup(NodeEntryGroup id) {
  for (const Group& g : groups_) {
    if (g.id != id) continue;
    point_ = pointFromGroup(id, valueOf(g.first), valueOf(g.second), previous_);
    // After an entry in the main group the angles are shown without the degree sign; after the
    // other groups they have it.
    showGroups(id, id != NodeEntryGroup::Main);
    return;
  }
}

// point_ is dropped here: NewNodePoint keeps its former value, and the coordinate dialog starts
// from that.
void TFormNowyWezel::SpeedButtonMClick() {
  s_.data.FullNodeDialog = false;
  closeWith(ModalResult::Abort);
}

void TFormNowyWezel::ButtonOKClick() {
  NewNodePlace& place = s_.data.NewNodePoint;
  // point_ has two values in the view plane, so the stored point is passed in as well to supply
  // the third coordinate. The edits are not read again; what counts is the position last set
  // through enterGroup.
  place.point = withViewPlane(place.point, axes_, point_);
  closeWith(ModalResult::OK);
}

// The form lives on the stack for the length of the modal call, so its result has to be in the
// editor state by the time this returns.
bool EnterNodeCoordinates(TFormDane& w, const Settings& settings) {
  TFormWspWezla form(w.state, &settings, &w);
  form.setHelpHandler([&w] { w.showPrompterTopic(PrompterMode::OnRequest, "Nowy węzeł/Współrzędne"); });
  return form.showModalAt(w.dialogPlace) == ModalResult::OK;
}

bool EnterNewNode(TFormDane& w, const Settings& settings) {
  TFormNowyWezel form(w.state, &settings, &w);
  form.setHelpHandler([&w] { w.showPrompterTopic(PrompterMode::OnRequest, "Nowy węzeł/Opis złożony"); });
  const ModalResult result = form.showModalAt(w.dialogPlace);
  // Abort from "M" leaves the main buttons as they are, because the entry of the node goes on in
  // the other dialog. Both results still return false.
  if (result == ModalResult::Cancel) w.EnableMainButtons(true, true);
  return result == ModalResult::OK;
}

}  // namespace tarvo
