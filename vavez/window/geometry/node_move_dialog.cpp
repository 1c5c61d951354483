/*
 * Moves the selected nodes in two ways: at once by arrow steps, or on OK by typed coordinates or
 * increments. An arrow click goes through directionClick into the session and ends in a redraw,
 * while typed values are only gathered into a NodeMoveEntry that the caller takes from entry(). An
 * arrow greys the typed half, and an axis button or CheckBoxDod wakes its part again. Step,
 * increments and current node index live in the shared editor state. The registration function at
 * the end builds the form, main window operations and NodeCommands anew for a slot call.
 */
#include "vavez/window/geometry/node_move_dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/metre_edits.h"
#include "common/ui/numeric_keys.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/edit_controls.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

namespace {

constexpr const char* kAxes[] = {"X", "Y", "Z"};

// Cells of a 3 by 3 grid with a pitch of 30 px: column 2, row 1 lands at (68, 38). The middle cell
// is left empty.
QToolButton* arrow(QWidget* parent, const char* name, const char* text, int column, int row) {
  return namedSpeedButton(parent, name, text, {8 + 30 * column, 8 + 30 * row, 28, 28});
}

NumericEdit* edit(QWidget* parent, const char* name, const QRect& geometry, const char* hint) {
  return namedNumericEdit(parent, name, geometry, {}, hint);
}

double valueOf(const QLineEdit* e) { return editValue(e); }


}  // namespace

