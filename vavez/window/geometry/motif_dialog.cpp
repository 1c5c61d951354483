/*
 * Builds the dialog that sets how a motif is copied (shift, turn, mirror or spiral) and fills the
 * duplication slots that use it. The radio buttons decide through modeClicked which edits are
 * enabled, and read gathers the edits into a MotifChoice. That choice is stored only by "OK" and
 * by the spiral button, so it stays empty after "Anuluj". A slot builds a DuplicationCommand for
 * its one call and gives it a callback that opens the dialog when the command asks for it.
 */
#include "vavez/window/geometry/motif_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/edit_controls.h"
#include "platform/widgets/form_controls.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

namespace {

// Wider than the tests for the spiral button (which leaves out SpaceTruss) and for the scaling
// group (which leaves out Solid), so it cannot stand in for either of them.
bool spatial(ModelKind k) { return k == ModelKind::SpaceTruss || k == ModelKind::SpaceFrame || k == ModelKind::Solid; }

// The texts passed here carry a unit after the number, such as "0 m", "30 st" or "1x".
double valueOf(const QLineEdit* e) { return editValue(e); }

}  // namespace

// Apart from what `kept` gives, each opening starts from the fixed values below: the mirror
// chosen, zero shifts, 30 degrees, one repeat and scales of 1.
TFormMotyw::TFormMotyw(ModelKind kind, const DuplicationSettings& kept, const Offer& offer, const Settings* settings,
                       QWidget* owner)
    : TarvoDialog(owner), kind_(kind), repeatPick_(kept.RepeatPick) {
  setObjectName("FormMotyw");
  setWindowTitle(utf8("Powielanie elementów"));
  if (settings) {
    applyDialogColour(*settings);
    format_.decimalPoint = readSettingBool(*settings, setup_key::kClose, "Kropka", false);
  }
  // The handlers below keep their own copies of this lambda, as the local is gone by the time a
  // key is pressed. It reads format_ through `this` at each call.
  auto real = [this](double v) { return FormatReal(RealMode::Variable, 4, v, 4, format_); };

  RadioButtonLiniowy = named(new QRadioButton(utf8("Liniowo co"), this), "RadioButtonLiniowy", {8, 8, 120, 20});
  RadioButtonLiniowy->setToolTip(utf8("Liniowy przyrost współrzędnych"));
  // Addresses of the members, so that one loop can both create the three rows and store them in
  // their named fields. Rows lie 28 apart: the edits sit at y 32, 60 and 88.
  NumericEdit** shifts[] = {&EditdX, &EditdY, &EditdZ};
  UpDown** shiftUpDowns[] = {&UpDowndX, &UpDowndY, &UpDowndZ};
  QLabel** shiftLabels[] = {&LabeldX, &LabeldY, &LabeldZ};
  const char* editNames[] = {"EditdX", "EditdY", "EditdZ"};
  const char* upDownNames[] = {"UpDowndX", "UpDowndY", "UpDowndZ"};
  const char* labelNames[] = {"LabeldX", "LabeldY", "LabeldZ"};
  const char* captions[] = {"d X", "d Y", "d Z"};
  for (int i = 0; i < 3; ++i) {
    *shiftLabels[i] = namedLabel(this, labelNames[i], captions[i], {24, 34 + 28 * i, 30, 20});
    *shifts[i] = namedNumericEdit(this, editNames[i], {56, 32 + 28 * i, 80, 22}, "0 m");
    *shiftUpDowns[i] = upDownBesideEdit(this, upDownNames[i], **shifts[i]);
    // The handlers capture this plain pointer by value; the arrays above do not outlive the
    // constructor.
    NumericEdit* e = *shifts[i];
    e->setKeyPressHandler([this, e, real](char& key) {
      filterNumericKeyWithBeep(kSignedRealKeys, key);
      if (key != kEnterKey) return;
      key = '\0';
      e->setText(utf8(real(valueOf(e)) + " m"));
      // ButtonOK is created further down, which is fine because the handler reads the member only
      // when Enter is pressed.
      ButtonOK->setFocus();
    });
    (*shiftUpDowns[i])->setClickHandler([e, real](UpDownButton b) {
      // Steps by 1 m with no lower bound: Down from 0 gives -1, a shift the opposite way.
      e->setText(utf8(real(valueOf(e) + (b == UpDownButton::Up ? 1 : -1)) + " m"));
    });
  }

  RadioButtonObrot = named(new QRadioButton(utf8("Obrotowo co"), this), "RadioButtonObrot", {8, 120, 110, 20});
  RadioButtonObrot->setToolTip(utf8("Kątowy przyrost współrzędnych"));
  EditKat = namedNumericEdit(this, "EditKat", {120, 118, 64, 22}, "30 st", "Przyrost kąta obrotu");
  UpDownKat = upDownBesideEdit(this, "UpDownKat", *EditKat);
  EditKat->setKeyPressHandler([this, real](char& key) {
    filterNumericKeyWithBeep(kSignedRealKeys, key);
    if (key != kEnterKey) return;
    key = '\0';
    // Enter rewrites the text with the degree sign, while the opening text has "st"; valueOf
    // therefore meets both spellings. Unlike the shifts, the focus is not moved to "OK".
    EditKat->setText(utf8(real(valueOf(EditKat)) + "°"));
  });
  UpDownKat->setClickHandler([this, real](UpDownButton b) {
    // Steps by 10 degrees, so 30 with Up gives 40. Nothing wraps at a full turn: 360 goes on to
    // 370.
    EditKat->setText(utf8(real(valueOf(EditKat) + (b == UpDownButton::Up ? 10 : -10)) + "°"));
  });

  RadioButtonLustro = named(new QRadioButton(utf8("Lustrzane odbicie"), this), "RadioButtonLustro", {8, 148, 150, 20});
  RadioButtonLustro->setToolTip(utf8("Dodanie lustrzanego odbicia"));
  RadioButtonLustro->setChecked(true);
  CheckBoxProsto = named(new QCheckBox(utf8("Lustro prostopadłe"), this), "CheckBoxProsto", {24, 170, 150, 20});
  CheckBoxProsto->setVisible(spatial(kind));
  RadioButtonSpirala = named(new QRadioButton(utf8("Spiralnie wokół wybranej dowolnej osi"), this), "RadioButtonSpirala",
                             {8, 194, 280, 20});
  // Without the spiral bars the spiral's point pick would lead nowhere.
  RadioButtonSpirala->setEnabled(offer.spiral && (kind == ModelKind::SpaceFrame || kind == ModelKind::Solid));

  CheckBoxWieleRazy = named(new QCheckBox(utf8("Z wielokrotnym wyborem elementów"), this), "CheckBoxWieleRazy",
                            {8, 220, 280, 20});
  CheckBoxWieleRazy->setChecked(kept.RepeatPick);

  GroupBoxRazy = named(new QGroupBox(utf8(" Ile razy "), this), "GroupBoxRazy", {196, 4, 106, 52});
  EditRazy = namedNumericEdit(GroupBoxRazy, "EditRazy", {8, 20, 60, 22}, "1x", "Liczba powtórzeń wybranego motywu");
  UpDownRazy = upDownBesideEdit(GroupBoxRazy, "UpDownRazy", *EditRazy);
  EditRazy->setKeyPressHandler([this](char& key) {
    filterNumericKeyWithBeep(kUnsignedRealKeys, key);
    if (key != kEnterKey) return;
    key = '\0';
    // The count is made whole by rounding, so a typed 2.6 turns into "3x".
    EditRazy->setText(utf8(FormatReal(RealMode::Variable, 4, std::round(valueOf(EditRazy)), 0, format_) + "x"));
  });
  UpDownRazy->setClickHandler([this](UpDownButton b) {
    // The arrows stop at 1: Down from 1 gives max(1, 0) = 1. A typed fraction is rounded before
    // the step, so 2.4 with Up gives 3.
    const double n = std::max(1.0, std::round(valueOf(EditRazy)) + (b == UpDownButton::Up ? 1 : -1));
    EditRazy->setText(QString::number(static_cast<int>(n)) + "x");
  });

  GroupBoxPowtorz = named(new QGroupBox(utf8(" Powtórzyć też "), this), "GroupBoxPowtorz", {196, 60, 106, 70});
  CheckBoxPodp = named(new QCheckBox(utf8("Podpory"), GroupBoxPowtorz), "CheckBoxPodp", {6, 20, 98, 20});
  CheckBoxObc = named(new QCheckBox(utf8("Obciążenie"), GroupBoxPowtorz), "CheckBoxObc", {6, 44, 98, 20});
  CheckBoxPodp->setChecked(kept.CopySupports);
  CheckBoxObc->setChecked(kept.CopyLoads);
  // Disabling does not clear the tick, so read() still passes the kept value on when the job has
  // no supports or no schemes.
  CheckBoxPodp->setEnabled(offer.supports);
  CheckBoxObc->setEnabled(offer.schemes);
  GroupBoxPowtorz->setEnabled(offer.supports || offer.schemes);

  // A reminder that Z is the vertical of space models: the axis of a turn
  // and the plane of a mirror come from the picked points alone, so no copy
  // reads the box.
  CheckBoxOsZ = named(new QCheckBox(utf8("oś Z"), this), "CheckBoxOsZ", {200, 136, 60, 20});
  LabelOsZ = namedLabel(this, "LabelOsZ", "Pionowa", {260, 136, 60, 20});
  CheckBoxOsZ->setChecked(true);
  CheckBoxOsZ->setVisible(spatial(kind));
  LabelOsZ->setVisible(spatial(kind));

  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {310, 8, 26, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonAnuluj = named(new QToolButton(this), "SpeedButtonAnuluj", {310, 180, 78, 26});
  SpeedButtonAnuluj->setText("Anuluj");
  ButtonOK = namedButton(this, "ButtonOK", "OK", {310, 212, 78, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych i wykonanie dalszych działań"));

  GroupBoxSkala = named(new QGroupBox(utf8(" Skalowanie "), this), "GroupBoxSkala", {8, 248, 380, 112});
  LabelBiegun = namedLabel(GroupBoxSkala, "LabelBiegun", "Biegun", {8, 18, 60, 18});
  LabelSkala = namedLabel(GroupBoxSkala, "LabelSkala", "Skala", {200, 18, 60, 18});
  NumericEdit** poles[] = {&EditX0, &EditY0, &EditZ0};
  UpDown** poleUpDowns[] = {&UpDownX0, &UpDownY0, &UpDownZ0};
  QLabel** poleLabels[] = {&LabelX0, &LabelY0, &LabelZ0};
  NumericEdit** scales[] = {&EditsX, &EditsY, &EditsZ};
  UpDown** scaleUpDowns[] = {&UpDownsX, &UpDownsY, &UpDownsZ};
  QLabel** scaleLabels[] = {&LabelsX, &LabelsY, &LabelsZ};
  const char* poleNames[] = {"EditX0", "EditY0", "EditZ0"};
  const char* poleUpNames[] = {"UpDownX0", "UpDownY0", "UpDownZ0"};
  const char* poleLabelNames[] = {"LabelX0", "LabelY0", "LabelZ0"};
  const char* poleCaptions[] = {"X0", "Y0", "Z0"};
  const char* scaleNames[] = {"EditsX", "EditsY", "EditsZ"};
  const char* scaleUpNames[] = {"UpDownsX", "UpDownsY", "UpDownsZ"};
  const char* scaleLabelNames[] = {"LabelsX", "LabelsY", "LabelsZ"};
  const char* scaleCaptions[] = {"sX", "sY", "sZ"};
  for (int i = 0; i < 3; ++i) {
    *poleLabels[i] = namedLabel(GroupBoxSkala, poleLabelNames[i], poleCaptions[i], {8 + 60 * i, 38, 50, 18});
    *poles[i] = namedNumericEdit(GroupBoxSkala, poleNames[i], {8 + 60 * i, 58, 44, 22}, "0,0 m", "Współrzędna bieguna");
    *poleUpDowns[i] = upDownBesideEdit(GroupBoxSkala, poleUpNames[i], **poles[i]);
    NumericEdit* p = *poles[i];
    p->setKeyPressHandler([p, real](char& key) {
      filterNumericKeyWithBeep(kSignedRealKeys, key);
      if (key != kEnterKey) return;
      key = '\0';
      p->setText(utf8(real(valueOf(p)) + " m"));
    });
    (*poleUpDowns[i])->setClickHandler([p, real](UpDownButton b) {
      double v = valueOf(p) + (b == UpDownButton::Up ? 1 : -1);
      // A leftover within a millionth of zero, of either sign, becomes an exact 0 before it is
      // turned into text.
      if (std::abs(v) < 1e-6) v = 0;
      p->setText(utf8(real(v) + " m"));
    });
    *scaleLabels[i] = namedLabel(GroupBoxSkala, scaleLabelNames[i], scaleCaptions[i], {200 + 58 * i, 38, 50, 18});
    *scales[i] = namedNumericEdit(GroupBoxSkala, scaleNames[i], {200 + 58 * i, 58, 40, 22}, "1,0");
    *scaleUpDowns[i] = upDownBesideEdit(GroupBoxSkala, scaleUpNames[i], **scales[i]);
    NumericEdit* s = *scales[i];
    // Enter in a scale leaves the text as typed and moves to "OK", whereas Enter in a pole
    // coordinate rewrites the text with its unit and stays there.
    s->setKeyPressHandler([this](char& key) {
      filterNumericKeyWithBeep(kUnsignedRealKeys, key);
      if (key != kEnterKey) return;
      key = '\0';
      ButtonOK->setFocus();
    });
    (*scaleUpDowns[i])->setClickHandler([s, real](UpDownButton b) {
      // Steps by a tenth: 1,0 with Up gives 1.1.
      double v = valueOf(s) + (b == UpDownButton::Up ? 0.1 : -0.1);
      if (std::abs(v) < 1e-6) v = 0;
      s->setText(utf8(real(v)));
    });
  }
  CheckBoxXYZ = named(new QCheckBox(utf8("Skala jednakowa dla każdego kierunku"), GroupBoxSkala), "CheckBoxXYZ",
                      {8, 86, 300, 20});

  // Plane kinds have no d Y (XZ) or no d Z (XY).
  auto hideShift = [&](int i) {
    // Only hides the row. Its edit keeps "0 m", so read() gives a zero shift along the axis that
    // the plane model does not have.
    for (QWidget* w : std::initializer_list<QWidget*>{*shiftLabels[i], *shifts[i], *shiftUpDowns[i]}) w->hide();
  };
  if (kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame) hideShift(1);
  if (kind == ModelKind::Grillage || kind == ModelKind::Axisymmetric || kind == ModelKind::Disc || kind == ModelKind::Plate)
    hideShift(2);

  connect(RadioButtonLiniowy, &QRadioButton::clicked, this, [this] { RadioButtonLiniowyClick(); });
  connect(RadioButtonObrot, &QRadioButton::clicked, this, [this] { RadioButtonObrotClick(); });
  connect(RadioButtonLustro, &QRadioButton::clicked, this, [this] { RadioButtonLustroClick(); });
  connect(RadioButtonSpirala, &QRadioButton::clicked, this, [this] { RadioButtonSpiralaClick(); });
  connect(CheckBoxXYZ, &QCheckBox::clicked, this, [this] { CheckBoxXYZClick(); });
  // `prompter` is set by the caller after construction, so it is tested at the click and not here.
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] {
    if (prompter) prompter(PrompterMode::OnRequest);
  });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  // setChecked does not emit clicked, so the mode chosen above has to be applied once by hand.
  // This must come last, as it reaches edits and groups made throughout the constructor.
  modeClicked();
}

// Shows the topic only when both `prompter` and `prompterChecked` are already set, so the caller
// must fill them before calling this.
void TFormMotyw::FormActivate() {
  if (prompterChecked && prompter) prompter(PrompterMode::Automatic);
}

// Brings the enabled states in line with the chosen mode. The shift, turn and mirror handlers end
// here; the spiral handler does not, since it closes the dialog.
void TFormMotyw::modeClicked() {
  const bool linear = RadioButtonLiniowy->isChecked();
  const bool turn = RadioButtonObrot->isChecked();
  const bool mirror = RadioButtonLustro->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EditdX, EditdY, EditdZ, UpDowndX, UpDowndY, UpDowndZ}) w->setEnabled(linear);
  EditKat->setEnabled(turn);
  UpDownKat->setEnabled(turn);
  CheckBoxProsto->setEnabled(mirror);
  // The repeat count is off for the mirror, yet its text stays and read() still reports it.
  EditRazy->setEnabled(!mirror);
  UpDownRazy->setEnabled(!mirror);
  CheckBoxWieleRazy->setEnabled(linear);
  // Goes back to the value given at opening on each change of mode, so a tick made in the linear
  // mode is not carried along.
  CheckBoxWieleRazy->setChecked(repeatPick_);
  showScaling();
}

