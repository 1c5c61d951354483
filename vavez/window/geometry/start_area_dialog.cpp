/*
 * Runs the dialog that fixes where a new model starts and hands the result back as one
 * StartFrameChoice. The edits hold the values as text with a metre suffix; the key and up-down
 * handlers parse and rewrite them, and choice() parses them once more after the dialog has closed.
 * The view plane takes another path: a click on a plane button goes straight into the shared job
 * header and redraws the window behind. runStartArea supplies the hooks that tie the dialog to the
 * main window, shows it modally and then reads the choice, so the form must outlive its modal
 * loop.
 */
#include "vavez/window/geometry/start_area_dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/picture/view_math.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/edit_controls.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/start_area.h"
#include "vavez/window/main_window.h"

namespace tarvo {

namespace {

// The wide width leaves 8 pixels after the plane box, which ends at 266 + 78 = 344. The narrow one
// stops before that box begins.
constexpr int kWideWidth = 352, kNarrowWidth = 262;

double valueOf(const NumericEdit* e) { return editValue(e); }

NumericEdit* edit(QWidget* parent, const char* name, const QRect& geometry, const char* text, std::string_view hint) {
  return namedNumericEdit(parent, name, geometry, utf8(text), hint);
}

}  // namespace

TFormStartRamy::TFormStartRamy(EditorState& state, const Settings* settings, StartAreaHooks hooks, QWidget* owner)
    : TarvoDialog(owner), s_(state), settings_(settings), hooks_(std::move(hooks)) {
  setObjectName("FormStartRamy");
  setWindowTitle(utf8("Obszar początkowy"));
  if (settings) {
    applyDialogColour(*settings);
    // metres() uses this format for the texts it writes later. Without settings it keeps its
    // defaults.
    format_.decimalPoint = readSettingBool(*settings, setup_key::kClose, "Kropka", false);
  }
  const TJobHeaderRec& h = s_.store.header;
  setClientSize(kWideWidth, 214);

  LabelX = namedLabel(this, "LabelX", "", {8, 6, 110, 18});
  EditX = edit(this, "EditX", {8, 24, 90, 22}, "10 m", "Wymiar poziomy obszaru");
  UpDownX = upDownBesideEdit(this, "UpDownX", *EditX);
  LabelY = namedLabel(this, "LabelY", "", {8, 52, 110, 18});
  EditY = edit(this, "EditY", {8, 70, 90, 22}, "10 m", "Wymiar pionowy obszaru");
  UpDownY = upDownBesideEdit(this, "UpDownY", *EditY);
  LabelZ = namedLabel(this, "LabelZ", "", {8, 98, 110, 18});
  EditZ = edit(this, "EditZ", {8, 116, 90, 22}, "0 m", "Współrzędna prostopadła");
  UpDownZ = upDownBesideEdit(this, "UpDownZ", *EditZ);
  CheckBoxSiatka = named(new QCheckBox(utf8("Siatka punktów"), this), "CheckBoxSiatka", {130, 4, 126, 20});
  CheckBoxSiatka->setToolTip(utf8("Siatka punktów podkładowych (magnetycznych)"));
  LabeldX = namedLabel(this, "LabeldX", "", {130, 28, 110, 18});
  EditdX = edit(this, "EditdX", {130, 46, 90, 22}, "1 m", "Poziomy wymiar oczka punktów podkładu");
  UpDowndX = upDownBesideEdit(this, "UpDowndX", *EditdX);
  LabeldY = namedLabel(this, "LabeldY", "", {130, 74, 110, 18});
  EditdY = edit(this, "EditdY", {130, 92, 90, 22}, "1 m", "Pionowy wymiar oczka punktów podkładu");
  UpDowndY = upDownBesideEdit(this, "UpDowndY", *EditdY);

  GroupBoxPole = named(new QGroupBox(utf8(" Pole "), this), "GroupBoxPole", {266, 4, 78, 100});
  RadioButtonXY = named(new QRadioButton("XY", GroupBoxPole), "RadioButtonXY", {10, 20, 60, 20});
  RadioButtonXZ = named(new QRadioButton("XZ", GroupBoxPole), "RadioButtonXZ", {10, 44, 60, 20});
  RadioButtonYZ = named(new QRadioButton("YZ", GroupBoxPole), "RadioButtonYZ", {10, 68, 60, 20});
  auto* plane = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButtonXY, RadioButtonXZ, RadioButtonYZ}) plane->addButton(r);

  SpeedButtonPliki = namedSpeedButton(this, "SpeedButtonPliki", "Czytaj z plików", {8, 150, 120, 24},
                                 "Czytanie opisu modelu z plików dyskowych");
  SpeedButtonCAD = namedSpeedButton(this, "SpeedButtonCAD", "PodkładCAD", {134, 150, 96, 24});
  SpeedButtonHelp = namedSpeedButton(this, "SpeedButtonHelp", "?", {8, 182, 26, 24});
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {180, 182, 76, 24});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {264, 182, 80, 24});
  ButtonOK->setToolTip(utf8("Rozpoczęcie zadawania modelu"));

  // A plane model has one plane and no level to choose.
  const ModelKind kind = h.kind();
  // These three kinds lose the plane box and have the level fields disabled, but the radio buttons
  // still exist and carry a checked state, which SpeedButtonCADClick reads.
  const bool planeModel = kind == ModelKind::PlaneTruss || kind == ModelKind::PlaneFrame || kind == ModelKind::Grillage;
  GroupBoxPole->setVisible(!planeModel);
  EditZ->setEnabled(!planeModel);
  UpDownZ->setEnabled(!planeModel);
  if (planeModel) {
    setClientSize(kNarrowWidth, 214);
    // With the plane box hidden, both buttons move left so that "OK" ends at 256, inside the
    // narrow width of 262.
    SpeedButtonAnuluj->setGeometry(96, 182, 76, 24);
    ButtonOK->setGeometry(176, 182, 80, 24);
  }
  CheckBoxSiatka->setChecked(s_.data.GridSnap);
  // The step fields follow the grid check box from the start; CheckBoxSiatkaClick keeps them so on
  // later clicks.
  for (QWidget* w : std::initializer_list<QWidget*>{EditdX, EditdY, UpDowndX, UpDowndY}) w->setEnabled(s_.data.GridSnap);
  // The projection numbers are 1 for YZ, 2 for XZ and 3 for XY. A stored value outside 1 to 3,
  // such as 0, shows as XY.
  const int projection = h.viewProjection >= 1 && h.viewProjection <= 3 ? h.viewProjection : 3;
  (projection == 1 ? RadioButtonYZ : projection == 2 ? RadioButtonXZ : RadioButtonXY)->setChecked(true);
  relabel(projection);

  // A zero or negative minimum in the header would disable the zero tests below, so 1e-6 stands in
  // for it. The handlers copy the value when the dialog is built.
  const double minimum = h.minimumNumber > 0 ? h.minimumNumber : 1e-6;
  // Sizes: Enter makes a zero size 10 m; the up-down steps 1 m and makes a
  // value below the minimum number 0.
  for (NumericEdit* e : {EditX, EditY}) {
    e->setKeyPressHandler([this, e](char& key) {
      filterNumericKeyWithBeep(kUnsignedRealKeys, key);
      if (key != kEnterKey) return;
      key = '\0';
      // The size is rewritten even when it is valid, so that a bare "12" gets its unit and the
      // usual number form.
      const double v = valueOf(e);
      e->setText(v == 0 ? QString("10 m") : metres(v));
      ButtonOK->setFocus();
    });
  }
  UpDownX->setClickHandler([this, minimum](UpDownButton b) {
    // With a size of 0.5 m, Down gives -0.5, which is below the minimum and shows as 0; Up gives
    // 1.5 m. Zero is left standing here and is replaced by 10 m on Enter.
    const double v = valueOf(EditX) + (b == UpDownButton::Up ? 1 : -1);
    EditX->setText(metres(v < minimum ? 0 : v));
  });
  UpDownY->setClickHandler([this, minimum](UpDownButton b) {
    const double v = valueOf(EditY) + (b == UpDownButton::Up ? 1 : -1);
    EditY->setText(metres(v < minimum ? 0 : v));
  });
  // The level accepts a sign, and zero is an ordinary level, so Enter only reformats the text and
  // puts no default in its place.
  EditZ->setKeyPressHandler([this](char& key) {
    filterNumericKeyWithBeep(kSignedRealKeys, key);
    if (key != kEnterKey) return;
    key = '\0';
    EditZ->setText(metres(valueOf(EditZ)));
    ButtonOK->setFocus();
  });
  UpDownZ->setClickHandler([this, minimum](UpDownButton b) {
    // The absolute value lets the level go below zero: from 0, Down gives -1 m. Only a remainder
    // close to zero, smaller than the minimum, is shown as 0.
    const double v = valueOf(EditZ) + (b == UpDownButton::Up ? 1 : -1);
    EditZ->setText(metres(std::abs(v) < minimum ? 0 : v));
  });
  // Grid steps: a zero step, or one stepped below 1 mm, is a tenth of its size.
  const std::pair<NumericEdit*, NumericEdit*> steps[] = {{EditdX, EditX}, {EditdY, EditY}};
  // Reuses the pairs above, so that an up-down and the Enter key of the same step fall back on the
  // same size field.
  const std::pair<UpDown*, std::pair<NumericEdit*, NumericEdit*>> stepUpDowns[] = {{UpDowndX, steps[0]}, {UpDowndY, steps[1]}};
  for (auto [step, size] : steps) {
    step->setKeyPressHandler([this, step, size](char& key) {
      filterNumericKeyWithBeep(kUnsignedRealKeys, key);
      if (key != kEnterKey) return;
      key = '\0';
      const double v = valueOf(step);
      // The size is read when Enter is pressed, so the default follows later edits: a zero step
      // with a size of 25 m becomes 2.5 m.
      step->setText(v == 0 ? metres(valueOf(size) / 10, 1) : metres(v));
      ButtonOK->setFocus();
    });
  }
  for (auto [upDown, pair] : stepUpDowns) {
    upDown->setClickHandler([this, step = pair.first, size = pair.second](UpDownButton b) {
      // From 0.1 m, Down lands at about 0, below the 0.001 limit, and the step jumps to a tenth of
      // the size, which is 1 m for a size of 10 m.
      const double v = valueOf(step) + (b == UpDownButton::Up ? 0.1 : -0.1);
      step->setText(v < 0.001 ? metres(valueOf(size) / 10, 1) : metres(v));
    });
  }

  // These slots hang on clicked, which Qt emits for a user's click but not for setChecked, so the
  // initial states set above neither overwrite the step texts nor touch the header.
  connect(CheckBoxSiatka, &QCheckBox::clicked, this, [this] { CheckBoxSiatkaClick(); });
  connect(RadioButtonXY, &QRadioButton::clicked, this, [this] { RadioButtonClick(3); });
  connect(RadioButtonXZ, &QRadioButton::clicked, this, [this] { RadioButtonClick(2); });
  connect(RadioButtonYZ, &QRadioButton::clicked, this, [this] { RadioButtonClick(1); });
  connect(SpeedButtonPliki, &QToolButton::clicked, this, [this] { SpeedButtonPlikiClick(); });
  connect(SpeedButtonCAD, &QToolButton::clicked, this, [this] { SpeedButtonCADClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
}

// Negative decimals, the default, select the variable form with up to 4 as its argument; zero or
// more select a fixed number of decimals, so metres(2.5, 1) keeps exactly one.
QString TFormStartRamy::metres(double value, int decimals) const {
  const RealMode mode = decimals < 0 ? RealMode::Variable : RealMode::Fixed;
  return utf8(FormatReal(mode, 4, value, decimals < 0 ? 4 : decimals, format_) + " m");
}

// Changes captions only. The numbers in the edits stay as they are when the plane changes, and so
// does the header.
void TFormStartRamy::relabel(int projection) {
  const StartAreaCaptions c = startAreaCaptionsOf(projection);
  LabelX->setText(utf8(c.width));
  LabelY->setText(utf8(c.height));
  LabelZ->setText(utf8(c.level));
  LabeldX->setText(utf8(c.stepX));
  LabeldY->setText(utf8(c.stepY));
}

void TFormStartRamy::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  // Once the dialog runs: a tip opened while it is still being shown would
  // start its own modal loop before the dialog's.
  QTimer::singleShot(0, this, [this] {
    // A second show must not repeat the tip, and a dialog closed before the timer fired gets none.
    // The flag is set before FormActivate, so a show event handled while the tip is open cannot
    // start another.
    if (activated_ || !isVisible()) return;
    activated_ = true;
    FormActivate();
  });
}