// State and session are held by reference and must outlive the form. The session must already have
// its nodes, because the constructor asks for their mean and their count.
TFormPrzesunWez::TFormPrzesunWez(EditorState& state, NodeMoveSession& session, const Settings* settings,
                                 std::function<void()> redraw, QWidget* owner)
    : TarvoDialog(owner), s_(state), session_(session), redraw_(std::move(redraw)) {
  setObjectName("FormPrzesunWez");
  setWindowTitle(utf8("Przesuwanie węzłów"));
  const TJobHeaderRec& h = s_.store.header;
  if (settings) {
    applyDialogColour(*settings);
    shortFormat_.decimalPoint = readSettingBool(*settings, setup_key::kClose, "Kropka", false);
  }
  // A header value of zero or below keeps the default of the format. The up-down handlers use this
  // number as the limit under which a result counts as 0.
  if (h.minimumNumber > 0) shortFormat_.minimumNumber = h.minimumNumber;
  // Copied only now, so that the decimal sign and the minimum set above carry over; the two
  // formats then differ just in the decimals taken from the job header.
  jobFormat_ = shortFormat_;
  jobFormat_.decimals = NumberFormat::decimalsFromHeaderByte(h.screenDecimals);
  setClientSize(468, 240);

  GroupBox1 = named(new QGroupBox(utf8(" Wspólny "), this), "GroupBox1", {8, 4, 152, 112});
  GroupBox2 = named(new QGroupBox(utf8("  Dodaj do "), this), "GroupBox2", {8, 120, 152, 112});
  RadioButtonX = named(new QRadioButton("X", GroupBox1), "RadioButtonX", {6, 20, 34, 20});
  RadioButtonY = named(new QRadioButton("Y", GroupBox1), "RadioButtonY", {6, 50, 34, 20});
  RadioButtonZ = named(new QRadioButton("Z", GroupBox1), "RadioButtonZ", {6, 80, 34, 20});
  // The group replaces the automatic exclusion of radio buttons under one parent. With exclusion
  // off, nothing clears the neighbours of a clicked button, so RadioButtonCoordinateClick sets all
  // three itself.
  auto* common = new QButtonGroup(this);
  common->setExclusive(false);  // "WylaczReszte" unchecks all three
  QRadioButton* radios[] = {RadioButtonX, RadioButtonY, RadioButtonZ};
  // These tables hold addresses of the members because the widgets do not exist yet; the loop
  // below creates them through the table, and later code in the constructor dereferences twice.
  NumericEdit** edits[] = {&EditX, &EditY, &EditZ};
  UpDown** upDowns[] = {&UpDownX, &UpDownY, &UpDownZ};
  const char* editNames[] = {"EditX", "EditY", "EditZ"};
  const char* upDownNames[] = {"UpDownX", "UpDownY", "UpDownZ"};
  const char* editHints[] = {"Wartość nowej współrzędnej X", "Wartość nowej współrzędnej Y", "Wartość nowej współrzędnej Z"};
  NumericEdit** increments[] = {&EditdX, &EditdY, &EditdZ};
  UpDown** incrementUpDowns[] = {&UpDowndX, &UpDowndY, &UpDowndZ};
  QLabel** incrementLabels[] = {&LabeldX, &LabeldY, &LabeldZ};
  const char* incrementNames[] = {"EditdX", "EditdY", "EditdZ"};
  const char* incrementUpDownNames[] = {"UpDowndX", "UpDowndY", "UpDowndZ"};
  const char* labelNames[] = {"LabeldX", "LabeldY", "LabeldZ"};
  const char* incrementHints[] = {"Przyrost współrzędnej X", "Przyrost współrzędnej Y", "Przyrost współrzędnej Z"};
  // The coordinate fields start from the mean of the nodes. showValue receives both the exact
  // number and its rounded text, and ButtonOKClick compares with that text to tell an untouched
  // field from a typed one.
  const Vec3 mean = session_.mean();
  for (int i = 0; i < 3; ++i) {
    common->addButton(radios[i]);
    radios[i]->setToolTip(utf8(std::string("Nowa współrzędna ") + kAxes[i]));
    *edits[i] = edit(GroupBox1, editNames[i], {42, 18 + 30 * i, 88, 22}, editHints[i]);
    (*edits[i])->showValue(mean[i], utf8(FormatResultValue(jobFormat_.decimals, mean[i], jobFormat_) + " m"));
    *upDowns[i] = upDownBesideEdit(GroupBox1, upDownNames[i], **edits[i]);
    *incrementLabels[i] = namedLabel(GroupBox2, labelNames[i], kAxes[i], {8, 20 + 30 * i, 20, 20});
    *increments[i] = edit(GroupBox2, incrementNames[i], {42, 18 + 30 * i, 88, 22}, incrementHints[i]);
    (*increments[i])->setText("0 m");
    *incrementUpDowns[i] = upDownBesideEdit(GroupBox2, incrementUpDownNames[i], **increments[i]);
  }
  CheckBoxDod = named(new QCheckBox(GroupBox2), "CheckBoxDod", {130, 2, 18, 18});
  CheckBoxDod->setToolTip(utf8("Dodawanie przyrostów"));

  Panel1 = named(new QFrame(this), "Panel1", {166, 4, 206, 228});
  Panel1->setToolTip(utf8("Kierunek przesuwu"));
  SpeedButtonLG = arrow(Panel1, "SpeedButtonLG", "↖", 0, 0);
  SpeedButtonG = arrow(Panel1, "SpeedButtonG", "↑", 1, 0);
  SpeedButtonPG = arrow(Panel1, "SpeedButtonPG", "↗", 2, 0);
  SpeedButtonL = arrow(Panel1, "SpeedButtonL", "←", 0, 1);
  SpeedButtonP = arrow(Panel1, "SpeedButtonP", "→", 2, 1);
  SpeedButtonLD = arrow(Panel1, "SpeedButtonLD", "↙", 0, 2);
  SpeedButtonD = arrow(Panel1, "SpeedButtonD", "↓", 1, 2);
  SpeedButtonPD = arrow(Panel1, "SpeedButtonPD", "↘", 2, 2);
  Label1 = namedLabel(Panel1, "Label1", "Krok", {104, 6, 90, 18});
  ComboBoxKrok = named(new QComboBox(Panel1), "ComboBoxKrok", {104, 24, 96, 22});
  ComboBoxKrok->setEditable(true);
  ComboBoxKrok->addItems({"0,001 m", "0,01 m", "0,1 m", "1 m"});
  ComboBoxKrok->setToolTip(utf8("Wielkość kroku przesunięcia"));
  // Must follow addItems: the first item put into an empty combo box becomes its text and would
  // replace the stored step.
  ComboBoxKrok->setEditText(utf8(FormatReal(RealMode::Variable, 4, s_.data.MoveStep, 4, shortFormat_) + " m"));
  RadioButtonWybrane = named(new QRadioButton(utf8("Wybrane"), Panel1), "RadioButtonWybrane", {104, 54, 96, 20});
  RadioButtonWybrane->setToolTip(utf8("Wszystkie wybrane węzły"));
  RadioButtonWybrane->setChecked(true);
  RadioButtonPierwszy = named(new QRadioButton(utf8("Pierwszy"), Panel1), "RadioButtonPierwszy", {104, 78, 80, 20});
  RadioButtonPierwszy->setToolTip(utf8("Jeden z wybranych"));
  UpDown1 = named(new UpDown(Panel1), "UpDown1", {184, 76, 16, 24});
  UpDown1->setToolTip(utf8("Zmiana wybranego węzła"));
  UpDown1->hide();
  LabelX = namedLabel(Panel1, "LabelX", "", {8, 108, 20, 20});
  EditpX = edit(Panel1, "EditpX", {30, 106, 80, 22}, "Zmiana współrzednej poziomej");
  LabelY = namedLabel(Panel1, "LabelY", "", {8, 136, 20, 20});
  EditpY = edit(Panel1, "EditpY", {30, 134, 80, 22}, "Zmiana współrzędnej pionowej");
  // These two only display the running shift written by ShowShiftAndAxisLabels.
  EditpX->setReadOnly(true);
  EditpY->setReadOnly(true);

  Bevel1 = named(new QFrame(this), "Bevel1", {376, 4, 2, 228});
  Bevel1->setFrameShape(QFrame::VLine);
  Panel2 = named(new QFrame(this), "Panel2", {382, 4, 78, 228});
  SpeedButtonHelp = named(new QToolButton(Panel2), "SpeedButtonHelp", {0, 0, 26, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip(utf8("Porada"));
  SpeedButtonAnuluj = named(new QToolButton(Panel2), "SpeedButtonAnuluj", {0, 166, 78, 26});
  SpeedButtonAnuluj->setText("Anuluj");
  ButtonOK = namedButton(Panel2, "ButtonOK", "OK", {0, 198, 78, 26});
  ButtonOK->setToolTip(utf8("Zamykanie okna"));

  // The free view has no screen axes to move along.
  if (h.viewProjection == 0) {
    Panel1->hide();
    // QRect::right() is one less than left plus width, hence the + 1. The box spans 8 to 160, so
    // the bevel moves to 164 and Panel2 to 173; with its 78 px it ends at 251, and 8 px of margin
    // give a width of 259.
    const int right = GroupBox1->geometry().right() + 1;
    Bevel1->move(right + 4, Bevel1->y());
    Panel2->move(right + 13, Panel2->y());
    setClientSize(Panel2->geometry().right() + 1 + 8, 240);
  }
  const ModelKind kind = h.kind();
  // Takes an axis out of both group boxes. Its hidden fields still pass through the loop of
  // ButtonOKClick, but as their text is untouched they set no coordinate.
  auto hideAxis = [&](int axis) {
    for (QWidget* w : std::initializer_list<QWidget*>{radios[axis], *edits[axis], *upDowns[axis], *incrementLabels[axis],
                                                      *increments[axis], *incrementUpDowns[axis]})
      w->hide();
  };
  // Plane trusses and frames lie in X and Z, so Y goes; the flat kinds in the next test lie in X
  // and Y, so Z goes.
  if (kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame) hideAxis(1);
  if (kind == ModelKind::Grillage || kind == ModelKind::Axisymmetric || kind == ModelKind::Disc || kind == ModelKind::Plate)
    hideAxis(2);
  // A straight beam has only X left. Every arrow with a vertical part goes as well, which leaves
  // left and right.
  if (kind == ModelKind::StraightBeam) {
    hideAxis(1);
    hideAxis(2);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelY, EditpY, SpeedButtonG, SpeedButtonD, SpeedButtonLG,
                                                      SpeedButtonPG, SpeedButtonLD, SpeedButtonPD})
      w->hide();
  }
  RadioButtonPierwszy->setVisible(session_.nodes().size() > 1);
  // Both calls write to widgets created above, so they must stay after them. UstawReszte greys the
  // increments at the start, since CheckBoxDod is unchecked.
  ShowShiftAndAxisLabels();
  UstawReszte();

  // Each pair is the move on the screen, right and up being positive; directionClick turns it into
  // model axes.
  const std::pair<QToolButton*, std::pair<int, int>> directions[] = {
      {SpeedButtonP, {1, 0}},  {SpeedButtonL, {-1, 0}},  {SpeedButtonG, {0, 1}},   {SpeedButtonD, {0, -1}},
      {SpeedButtonPG, {1, 1}}, {SpeedButtonLG, {-1, 1}}, {SpeedButtonLD, {-1, -1}}, {SpeedButtonPD, {1, -1}}};
  for (const auto& [button, move] : directions)
    connect(button, &QToolButton::clicked, this, [this, move] { directionClick(move.first, move.second); });
  for (int i = 0; i < 3; ++i) {
    connect(radios[i], &QRadioButton::clicked, this, [this, i] { RadioButtonCoordinateClick(i); });
    NumericEdit* e = *edits[i];
    // The local array is captured by value: the handler keeps its own copy of the three pointers,
    // while a reference would dangle once the constructor returns.
    e->setKeyPressHandler([this, e, i, radios](char& key) {
      filterNumericKeyWithBeep(kSignedRealKeys, key);
      // A refused key arrives here as zero and must not switch the axis.
      if (key == '\0') return;
      // At opening the fields may be enabled with no axis chosen, so the first accepted key picks
      // the axis. Doing this only when it is not yet checked avoids repeating the switch on every
      // key.
      if (!radios[i]->isChecked()) RadioButtonCoordinateClick(i);
      if (key != kEnterKey) return;
      key = '\0';
      // Text without a number stays as typed, and ButtonOKClick then reads no coordinate from it.
      if (auto v = typedNumber(e->text().toStdString()))
        e->setText(utf8(FormatReal(RealMode::Variable, 4, *v, 4, shortFormat_) + " m"));
      ButtonOKClick();
    });
    (*upDowns[i])->setClickHandler([this, e, i, radios](UpDownButton b) {
      if (!radios[i]->isChecked()) RadioButtonCoordinateClick(i);
      // The arrows beside a field change it by a whole metre, independent of the step in
      // ComboBoxKrok.
      double v = valueOf(e) + (b == UpDownButton::Up ? 1 : -1);
      // A result nearer to zero than the minimum becomes an exact 0, so a rounding residue is not
      // shown as a value.
      if (std::abs(v) < shortFormat_.minimumNumber) v = 0;
      e->setText(utf8(FormatReal(RealMode::Variable, 4, v, 4, shortFormat_) + " m"));
    });
    NumericEdit* d = *increments[i];
    d->setKeyPressHandler([this, d](char& key) {
      filterNumericKeyWithBeep(kSignedRealKeys, key);
      // No separate test for a refused key is needed, as zero is not Enter. No axis is switched
      // either: these fields are enabled only while CheckBoxDod is checked.
      if (key != kEnterKey) return;
      key = '\0';
      if (auto v = typedNumber(d->text().toStdString()))
        d->setText(utf8(FormatReal(RealMode::Variable, 4, *v, 4, shortFormat_) + " m"));
      ButtonOKClick();
    });
    (*incrementUpDowns[i])->setClickHandler([this, d](UpDownButton b) {
      double v = valueOf(d) + (b == UpDownButton::Up ? 1 : -1);
      if (std::abs(v) < shortFormat_.minimumNumber) v = 0;
      d->setText(utf8(FormatReal(RealMode::Variable, 4, v, 4, shortFormat_) + " m"));
    });
  }
  edits::takeUnsignedRealKeys(ComboBoxKrok);
  connect(RadioButtonWybrane, &QRadioButton::clicked, this, [this] { RadioButtonWybraneClick(); });
  connect(RadioButtonPierwszy, &QRadioButton::clicked, this, [this] { RadioButtonPierwszyClick(); });
  UpDown1->setClickHandler([this](UpDownButton b) { UpDown1Click(b); });
  connect(CheckBoxDod, &QCheckBox::clicked, this, [this] { CheckBoxDodClick(); });
  // The prompter is assigned by the owner after construction, so it is tested at the click and not
  // here.
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] {
    if (prompter) prompter(PrompterMode::OnRequest);
  });
  // entry_ stays empty on this path. Arrow steps already made are in the session, and the form
  // itself reverts none of them.
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// The index stays in the shared state after the form is gone, so every way of closing has to bring
// it back to 0, the value for all selected nodes.
TFormPrzesunWez::~TFormPrzesunWez() { s_.data.CurrentNodeIndex = 0; }

