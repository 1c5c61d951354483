/*
 * Asks how bars are to be divided and connects the bar-editing commands to the editor's service
 * table. The dialog holds two opposite modes, division into parts and a node at a distance, and OK
 * checks the active one before copying the controls into divisionSettings and NewBarDivisions.
 * EditDivisionSettings shows it modally and tells the caller whether it was accepted.
 * registerBarEditServices fills state.geometryServices with functions that fetch the window anew;
 * the editing ones build a command object for one call and run one routine on it. The division
 * command receives EditDivisionSettings as its way to ask the user.
 */
#include "vavez/window/geometry/bar_division_dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/bar_crossing_extension.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/geometry/bar_shear_turns.h"
#include "vavez/window/geometry/bar_turn_dialog.h"
#include "vavez/window/main_window.h"
#include "common/ui/metre_edits.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

using namespace edits;

namespace {

constexpr const char* kDivisionTopic = "Elementy/Podział belek";

}  // namespace

TFormPodzBelek::TFormPodzBelek(EditorState& state, UserInterface& ui, const Settings* settings, QWidget* owner)
    : TarvoDialog(owner), s_(state), ui_(ui) {
  setObjectName("FormPodzBelek");
  setWindowTitle(utf8("Podział belek"));
  if (settings) applyDialogColour(*settings);
  const TJobHeaderRec& h = s_.store.header;
  const DivisionSettings& d = s_.data.divisionSettings;

  ButtonOK = namedButton(this, "ButtonOK", "OK", {134, 160, 56, 26});
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {70, 160, 60, 26});
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {10, 160, 26, 26});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  SpeedButton = named(new QToolButton(this), "SpeedButton", {40, 160, 26, 26});
  SpeedButton->setText("M");
  SpeedButton->setToolTip(utf8("Pełny zakres okna"));
  SpeedButton->setCheckable(true);

  CheckBoxPodz = checkBox(this, "CheckBoxPodz", "Podział", {10, 10, 80, 20});
  CheckBoxPodz->setChecked(true);
  EditPodz = numericEdit(this, "EditPodz", {100, 10, 54, 22}, "2", "Liczba podziału elementu");
  UpDownPodz = named(new UpDown(this), "UpDownPodz", {154, 10, 16, 22});
  UpDownPodz->setAssociate(EditPodz);
  UpDownPodz->setRange(1, 1000000);
  namedLabel(this, "LabelDlMin", "Minimalna dl.", {10, 38, 90, 16});
  namedLabel(this, "LabelDlMin2", "elementu", {10, 54, 90, 16});
  // Touching a division field chooses the division mode. setChecked does not emit clicked, so the
  // handler is called by hand to bring the other controls along. CheckBoxWez is read when this
  // runs, so it may be created further down.
  auto uncheckNode = [this] { CheckBoxWez->setChecked(false); CheckBoxWezClick(); };
  EditDlMin = numericEdit(this, "EditDlMin", {100, 42, 70, 22}, metres(h.minBarLength, 2), "Ograniczenie długości elementów");
  UpDownDlMin = realUpDown(this, "UpDownDlMin", EditDlMin, 0.1, [] { return 0.1; }, uncheckNode);
  CheckBoxWez = checkBox(this, "CheckBoxWez", "Węzeł", {10, 76, 80, 20});
  namedLabel(this, "LabelWez", "Odl.od pocz.", {10, 102, 90, 18});
  auto checkNode = [this] { CheckBoxWez->setChecked(true); CheckBoxWezClick(); };
  EditWez = numericEdit(this, "EditWez", {100, 100, 70, 22}, "1 m", "Odległość nowegowęzła od początku pręta");
  // h is itself a reference into the state, so what is captured outlives the constructor and gives
  // the minimum bar length current at the time of the call.
  UpDownWez = realUpDown(this, "UpDownWez", EditWez, 0.1, [&h] { return static_cast<double>(h.minBarLength); }, checkNode);
  RadioButtonMod = radio(this, "RadioButtonMod", "M", {10, 128, 40, 20}, "Mierzona wzdłuż pręta");
  RadioButtonX = radio(this, "RadioButtonX", "X", {50, 128, 40, 20}, "Mierzona po osi X");
  RadioButtonY = radio(this, "RadioButtonY", "Y", {90, 128, 40, 20}, "Mierzona po osi Y");
  RadioButtonZ = radio(this, "RadioButtonZ", "Z", {130, 128, 40, 20}, "Mierzona po osi Z");
  auto* measure = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButtonMod, RadioButtonX, RadioButtonY, RadioButtonZ}) {
    measure->addButton(r);
    connect(r, &QRadioButton::clicked, this, checkNode);
  }
  RadioButtonMod->setChecked(true);

  GroupBox1 = named(new QGroupBox(this), "GroupBox1", {200, 4, 190, 150});
  CheckBoxRowno = checkBox(GroupBox1, "CheckBoxRowno", "Równo", {8, 10, 80, 20});
  CheckBoxRowno->setToolTip(utf8("Podział równomierny"));
  CheckBoxRowno->setChecked(true);
  namedLabel(GroupBox1, "LabelOdcP", "Pierwszy odc.", {8, 36, 90, 18});
  EditOdcP = numericEdit(GroupBox1, "EditOdcP", {100, 34, 60, 22}, "1 m");
  const double minimumNumber = h.minimumNumber;
  // Steps of 0.1 in floating point can end on a tiny remainder instead of zero; a value under the
  // job's minimumNumber is shown as 0. The threshold and the edit pointer are copied because the
  // handler outlives the constructor.
  auto belowMinimumIsZero = [minimumNumber](NumericEdit* e) {
    return [e, minimumNumber] {
      if (valueOf(e) < minimumNumber) e->setText(metres(0, 2));
    };
  };
  UpDownOdcP = realUpDown(GroupBox1, "UpDownOdcP", EditOdcP, 0.1, [] { return 0.0; }, belowMinimumIsZero(EditOdcP));
  namedLabel(GroupBox1, "LabelOdcO", "Ostatni odc.", {8, 64, 90, 18});
  EditOdcO = numericEdit(GroupBox1, "EditOdcO", {100, 62, 60, 22}, "0 m");
  UpDownOdcO = realUpDown(GroupBox1, "UpDownOdcO", EditOdcO, 0.1, [] { return 0.0; }, belowMinimumIsZero(EditOdcO));
  CheckBoxDl = checkBox(GroupBox1, "CheckBoxDl", "długość", {8, 90, 90, 20});
  CheckBoxDl->setToolTip(utf8("Ograniczenie długości elementu"));
  namedLabel(GroupBox1, "LabelDlMax", "Maksymalna", {8, 114, 90, 16});
  namedLabel(GroupBox1, "LabelDlMax2", "elementu", {8, 130, 90, 16});
  EditDlMax = numericEdit(GroupBox1, "EditDlMax", {100, 118, 60, 22}, "1 m", "Maksymalna długość elementów po podziale");
  UpDownDlMax = realUpDown(GroupBox1, "UpDownDlMax", EditDlMax, 1, [] { return 1.0; });

  // A positive count is taken as the sign that there are settings to restore; otherwise the
  // defaults set above stay. A stored distance or maximum length of zero also leaves its default
  // of 1 m.
  if (s_.data.NewBarDivisions > 0) {
    CheckBoxWez->setChecked(d.NodeAtDistance);
    CheckBoxPodz->setChecked(!d.NodeAtDistance);
    if (d.NodeDistance > 0) EditWez->setText(metres(d.NodeDistance, 2));
    EditPodz->setText(QString::number(s_.data.NewBarDivisions));
    // Unequal parts are restored just with the wide pane open: EqualParts false with
    // ExtendedDivision false still opens as equal.
    CheckBoxRowno->setChecked(d.EqualParts || !d.ExtendedDivision);
    EditOdcP->setText(metres(d.FirstPart, 2));
    EditOdcO->setText(metres(d.LastPart, 2));
    CheckBoxDl->setChecked(d.LengthLimit);
    if (d.MaxPartLength > 0) EditDlMax->setText(metres(d.MaxPartLength, 2));
    SpeedButton->setChecked(d.ExtendedDivision);
  }

  auto realEnter = [](NumericEdit* e) { return [e] { e->setText(metres(valueOf(e), 2)); }; };
  onKeys(EditPodz, kUnsignedIntegerKeys, ButtonOK, [this] {
    if (EditPodz->text().toInt() < 2) EditPodz->setText("2");
  });
  onKeys(EditDlMin, kUnsignedRealKeys, ButtonOK, realEnter(EditDlMin));
  onKeys(EditWez, kUnsignedRealKeys, ButtonOK, realEnter(EditWez));
  for (NumericEdit* e : {EditOdcP, EditOdcO, EditDlMax}) onKeys(e, kUnsignedRealKeys, ButtonOK, realEnter(e));
  // textEdited fires for typing but not for setText, so filling the fields above or rewriting them
  // on Enter does not switch the mode.
  connect(EditPodz, &QLineEdit::textEdited, this, uncheckNode);
  connect(EditDlMin, &QLineEdit::textEdited, this, uncheckNode);
  UpDownPodz->setClickHandler([uncheckNode](UpDownButton) { uncheckNode(); });
  connect(EditWez, &QLineEdit::textEdited, this, checkNode);
  connect(CheckBoxPodz, &QCheckBox::clicked, this, [this] { CheckBoxPodzClick(); });
  connect(CheckBoxWez, &QCheckBox::clicked, this, [this] { CheckBoxWezClick(); });
  connect(CheckBoxRowno, &QCheckBox::clicked, this, [this] { CheckBoxRownoClick(); });
  connect(CheckBoxDl, &QCheckBox::clicked, this, [this] { CheckBoxDlClick(); });
  connect(SpeedButton, &QToolButton::clicked, this, [this] { SpeedButtonClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  // Checks restored by setChecked ran no click handler, so the enabled fields and the width are
  // settled here once.
  enableEdits();
  placeButtons();
  if (CheckBoxWez->isChecked()) EditWez->setFocus();
  else if (CheckBoxDl->isChecked()) EditDlMax->setFocus();
  else EditPodz->setFocus();
}

// Decides which division fields are open. With the length limit on, the maximum length is open and
// the count is closed; with it off, the count is open, and the first and last parts join it if
// equal division is off too.
void TFormPodzBelek::enableEdits() {
  const bool limit = CheckBoxDl->isChecked();
  const bool own = !CheckBoxRowno->isChecked() && !limit;
  for (QWidget* w : std::initializer_list<QWidget*>{EditOdcP, UpDownOdcP, EditOdcO, UpDownOdcO}) w->setEnabled(own);
  EditPodz->setEnabled(!limit);
  UpDownPodz->setEnabled(!limit);
  EditDlMax->setEnabled(limit);
  UpDownDlMax->setEnabled(limit);
  SpeedButton->setVisible(CheckBoxPodz->isChecked());
}

void TFormPodzBelek::placeButtons() {
  const bool wide = SpeedButton->isChecked();
  GroupBox1->setVisible(wide);
  setClientSize(wide ? 400 : 200, 196);
}

void TFormPodzBelek::CheckBoxPodzClick() {
  // Keeps the two modes opposite. setChecked emits no clicked, so the pair of handlers cannot call
  // each other in a loop.
  CheckBoxWez->setChecked(!CheckBoxPodz->isChecked());
  enableEdits();
}

void TFormPodzBelek::CheckBoxWezClick() {
  // The extended options do not apply to the node mode, so the pane is folded on entering it;
  // leaving the mode does not unfold it.
  if (CheckBoxWez->isChecked()) {
    SpeedButton->setChecked(false);
    placeButtons();
  }
  CheckBoxPodz->setChecked(!CheckBoxWez->isChecked());
  enableEdits();
}

// Equal parts and a length limit exclude each other, yet both may be off: that is the case in
// which the user sets the first and last part.
void TFormPodzBelek::CheckBoxRownoClick() {
  if (CheckBoxRowno->isChecked()) CheckBoxDl->setChecked(false);
  enableEdits();
}

void TFormPodzBelek::CheckBoxDlClick() {
  if (CheckBoxDl->isChecked()) CheckBoxRowno->setChecked(false);
  enableEdits();
}

void TFormPodzBelek::SpeedButtonClick() { placeButtons(); }

// Checks just the mode in use. A refused value is replaced by one that passes, and the dialog
// stays open with divisionSettings untouched, so the user can press OK again.
void TFormPodzBelek::ButtonOKClick() {
  TJobHeaderRec& h = s_.store.header;
  const bool node = CheckBoxWez->isChecked(), divide = CheckBoxPodz->isChecked();
  if (node && valueOf(EditWez) == 0) {
    showWarning(ui_, "Nie może być zerowa odległość");
    EditWez->setText("1 m");
    return;
  }
  if (divide && valueOf(EditDlMin) == 0) {
    showWarning(ui_, "Nie może być zerowa długość");
    // Without this a zero minimum in the header would refill the edit with zero, and OK would be
    // refused again.
    if (h.minBarLength == 0) h.minBarLength = 0.01f;
    EditDlMin->setText(metres(h.minBarLength, 2));
    return;
  }
  if (divide && EditPodz->text().toInt() < 2) {
    showWarning(ui_, "Minimalny podział to dwa");
    EditPodz->setText("2");
    return;
  }
  DivisionSettings& d = s_.data.divisionSettings;
  d.NodeAtDistance = node;
  d.EqualParts = CheckBoxRowno->isChecked();
  d.LengthLimit = CheckBoxDl->isChecked();
  d.ExtendedDivision = SpeedButton->isChecked();
  d.NodeDistance = valueOf(EditWez);
  d.FirstPart = valueOf(EditOdcP);
  d.LastPart = valueOf(EditOdcO);
  d.MaxPartLength = valueOf(EditDlMax);
  s_.data.NewBarDivisions = EditPodz->text().toInt();
  // 0 stands for the length along the bar, 1 to 3 for the X, Y and Z directions.
  d.MeasureAxis = RadioButtonX->isChecked() ? 1 : RadioButtonY->isChecked() ? 2 : RadioButtonZ->isChecked() ? 3 : 0;
  closeWith(ModalResult::OK);
}

bool EditDivisionSettings(TFormDane& w, Settings& settings, UserInterface& ui) {
  TFormPodzBelek form(w.state, ui, &settings, &w);
  form.setHelpHandler([&w] { w.showPrompterTopic(PrompterMode::OnRequest, kDivisionTopic); });
  w.showPrompterTopic(PrompterMode::Automatic, kDivisionTopic);
  // By the time OK is returned, ButtonOKClick has written the settings into the state, so the
  // caller reads them there.
  return form.showModalAt(w.dialogPlace) == ModalResult::OK;
}

// The stored functions keep references to state, settings, ui and undo, so these must live as long
// as the services can be called. The window getter is copied, so it may be a temporary.
void registerBarEditServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                             UserInterface& ui, const UndoState& undo) {
  // Each routine runs with the window as it is when it runs.
  auto division = [&state, window, &settings, &ui, &undo](const std::function<void(BarDivisionCommand&)>& routine) {
    // No window means the request is dropped silently; the same holds for the other two wrappers.
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    // The command lives for this one call. What must carry over from StartBarDivision to
    // DivideBars therefore has to be kept outside it, as in the state.
    BarDivisionCommand command(state, ops, w->pickWindow(), ui, undo, [w, &settings, &ui] {
      return EditDivisionSettings(*w, settings, ui);
    });
    routine(command);
  };
  auto crossing = [&state, window, &settings, &ui, &undo](const std::function<void(BarCrossingExtensionCommands&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    BarCrossingExtensionCommands commands(state, ops, w->pickWindow(), ui, undo);
    routine(commands);
  };
  auto shear = [&state, window, &settings, &ui, &undo](const std::function<void(BarShearTurnCommands&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    // A callback for the command, which supplies the bars to turn. The form gets its own redraw to
    // repaint the model, and its result is dropped, so the command does not learn here whether OK
    // was pressed.
    BarShearTurnCommands commands(state, ops, ui, undo, [&state, w, &settings](const std::vector<std::int32_t>& bars) {
      TFormObrocUkl form(state, bars, &settings, [w] { w->RedrawModel(); }, w);
      form.setHelpHandler([w] { w->showPrompterTopic(PrompterMode::OnRequest, "Przekrój/Obrót układu"); });
      w->showPrompterTopic(PrompterMode::Automatic, "Przekroje/Obróć układ");
      (void)form.showModalAt(w->dialogPlace);
    });
    routine(commands);
  };
  GeometryServices& g = state.geometryServices;
  // These slots copy their wrapper, so the locals division, crossing and shear may end with this
  // function.
  g.StartBarDivision = [division] { division([](BarDivisionCommand& c) { c.StartBarDivision(); }); };
  g.DivideBars = [division](bool picked) { division([picked](BarDivisionCommand& c) { c.DivideBars(picked); }); };
  g.DivideNextBars = [division] { division([](BarDivisionCommand& c) { c.DivideNextBars(); }); };
  g.StartJoinCrossingBars = [crossing] { crossing([](BarCrossingExtensionCommands& c) { c.StartJoinCrossingBars(); }); };
  g.JoinCrossingBars = [crossing] { crossing([](BarCrossingExtensionCommands& c) { c.JoinCrossingBars(); }); };
  g.StartBarExtension = [crossing] { crossing([](BarCrossingExtensionCommands& c) { c.StartBarExtension(); }); };
  g.ExtendBar = [crossing] { crossing([](BarCrossingExtensionCommands& c) { c.ExtendBar(); }); };
  g.ExtendNextBars = [crossing] { crossing([](BarCrossingExtensionCommands& c) { c.ExtendNextBars(); }); };
  g.StartShearPick = [shear](int set) { shear([set](BarShearTurnCommands& c) { c.StartShearPick(set); }); };
  g.SetBarShear = [shear](bool set) { shear([set](BarShearTurnCommands& c) { c.SetBarShear(set); }); };
  g.StartBarSystemRotation = [shear] { shear([](BarShearTurnCommands& c) { c.StartBarSystemRotation(); }); };
  g.RotateBarSystemsOfPicked = [shear] { shear([](BarShearTurnCommands& c) { c.RotateBarSystemsOfPicked(); }); };
  // The shear bars are a layer the redraw draws while "Pokaż" is checked.
  g.DrawCantileverBars = [window] {
    if (TFormDane* w = window()) w->RedrawModel();
  };
}

}  // namespace tarvo