// The scaling group shows for the shifts of space trusses and frames, and
// the dialog's height follows it.
void TFormMotyw::showScaling() {
  const bool shown =
      RadioButtonLiniowy->isChecked() && (kind_ == ModelKind::SpaceTruss || kind_ == ModelKind::SpaceFrame);
  GroupBoxSkala->setVisible(shown);
  // The scaling group starts at y 248 and is 112 high: 368 leaves 8 below it, and 248 ends the
  // window just above it.
  setClientSize(396, shown ? 368 : 248);
}

// Checks the button itself, so the method also works when it is called directly and not through a
// click. The other mode handlers do the same.
void TFormMotyw::RadioButtonLiniowyClick() {
  RadioButtonLiniowy->setChecked(true);
  modeClicked();
}

void TFormMotyw::RadioButtonObrotClick() {
  RadioButtonObrot->setChecked(true);
  modeClicked();
}

void TFormMotyw::RadioButtonLustroClick() {
  RadioButtonLustro->setChecked(true);
  modeClicked();
}

// The choice is read before closing and takes the other values as they stand in the edits. The
// mode is passed as Spiral outright, with no look at the buttons.
void TFormMotyw::RadioButtonSpiralaClick() {
  RadioButtonSpirala->setChecked(true);
  choice_ = read(DuplicationMode::Spiral);
  closeWith(ModalResult::OK);
}