double TFormPrzesunWez::step() const { return ParseReal(ComboBoxKrok->currentText().toStdString()); }

// To be called once the prompter and prompterChecked are set and before the form is shown. In the
// view without screen axes the arrows are hidden, so X is made ready for typing straight away.
void TFormPrzesunWez::FormActivate() {
  if (s_.store.header.viewProjection == 0) {
    RadioButtonX->setChecked(true);
    RadioButtonCoordinateClick(0);
  }
  if (prompterChecked && prompter) prompter(PrompterMode::Automatic);
}

void TFormPrzesunWez::ShowShiftAndAxisLabels() {
  // The pairs name the model axes that run across and up the screen, and must agree with the
  // mapping in directionClick. View 0 leaves the labels blank; its panel is hidden.
  switch (s_.store.header.viewProjection) {
    case 1: LabelX->setText("Y"), LabelY->setText("Z"); break;
    case 2: LabelX->setText("X"), LabelY->setText("Z"); break;
    case 3: LabelX->setText("X"), LabelY->setText("Y"); break;
    default: break;
  }
  EditpX->setText(utf8(FormatReal(RealMode::Fixed, 4, shiftH_, 3, shortFormat_)));
  EditpY->setText(utf8(FormatReal(RealMode::Fixed, 4, shiftV_, 3, shortFormat_)));
}