void TFormStartRamy::FormActivate() {
  const auto topic = startAreaTopicOf(s_.store.header.kind());
  if (!topic || !hooks_.prompter) return;
  // When the model already has bars, the topic comes up in automatic mode and only if the prompter
  // is switched on in the menu; the stored flag of the tip is not consulted.
  if (s_.store.header.barCount > 0) {
    if (hooks_.prompterChecked) hooks_.prompter(PrompterMode::Automatic, topic->topic);
    return;
  }
  // Without settings the flag stays false and the tip is shown.
  bool shown = false;
  if (settings_) (void)settings_->RegReadBool(setup_key::kZure, topic->shownFlag, shown);
  if (!shown) hooks_.prompter(PrompterMode::Tip, topic->topic);
}

// The model kind's tip comes up by itself when a new model starts; "?"
// explains the dialog's own fields.
void TFormStartRamy::SpeedButtonHelpClick() {
  if (!hooks_.prompter) return;
  hooks_.prompter(PrompterMode::OnRequest, s_.store.header.barCount > 0 ? "Dodaj elementy" : "Obszar początkowy");
}

// Ticking the box overwrites both steps with a tenth of the current sizes, so steps typed earlier
// are lost. Unticking only disables the fields: their texts remain, and choice() still reads them
// next to grid = false.
void TFormStartRamy::CheckBoxSiatkaClick() {
  const bool on = CheckBoxSiatka->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EditdX, EditdY, UpDowndX, UpDowndY}) w->setEnabled(on);
  if (!on) return;
  EditdX->setText(metres(valueOf(EditX) / 10, 1));
  EditdY->setText(metres(valueOf(EditY) / 10, 1));
}