// With one scale for all directions only sX stays open for typing. Y and Z take its text at the
// moment of the tick; a later change of sX is not shown in them, and read() settles the values.
void TFormMotyw::CheckBoxXYZClick() {
  const bool same = CheckBoxXYZ->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EditsY, EditsZ, UpDownsY, UpDownsZ, LabelsX, LabelsY, LabelsZ, LabelSkala})
    w->setEnabled(!same);
  if (same) {
    EditsY->setText(EditsX->text());
    EditsZ->setText(EditsX->text());
  }
}

// Takes every edit whatever the mode, hidden and disabled ones included, so whoever uses the
// result must go by `mode` to know which values count.
MotifChoice TFormMotyw::read(DuplicationMode mode) const {
  MotifChoice c;
  c.mode = mode;
  DuplicationSettings& v = c.values;
  v.CopySupports = CheckBoxPodp->isChecked();
  v.CopyLoads = CheckBoxObc->isChecked();
  v.PerpendicularMirror = CheckBoxProsto->isChecked();
  v.RepeatPick = CheckBoxWieleRazy->isChecked();
  v.CopyStep = {valueOf(EditdX), valueOf(EditdY), valueOf(EditdZ)};
  v.CopyAngle = valueOf(EditKat);
  // Rounds to the nearest whole number, so "3x" gives 3 and a typed 2.5 gives 3 too.
  v.CopyCount = static_cast<std::int32_t>(std::lround(valueOf(EditRazy)));
  v.ScalePole = {valueOf(EditX0), valueOf(EditY0), valueOf(EditZ0)};
  v.CopyScale = {valueOf(EditsX), valueOf(EditsY), valueOf(EditsZ)};
  // Overrides what the Y and Z edits show: if the box was ticked at 1,0 and sX then changed to 2,
  // they still read 1,0 but the scale is 2, 2, 2.
  if (CheckBoxXYZ->isChecked()) v.CopyScale.y = v.CopyScale.z = v.CopyScale.x;
  return c;
}