// Follows CheckBoxDod alone and leaves the coordinate fields as they are. setChecked emits no
// clicked signal, so code that changes the box itself has to call this afterwards.
void TFormPrzesunWez::UstawReszte() {
  const bool on = CheckBoxDod->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabeldX, LabeldY, LabeldZ, EditdX, EditdY, EditdZ, UpDowndX,
                                                    UpDowndY, UpDowndZ})
    w->setEnabled(on);
}

// Puts the typed half of the form out of use and takes the typed step into MoveStep. It has to run
// before an arrow move, which reads MoveStep both for the nodes and for the shift totals.
void TFormPrzesunWez::WylaczReszte() {
  CheckBoxDod->setChecked(false);
  for (QRadioButton* r : {RadioButtonX, RadioButtonY, RadioButtonZ}) r->setChecked(false);
  for (QWidget* w : std::initializer_list<QWidget*>{EditX, EditY, EditZ, UpDownX, UpDownY, UpDownZ, LabeldX, LabeldY,
                                                    LabeldZ, EditdX, EditdY, EditdZ, UpDowndX, UpDowndY, UpDowndZ})
    w->setEnabled(false);
  s_.data.MoveStep = step();
}

void TFormPrzesunWez::MoveWorkingNodesByStep(int a, int b, int c) {
  const double k = s_.data.MoveStep;
  // Index 0 moves all the nodes of the session, a number from 1 only the one picked with UpDown1.
  session_.moveByStep({a * k, b * k, c * k}, s_.data.CurrentNodeIndex);
}