// Writes the header before calling the hook, because the redraw works from the new direction.
// choice() does not report the plane, so callers find it in the header.
void TFormStartRamy::RadioButtonClick(int projection) {
  relabel(projection);
  SetViewDirection(s_.store.header, ViewDirectionKind::Projection, projection);
  if (hooks_.viewChanged) hooks_.viewChanged();
}

void TFormStartRamy::SpeedButtonPlikiClick() {
  if (hooks_.prompterChecked && hooks_.prompter) hooks_.prompter(PrompterMode::Tip, "Rama/Czytana z plików");
  // The dialog closes as accepted, so this flag is what tells the caller to read files instead of
  // using the area.
  readFromFiles_ = true;
  closeWith(ModalResult::OK);
}

void TFormStartRamy::SpeedButtonCADClick() {
  const auto file = hooks_.chooseUnderlayFile ? hooks_.chooseUnderlayFile() : std::nullopt;
  // A cancelled file dialog, a missing hook or a failed import all skip the block, and the dialog
  // then closes with the sizes already in the edits.
  if (file && hooks_.importUnderlay && hooks_.importUnderlay(*file)) {
    TJobHeaderRec& h = s_.store.header;
    // Same numbering as the view projection: 3 for XY, 2 for XZ, 1 for YZ. It is stored before the
    // underlay dialog opens.
    h.underlayPlane = RadioButtonXY->isChecked() ? 3 : RadioButtonXZ->isChecked() ? 2 : 1;
    // Out of the way of the underlay dialog; it closes straight after.
    hide();
    // With no underlay dialog to ask, the imported drawing counts as accepted. If that dialog is
    // refused, the edits keep their values.
    if (!hooks_.underlayDialog || hooks_.underlayDialog()) {
      const CadExtents& e = s_.view.cadExtents;
      // The extents and the level are read after the underlay dialog, through references into the
      // shared state, so changes made there count. A drawing from x = 2 to x = 14.5 gives a width
      // of 12.5 m.
      EditX->setText(metres(e.xmax - e.xmin, 4));
      EditY->setText(metres(e.ymax - e.ymin, 4));
      EditZ->setText(metres(h.underlayZ, 4));
      SpeedButtonCAD->setEnabled(false);
    }
  }
  // With a drawing or without one, the area is taken as it stands.
  closeWith(ModalResult::OK);
}