// Mirror needs no test of its own: it is what remains when none of the other three buttons is
// checked.
void TFormMotyw::ButtonOKClick() {
  DuplicationMode mode = DuplicationMode::Mirror;
  if (RadioButtonLiniowy->isChecked()) mode = DuplicationMode::Linear;
  else if (RadioButtonObrot->isChecked()) mode = DuplicationMode::Rotation;
  else if (RadioButtonSpirala->isChecked()) mode = DuplicationMode::Spiral;
  choice_ = read(mode);
  closeWith(ModalResult::OK);
}

// The slots keep references to state, settings, ui and undo, which must outlive them; the window
// is looked up at each call.
void registerDuplicationServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                                 UserInterface& ui, const UndoState& undo) {
  auto run = [&state, window, &settings, &ui, &undo](const std::function<void(DuplicationCommand&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    // Called by the command when it needs the dialog. An empty result tells it that the user did
    // not confirm.
    MotifDialog dialog = [&state, w, &settings](const DuplicationSettings& kept) -> std::optional<MotifChoice> {
      const TJobHeaderRec& h = state.store.header;
      // Judged when the dialog opens, not at registration, so it follows the job as it is now and
      // does not depend on whether the curve slots were registered before or after these.
      const TFormMotyw::Offer offer{h.supportCount > 0, h.schemeCount > 0,
                                    static_cast<bool>(state.geometryServices.AddSpiralBars)};
      TFormMotyw form(h.kind(), kept, offer, &settings, w);
      form.prompter = [w](PrompterMode mode) { w->showPrompterTopic(mode, "Elementy/Motyw"); };
      if (QAction* a = w->menuItem(MenuItem::PokazSuflera)) form.prompterChecked = a->isChecked();
      // Must follow the two assignments above; with `prompter` or `prompterChecked` unset it would
      // do nothing.
      form.FormActivate();
      (void)form.showModalAt(w->dialogPlace);
      // The modal result can be dropped because choice() alone tells the outcome: it is set just
      // before the form closes with "OK" and is empty otherwise.
      return form.choice();
    };
    DuplicationCommand command(state, ops, w->pickWindow(), ui, undo, std::move(dialog));
    routine(command);
  };
  GeometryServices& g = state.geometryServices;
  g.StartDuplicateElements = [run] { run([](DuplicationCommand& c) { c.StartDuplicateElements(); }); };
  g.DuplicateElements = [run] { run([](DuplicationCommand& c) { c.DuplicateElements(); }); };
  // The pick is over at this point, so the slot makes the copies. The wait cursor is a local and
  // lasts until the command has returned.
  g.FinishElementPick = [run] {
    WaitCursor wait;
    run([](DuplicationCommand& c) { c.CreateMotifCopies(); });
  };
}

}  // namespace tarvo