void TFormPrzesunWez::directionClick(int h, int v) {
  WylaczReszte();
  int move[3] = {0, 0, 0};
  // In view 2 with a step of 0.1, the arrow up and left (-1, 1) gives X -0.1 and Z +0.1. The
  // default branch serves view 3.
  switch (s_.store.header.viewProjection) {
    case 1: move[1] = h, move[2] = v; break;
    case 2: move[0] = h, move[2] = v; break;
    default: move[0] = h, move[1] = v; break;
  }
  // A diagonal arrow moves a full step along both axes, so a step of 0.1 shifts the node by about
  // 0.141 in a straight line.
  MoveWorkingNodesByStep(move[0], move[1], move[2]);
  // The totals run from the opening of the form and are not reset when the choice changes between
  // all nodes and one. With a step of 0.1, up-right twice and left once show 0.1 across and 0.2
  // up.
  shiftH_ += h * s_.data.MoveStep;
  shiftV_ += v * s_.data.MoveStep;
  ShowShiftAndAxisLabels();
  if (redraw_) redraw_();
}

void TFormPrzesunWez::RadioButtonWybraneClick() {
  s_.data.CurrentNodeIndex = 0;
  UpDown1->hide();
  UstawReszte();
  if (redraw_) redraw_();
}

void TFormPrzesunWez::RadioButtonPierwszyClick() {
  s_.data.CurrentNodeIndex = 1;
  // UpDown1Click may have left another node's caption, so it is put back to match index 1.
  RadioButtonPierwszy->setText("Pierwszy");
  UpDown1->show();
  UstawReszte();
  if (redraw_) redraw_();
}

