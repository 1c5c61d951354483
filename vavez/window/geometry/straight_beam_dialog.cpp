/*
 * Runs the dialog for a new straight beam and turns its confirmed input into a stored model. The
 * chosen template decides which length group applies, and with it which rows are visible and how
 * the lengths depend on each other. The edits are the working state: each handler parses them, has
 * the new lengths calculated and writes the result back through showLengths. "OK" parses the texts
 * once more into input_, and CreateStraightBeamModel then generates the beam, stores it, switches
 * on the matching display options and saves an undo step, in that order.
 */
#include "vavez/window/geometry/straight_beam_dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "platform/widgets/form_controls.h"
#include "vavez/core/model_writers.h"
#include "vavez/window/geometry/straight_beam_pictures.h"
#include "vavez/window/main_window.h"

namespace tarvo {

namespace {

constexpr int kPictureWidth = 76, kPictureHeight = 40;
// Lower bound that CreateStraightBeamModel puts on the hinge symbol, so that the hinges of a new
// beam are large enough to see.
constexpr int kMinHingeIcon = 4;  // pixels


NumericEdit* edit(QWidget* parent, const char* name, const char* text, const QRect& geometry) {
  auto* e = named(new NumericEdit(parent), name, geometry);
  e->setText(utf8(text));
  return e;
}

// Formats with a default NumberFormat, so the number settings have no influence on the texts of
// this dialog.
QString metres(double value) {
  return utf8(FormatReal(RealMode::Variable, 0, value, kVariableDecimals, NumberFormat{}) + " m");
}

double lengthOf(const NumericEdit* e) { return editValue(e); }

}  // namespace

TFormStartBelki::TFormStartBelki(UserInterface& ui, QWidget* owner) : TarvoDialog(owner), ui_(ui) {
  setObjectName("FormStartBelki");
  setWindowTitle("Belka prosta");
  setClientSize(440, 280);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (int i = 0; i < kBeamTemplateCount; ++i) {
    // The loop index serves as template value, array index and grid position at once, so the
    // templates must be numbered from 0 without gaps.
    const auto shape = static_cast<BeamTemplate>(i);
    const BeamTemplateInfo& info = beamTemplateInfo(shape);
    auto* button = named(new QToolButton(this), std::string(info.buttonName).c_str(),
                         {10 + (i % 5) * 85, 10 + (i / 5) * 56, 82, 52});
    button->setCheckable(true);
    button->setToolTip(utf8(info.hint));
    button->setIconSize({kPictureWidth, kPictureHeight});
    button->setIcon(QIcon(QPixmap::fromImage(beamTemplatePicture(shape, {kPictureWidth, kPictureHeight}))));
    // This button also carries a caption under its picture, so the icon gives up 16 of its 40
    // pixels of height to fit in the same 52.
    if (shape == BeamTemplate::D) {
      button->setText("Deklarowana");
      button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      button->setIconSize({kPictureWidth, kPictureHeight - 16});
    }
    group->addButton(button);
    connect(button, &QToolButton::clicked, this, [this, shape] { templateClick(shape); });
    templateButtons[static_cast<std::size_t>(i)] = button;
  }
  // setChecked emits no clicked signal, so templateClick does not run here and the texts given to
  // the edits below stand as the first values.
  templateButtons[0]->setChecked(true);

  // The label's object name is put together from the row's name, and showRows finds the labels of
  // a, b and c by it. Changing a name here without changing it there would make findChild return
  // null.
  auto row = [this](const char* caption, const char* name, int y, const char* hint) {
    auto* l = named(new QLabel(utf8(caption), this), (std::string("Label") + name).c_str(), {10, y + 2, 110, 20});
    l->setToolTip(utf8(hint));
  };
  row("Długość belki L", "L", 126, "Całkowita długość belki");
  row("Odległość a", "A", 154, "Odległość między odorami lub długość wysięgnika");
  row("Odległość b", "B", 182, "Odległość między odorami lub długość wysięgnika");
  row("Odległość c", "C", 210, "Odległość między odorami lub długość wysięgnika");
  EditL = edit(this, "EditL", "10 m", {124, 126, 80, 22});
  EditL->setToolTip(utf8("Całkowita długość belki"));
  EditA = edit(this, "EditA", "10 m", {124, 154, 80, 22});
  EditB = edit(this, "EditB", "0 m", {124, 182, 80, 22});
  EditC = edit(this, "EditC", "0 m", {124, 210, 80, 22});
  UpDownL = named(new UpDown(this), "UpDownL", {204, 126, 16, 22});
  UpDownA = named(new UpDown(this), "UpDownA", {204, 154, 16, 22});
  UpDownB = named(new UpDown(this), "UpDownB", {204, 182, 16, 22});
  UpDownC = named(new UpDown(this), "UpDownC", {204, 210, 16, 22});
  // Kept as a member because showRows changes its caption; the labels for b and c are only shown
  // or hidden and are looked up by name.
  LabelPa = named(new QLabel(utf8("Podział odc. L"), this), "LabelPa", {236, 128, 110, 20});
  named(new QLabel(utf8("Podział odc. b"), this), "LabelPb", {236, 156, 110, 20});
  named(new QLabel(utf8("Podział odc. c"), this), "LabelPc", {236, 184, 110, 20});
  EditPa = edit(this, "EditPa", "10", {350, 126, 60, 22});
  EditPb = edit(this, "EditPb", "10", {350, 154, 60, 22});
  EditPc = edit(this, "EditPc", "10", {350, 182, 60, 22});
  UpDownPa = named(new UpDown(this), "UpDownPa", {410, 126, 16, 22});
  UpDownPb = named(new UpDown(this), "UpDownPb", {410, 154, 16, 22});
  UpDownPc = named(new UpDown(this), "UpDownPc", {410, 182, 16, 22});

  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {10, 246, 26, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip("Porada");
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {260, 246, 80, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamknięcie okna bez dalszych działań"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {350, 246, 80, 26});
  ButtonOK->setToolTip(utf8("Utworzenie modelu"));
  ButtonOK->setDefault(true);
  // Closes with Abort rather than Cancel; the caller only distinguishes OK from everything else.
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

  EditL->setKeyPressHandler([this](char& k) { EditLKeyPress(k); });
  // The three segments share a handler that need not know which one was edited, since it
  // recalculates from all lengths. The division handlers take their edit along because they
  // correct that one text.
  for (NumericEdit* e : {EditA, EditB, EditC}) e->setKeyPressHandler([this](char& k) { EditAKeyPress(k); });
  for (NumericEdit* e : {EditPa, EditPb, EditPc}) e->setKeyPressHandler([this, e](char& k) { EditPKeyPress(e, k); });
  UpDownL->setClickHandler([this](UpDownButton b) { UpDownLClick(b); });
  UpDownA->setClickHandler([this](UpDownButton b) { UpDownSegmentClick(EditA, b); });
  UpDownB->setClickHandler([this](UpDownButton b) { UpDownSegmentClick(EditB, b); });
  UpDownC->setClickHandler([this](UpDownButton b) { UpDownSegmentClick(EditC, b); });
  UpDownPa->setClickHandler([this](UpDownButton b) { UpDownPClick(EditPa, b); });
  UpDownPb->setClickHandler([this](UpDownButton b) { UpDownPClick(EditPb, b); });
  UpDownPc->setClickHandler([this](UpDownButton b) { UpDownPClick(EditPc, b); });
  // Must come after all widgets exist, because it uses every row and looks some labels up by name.
  showRows();
}

// The order is positional and must match the members of BeamTexts. All seven are strings, so a
// swapped pair would still compile.
BeamTexts TFormStartBelki::texts() const {
  auto s = [](const NumericEdit* e) { return e->text().toStdString(); };
  return {s(EditL), s(EditA), s(EditB), s(EditC), s(EditPa), s(EditPb), s(EditPc)};
}

BeamLengths TFormStartBelki::lengths() const {
  return {lengthOf(EditL), lengthOf(EditA), lengthOf(EditB), lengthOf(EditC)};
}

// EditA is left alone, and rows outside the current group keep their old texts. In the L group
// only the total length is rewritten.
void TFormStartBelki::showLengths(const BeamLengths& l) {
  EditL->setText(metres(l.L));
  if (group() == BeamLengthGroup::L) return;
  EditB->setText(metres(l.b));
  if (group() == BeamLengthGroup::ABC) EditC->setText(metres(l.c));
}

void TFormStartBelki::showRows() {
  // The ABC group satisfies both conditions, so its rows for a and b appear along with those for
  // c. The first division row is visible in every group and only changes its caption.
  const bool ab = group() != BeamLengthGroup::L, abc = group() == BeamLengthGroup::ABC;
  for (const char* name : {"LabelA", "LabelB"}) findChild<QLabel*>(name)->setVisible(ab);
  for (QWidget* w : std::initializer_list<QWidget*>{EditA, EditB, UpDownA, UpDownB, EditPb, UpDownPb,
                                                    findChild<QLabel*>("LabelPb")})
    w->setVisible(ab);
  for (QWidget* w : std::initializer_list<QWidget*>{EditC, UpDownC, EditPc, UpDownPc, findChild<QLabel*>("LabelC"),
                                                    findChild<QLabel*>("LabelPc")})
    w->setVisible(abc);
  LabelPa->setText(utf8(ab ? "Podział odc. a" : "Podział odc. L"));
}

void TFormStartBelki::templateClick(BeamTemplate shape) {
  // Set before showRows, because group() is derived from shape_.
  shape_ = shape;
  templateButtons[static_cast<std::size_t>(shape)]->setChecked(true);
  using T = BeamTemplate;
  auto set = [](std::initializer_list<std::pair<NumericEdit*, const char*>> texts) {
    for (auto [e, text] : texts) e->setText(utf8(text));
  };
  // The presets agree with themselves: 7 m + 3 m and 3 m + 4 m + 3 m both give L = 10 m, and 7 and
  // 3 divisions make parts of 1 m. The first case does not touch EditL, so a length already typed
  // survives a change between those templates.
  switch (shape) {
    case T::B1: case T::W1: case T::W4: case T::D:
      set({{EditA, "10 m"}, {EditPa, "10"}});
      break;
    case T::B2: case T::W2:
      set({{EditL, "10 m"}, {EditA, "7 m"}, {EditB, "3 m"}, {EditPa, "7"}, {EditPb, "3"}});
      break;
    case T::B3: case T::B5: case T::W3:
      set({{EditL, "10 m"}, {EditA, "3 m"}, {EditB, "4 m"}, {EditC, "3 m"}, {EditPa, "3"}, {EditPb, "4"}, {EditPc, "3"}});
      break;
    case T::B4:
      set({{EditL, "10 m"}, {EditA, "5 m"}, {EditB, "5 m"}, {EditPa, "5"}, {EditPb, "5"}});
      break;
  }
  showRows();
}

void TFormStartBelki::EditLKeyPress(char& key) {
  if (!FilterNumericKey(kUnsignedRealKeys, key)) return;
  if (key != kEnterKey) return;
  // Here the total length leads and the segments are fitted to it; EditAKeyPress works the other
  // way round and starts from the segments.
  showLengths(lengthsAfterEnterInL(group(), lengths()));
  ButtonOK->setFocus();
}

void TFormStartBelki::EditAKeyPress(char& key) {
  if (!FilterNumericKey(kUnsignedRealKeys, key)) return;
  if (key != kEnterKey) return;
  showLengths(lengthsAfterEnterInSegment(group(), lengths()));
  ButtonOK->setFocus();
}

void TFormStartBelki::EditPKeyPress(NumericEdit* e, char& key) {
  if (!FilterNumericKey(kUnsignedIntegerKeys, key)) return;
  if (key != kEnterKey) return;
  // A segment needs at least one part, so a division of 0 becomes 1.
  if (e->text() == "0") e->setText("1");
  ButtonOK->setFocus();
}

void TFormStartBelki::UpDownLClick(UpDownButton button) {
  // The step is handed to the calculation together with the old lengths, so L and its segments
  // change in one go.
  showLengths(lengthsAfterUpDownL(group(), lengths(), button == UpDownButton::Up ? 1 : -1));
}

void TFormStartBelki::UpDownSegmentClick(NumericEdit* e, UpDownButton button) {
  // The edit must be written first, because lengths() on the next line reads it back. A segment
  // does not step below 1 m: from 1.5 m, Down would give 0.5 and shows 1 m.
  e->setText(metres(std::max(1.0, lengthOf(e) + (button == UpDownButton::Up ? 1 : -1))));
  showLengths(lengthsAfterEnterInSegment(group(), lengths()));
}

void TFormStartBelki::UpDownPClick(NumericEdit* e, UpDownButton button) {
  // The edit's value comes as a double and is rounded to a whole number before the step. From 10,
  // Up gives 11; from 1, Down stays at 1.
  const long value = std::lround(editValue(e)) + (button == UpDownButton::Up ? 1 : -1);
  e->setText(QString::number(std::max(1L, value)));
}

void TFormStartBelki::ButtonOKClick() {
  auto read = readBeamTexts(shape_, texts());
  // A refused input leaves the dialog open with its texts unchanged, so the user can correct them.
  if (!read) {
    showWarning(ui_, read.message());
    return;
  }
  // Segments typed past L without Enter would fold the last bars back
  // over the others: L takes their sum, as Enter in EditL would make it.
  const BeamLengths l = read->lengths;
  // In the L group there are no segments to add, and a sum of 0 never exceeds the length read.
  const double sum = group() == BeamLengthGroup::AB ? l.a + l.b : group() == BeamLengthGroup::ABC ? l.a + l.b + l.c : 0;
  if (sum > l.L) {
    // With L = 10, a = 7 and b = 5 the sum is 12, so the stored input gets L = 12. The edits are
    // rewritten too, because the caller builds the model's title from their texts. A sum below L
    // passes unchanged.
    showLengths(lengthsAfterEnterInL(group(), l));
    read->lengths.L = sum;
  }
  // Must be filled before the dialog closes, since the caller reads it as soon as the modal loop
  // returns.
  input_ = *read;
  closeWith(ModalResult::OK);
}

void TFormStartBelki::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  // The tip opens over the dialog once its own modal loop runs, so that a
  // dialog closed in the meantime shows none.
  QTimer::singleShot(0, this, [this] {
    if (isVisible() && onActivate) onActivate();
  });
}

bool CreateStraightBeamModel(TFormDane& window, Settings& settings, UserInterface& ui, UndoState& undo) {
  EditorState& state = window.state;
  if (QAction* item = window.menuItem(MenuItem::ZapiszJako)) item->setVisible(false);
  TFormStartBelki dialog(ui, &window);
  dialog.applyDialogColour(settings);
  auto tip = [&window, &settings] {
    bool off = false;
    // The tip is held back only when the flag could be read and is set; if the read fails, the tip
    // is shown.
    if (!settings.RegReadBool(setup_key::kZure, "Belka", off) || !off)
      window.showPrompterTopic(PrompterMode::Tip, "Belka prosta");
  };
  dialog.onActivate = tip;
  dialog.setHelpHandler(tip);
  if (dialog.showModalAt(window.dialogPlace) != ModalResult::OK) {
    state.StartCancelled = true;
    return false;
  }
  // The dialog is closed but still exists, so its input, template and texts can be read here and
  // just below.
  const StraightBeamModel model = generateStraightBeam(dialog.input());
  // A failed store is reported and then marked like a cancelled start, so the caller handles both
  // the same way. The display options and the undo step are not reached.
  if (Status s = storeStraightBeam(window.store, model, straightBeamTitle(dialog.shape(), dialog.texts())); !s) {
    showError(ui, s.message());
    state.StartCancelled = true;
    return false;
  }
  // Support icons are switched on only when the beam has supports, with the display flag and the
  // menu check set together.
  if (model.supportCount) {
    state.display.PokazIkonyPodpor = true;
    if (QAction* item = window.menuItem(MenuItem::PokazIkonyPodpor)) item->setChecked(true);
  }
  if (!model.hingeTypes.empty()) {
    for (MenuItem name : {MenuItem::PrzegubyPokaz, MenuItem::PokazPrzeguby})
      if (QAction* item = window.menuItem(name)) item->setChecked(true);
    // Raises a small symbol size but never lowers a larger one: 2 becomes 4, while 7 stays 7.
    state.symbols.IkonaPrg = std::max(state.symbols.IkonaPrg, kMinHingeIcon);
  }
  // Comes after the model is stored, so the step records the new beam. A service set in the state
  // takes precedence over the direct call.
  const Status step = state.generalServices.SaveUndoStep ? state.generalServices.SaveUndoStep()
                                                         : SaveUndoStep(undo, window.store, ui);
  // A failed undo step is only reported: the beam is already stored, and the function still
  // returns true.
  if (!step) showError(ui, step.message());
  if (QAction* item = window.menuItem(MenuItem::Fundamenty)) item->setVisible(false);
  return true;
}

}  // namespace tarvo