StartFrameChoice TFormStartRamy::choice() const {
  StartFrameChoice c;
  // Every result other than OK counts as cancelled. The other fields are filled all the same, so a
  // caller must test this one first.
  c.cancelled = modalResult() != ModalResult::OK;
  c.readFromTextFiles = readFromFiles_;
  c.width = valueOf(EditX);
  c.height = valueOf(EditY);
  c.level = valueOf(EditZ);
  c.gridStepX = valueOf(EditdX);
  c.gridStepY = valueOf(EditdY);
  c.grid = CheckBoxSiatka->isChecked();
  // Runs last, when all fields are filled in; what it leaves in c is what the caller gets.
  settleStartArea(c);
  return c;
}

StartFrameChoice runStartArea(TFormDane& w, Settings& settings) {
  EditorState& s = w.state;
  StartAreaHooks hooks;
  // The hooks capture the window and its state by reference. That holds because the form lives and
  // dies inside this function.
  hooks.viewChanged = [&w] { w.RedrawModel(); };
  hooks.prompter = [&w](PrompterMode mode, std::string_view topic) { w.showPrompterTopic(mode, topic); };
  // Read once, as the dialog opens; if the menu has no such item, the prompter counts as switched
  // off.
  if (QAction* a = w.menuItem(MenuItem::PokazSuflera)) hooks.prompterChecked = a->isChecked();
  hooks.chooseUnderlayFile = [&w, &s]() -> std::optional<std::filesystem::path> {
    QFileDialog dialog(&w, utf8("Podkład CAD"), QString::fromStdString(s.store.job.folderOrCurrent().string()),
                       utf8("Podkład DXF (*.dxf)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
  };
  hooks.importUnderlay = [&s](const std::filesystem::path& file) {
    // A service that is not set counts as a failed import, so the edits are not filled from
    // extents that no drawing provided.
    return s.generalServices.ImportDxfUnderlay && s.generalServices.ImportDxfUnderlay(file);
  };
  hooks.underlayDialog = [&s] {
    // Here an unset service counts as "OK", the opposite of the import above: the drawing is
    // already in, and only the step of adjusting it is left out.
    return !s.geometryServices.TFormCAD || s.geometryServices.TFormCAD(s.store.job.path("CAD"));
  };
  TFormStartRamy form(s, &settings, std::move(hooks), &w);
  (void)form.showModalAt(w.dialogPlace);
  // The modal result can be dropped above because choice() carries it as cancelled. The widgets
  // must still exist here, since the values are parsed from them.
  return form.choice();
}

}  // namespace tarvo