void TFormPrzesunWez::UpDown1Click(UpDownButton b) {
  const auto count = static_cast<std::int32_t>(session_.nodes().size());
  RadioButtonPierwszy->setText(utf8(stepCurrentNode(s_.data.CurrentNodeIndex, count, b == UpDownButton::Up)));
  if (redraw_) redraw_();
}

// Makes one axis the only typed coordinate and drops the increments, since the form offers the two
// as alternatives. It serves the radio buttons, the first key or arrow click in a field, and
// FormActivate.
void TFormPrzesunWez::RadioButtonCoordinateClick(int axis) {
  QRadioButton* radios[] = {RadioButtonX, RadioButtonY, RadioButtonZ};
  NumericEdit* edits[] = {EditX, EditY, EditZ};
  UpDown* upDowns[] = {UpDownX, UpDownY, UpDownZ};
  for (int i = 0; i < 3; ++i) {
    // In a group without exclusion a second click on the checked button clears it; this sets it
    // again.
    radios[i]->setChecked(i == axis);
    edits[i]->setEnabled(i == axis);
    upDowns[i]->setEnabled(i == axis);
  }
  CheckBoxDod->setChecked(false);
  UstawReszte();
  // Comes last because a disabled field cannot take the focus, and this one may have been greyed
  // until now.
  edits[axis]->setFocus();
}

void TFormPrzesunWez::CheckBoxDodClick() {
  for (QRadioButton* r : {RadioButtonX, RadioButtonY, RadioButtonZ}) r->setChecked(false);
  for (QWidget* w : std::initializer_list<QWidget*>{EditX, EditY, EditZ, UpDownX, UpDownY, UpDownZ}) w->setEnabled(false);
  // The increments stored by an accepted entry are offered again. A click on the box, on or off,
  // therefore overwrites whatever was typed in these fields.
  const Vec3& d = s_.data.NewNodePoint.increments;
  NumericEdit* increments[] = {EditdX, EditdY, EditdZ};
  for (int i = 0; i < 3; ++i)
    increments[i]->setText(utf8(FormatReal(RealMode::Variable, 4, d[i], 4, shortFormat_) + " m"));
  UstawReszte();
}

void TFormPrzesunWez::ButtonOKClick() {
  NodeMoveEntry e;
  NumericEdit* edits[] = {EditX, EditY, EditZ};
  NumericEdit* increments[] = {EditdX, EditdY, EditdZ};
  QRadioButton* radios[] = {RadioButtonX, RadioButtonY, RadioButtonZ};
  NewNodePlace& place = s_.data.NewNodePoint;
  // Asked again instead of kept from the constructor, as arrow steps may have come between. It
  // fills the stored point for each axis that has no typed coordinate.
  const Vec3 mean = session_.mean();
  for (int i = 0; i < 3; ++i) {
    const auto axis = static_cast<std::size_t>(i);
    // A text as the dialog filled it keeps the coordinate at full precision;
    // any other, the same number retyped included, sets it for every node.
    const auto& filled = edits[i]->shownValue();
    // With three decimals, a mean of 1.23456 is shown as 1,235: left alone it sets nothing,
    // retyped it sets 1.235. The test does not look at the radio buttons, and text without a
    // number leaves the axis unset as well.
    if (!filled || edits[i]->text() != filled->shown) e.common[axis] = typedNumber(edits[i]->text().toStdString());
    if (radios[i]->isChecked()) e.commonAxis = i;
    place.point[i] = e.common[axis].value_or(mean[i]);
    place.increments[i] = typedNumber(increments[i]->text().toStdString()).value_or(0);
  }
  place.UseIncrements = CheckBoxDod->isChecked();
  // The entry gets increments only with the box checked, while NewNodePoint keeps them either way,
  // so that CheckBoxDodClick can show them later.
  if (CheckBoxDod->isChecked()) e.increments = place.increments;
  s_.data.MoveStep = step();
  entry_ = e;
  closeWith(ModalResult::OK);
}

// Fills the node slots of geometryServices. They keep references to the state, settings, user
// interface and undo, which must therefore outlive the slots; the window is asked for at each
// call, and a slot does nothing while there is none.
void registerNodeCommandServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                                 UserInterface& ui, const UndoState& undo) {
  auto run = [&state, window, &settings, &ui, &undo](const std::function<void(NodeCommands&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    NodeMoveDialog dialog = [&state, w, &settings](NodeMoveSession& session) -> std::optional<NodeMoveEntry> {
      // The nodes are projected before the drawing, so the picture shows them where the last step
      // put them. Holding the session by reference is sound because the form lives only within
      // this call.
      auto redraw = [w, &session] {
        session.projectNodes();
        w->RedrawModel();
      };
      TFormPrzesunWez form(state, session, &settings, redraw, w);
      form.prompter = [w](PrompterMode mode) { w->showPrompterTopic(mode, "Węzły/Przesuwaj"); };
      // Set before FormActivate, which reads it to decide whether to open the prompter. Without
      // the menu item the member keeps its initial value.
      if (QAction* a = w->menuItem(MenuItem::PokazSuflera)) form.prompterChecked = a->isChecked();
      form.FormActivate();
      (void)form.showModalAt(w->dialogPlace);
      // The modal result can be dropped: only OK fills the entry, so an empty optional already
      // means that nothing was accepted.
      return form.entry();
    };
    // The object lasts for one routine. Whatever must survive from StartNodePick to
    // MovePickedNodes has to be kept in the objects it is given by reference.
    NodeCommands commands(state, ops, w->pickWindow(), ui, undo, std::move(dialog));
    routine(commands);
  };
  GeometryServices& g = state.geometryServices;
  g.StartNodePick = [run](int kind) { run([kind](NodeCommands& c) { c.StartNodePick(kind); }); };
  g.SetNodePickPrompt = [run](int kind) { run([kind](NodeCommands& c) { c.SetNodePickPrompt(kind); }); };
  g.MovePickedNodes = [run] { run([](NodeCommands& c) { c.MovePickedNodes(); }); };
  // Needs no NodeCommands, so it does not go through run and checks the window itself.
  g.BuildNodesMenu = [&state, window] {
    TFormDane* w = window();
    if (!w) return;
    NodesMenuInput in{state.store.job.exists("KIW"), state.store.job.exists("IMP")};
    for (const MenuItemSetting& item : BuildNodesMenu(state, in)) {
      QAction* a = w->menuItemNamed(item.name);
      // A setting whose name has no action in the window is skipped, and the rest are still
      // applied.
      if (!a) continue;
      a->setVisible(item.visible);
      // An empty optional leaves the check mark as it is, which differs from a false that clears
      // it.
      if (item.checked) a->setChecked(*item.checked);
    }
  };
}

}  // namespace tarvo
