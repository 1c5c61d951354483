/*
 * Lets the user enter the dimensions of a basic shape and turns them into a figure of the section.
 * The base dialog keeps a table of edit rows, each with its step, suffix and the rules to run on
 * leaving the edit or pressing Enter; the shape dialogs fill that table and tie related edits
 * together through those rules. The text of the edits is the working state, parsed again whenever
 * a value is needed. The chooser at the end opens one shape dialog at a time and, after OK, copies
 * the values into the shared dimensions, fills the caller's figure and closes itself.
 */
#include "deded/window/figure_dialogs.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <numbers>

#include "common/ui/numeric_keys.h"
#include "deded/engine/number_text.h"
#include "deded/window/radio_group.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::deded {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Rounded sqrt(3)/2. Base to height multiplies by it and height to base divides by it, so both
// directions must use this one constant to agree: 100 gives 86.6, and 86.6 gives 100 again.
constexpr double kEquilateral = 0.866;  // the height of an equilateral triangle per unit base
// The tangent grows without bound towards 90 degrees; at 85 a base of 100 already gives a height
// of about 572. A larger angle is replaced by kFallbackAngle, not cut back to 85.
constexpr double kLargestIsoscelesAngle = 85;
constexpr double kFallbackAngle = 60;
constexpr double kStartAreaHeight = 100;
constexpr double kStartGridStep = 5;
constexpr const char* kMillimetres = " mm";
constexpr const char* kDegrees = "°";

void setCaptionColour(QToolButton* button, const QColor& colour) {
  QPalette p = button->palette();
  p.setColor(QPalette::ButtonText, colour);
  button->setPalette(p);
}

}  // namespace

ShapeDialog::ShapeDialog(const Settings& settings, const char* caption, QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle(QString::fromUtf8(caption));
  setClientSize(260, 190);
  applySectionDialogColour(*this, settings);
  SpeedButtonAnuluj = blueLink(this, "SpeedButtonAnuluj", "Anuluj", {176, 12, 76, 24});
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  ButtonOK = namedButton(this, "ButtonOK", "OK", {176, 150, 76, 28});
  // Enter inside an edit moves the focus to the next control. In a Qt dialog an auto-default
  // button would take the same key as a press and close the dialog too early.
  ButtonOK->setAutoDefault(false);
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

double ShapeDialog::valueOf(const NumericEdit* edit) const { return ParseReal(edit->text().toStdString()); }

// Writes the number together with its unit, and valueOf parses that same text back. A value set
// here therefore returns with the decimals that were written, not with the full precision of the
// double.
void ShapeDialog::setValue(NumericEdit* edit, double value, const char* suffix) const {
  edit->setText(QString::fromStdString(FormatValue(kAutomaticDecimals, suffix, value)));
}

// Builds one row: the label at `top`, the edit 16 pixels lower and the arrows at its right side.
// The rules end up moved into edits_, so the handlers capture the edit pointer and look the row up
// when they run; a reference to the parameter would dangle.
NumericEdit* ShapeDialog::addEdit(const char* name, const char* label, int top, ShapeEdit rules) {
  rules.label = named(new QLabel(QString::fromUtf8(label), this), (std::string("Label") + name).c_str(),
                      {10, top, 150, 16});
  rules.edit = named(new NumericEdit(this), name, {10, top + 16, 100, 24});
  rules.upDown = named(new UpDown(this), (std::string("UpDown") + name).c_str(), {110, top + 16, 17, 24});
  NumericEdit* edit = rules.edit;
  edit->installEventFilter(this);
  edit->setKeyPressHandler([this, edit](char& key) {
    filterNumericKeyWithBeep(kSectionRealKeys, key);
    if (key != kEnterKey) return;
    // Zeroing the key marks Enter as handled. The text is repaired before the enter rule runs,
    // because that rule usually moves the focus, which fires the leave rule, and the leave rule
    // computes other fields from this text.
    key = 0;
    const QString text = edit->text().trimmed();
    if (text.isEmpty() || text == "0") edit->setText("1");
    if (ShapeEdit* r = rulesOf(edit); r && r->enter) r->enter();
  });
  rules.upDown->setClickHandler([this, edit](UpDownButton b) { step(edit, b == UpDownButton::Up); });
  edits_.push_back(std::move(rules));
  return edit;
}

// Finds the row by the address of its edit; null for any other object, which eventFilter relies
// on. The pointer leads into edits_, so don't keep it across a call of addEdit.
ShapeEdit* ShapeDialog::rulesOf(const QObject* edit) {
  for (ShapeEdit& e : edits_)
    if (e.edit == edit) return &e;
  return nullptr;
}

void ShapeDialog::step(NumericEdit* edit, bool up) {
  ShapeEdit* r = rulesOf(edit);
  if (!r) return;
  // Steps start from the nearest whole number: with a step of 5, 12.4 goes up to 17. The minimum
  // comes in when the result reaches zero or less: 5 stepped down gives 0 and is set to the
  // minimum, while 7 gives 2 and stays.
  double value = std::round(valueOf(edit)) + (up ? r->step : -r->step);
  if (value <= 0) value = r->minimum;
  setValue(edit, value, r->suffix);
  // The arrows need not take the focus from the edit, so the leave rule is run here to bring the
  // dependent fields along.
  if (r->leave) r->leave();
}

// Runs the leave rule when a registered edit loses the focus. The event is not consumed: the edit
// still has to get it for its own handling.
bool ShapeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut)
    if (ShapeEdit* r = rulesOf(watched); r && r->leave) r->leave();
  return TarvoDialog::eventFilter(watched, event);
}

TFormLamana::TFormLamana(const Settings& settings, const ShapeDimensions& start, QWidget* owner)
    : ShapeDialog(settings, "Wielokąt", owner),
      areaHeight_(start.DrawingAreaHeight),
      gridStep_(start.DrawingGridStep) {
  // The Enter rule names the check box and the second edit before they are created. That works
  // because the lambda captures `this` and reads the members when the key is pressed.
  EditObszar = addEdit("EditObszar", "Wysokość obszaru", 10,
                       {.step = 100, .minimum = 100, .leave = [this] { editChanged(); }, .enter = [this] {
                          (CheckBoxSiatka->isChecked() ? static_cast<QWidget*>(EditSiatka) : ButtonOK)->setFocus();
                        }});
  EditSiatka = addEdit("EditSiatka", "Oczko siatki", 60,
                       {.step = 5, .minimum = 5, .leave = [this] { editChanged(); },
                        .enter = [this] { ButtonOK->setFocus(); }});
  CheckBoxSiatka = named(new QCheckBox("Siatka", this), "CheckBoxSiatka", {10, 112, 100, 20});
  CheckBoxSiatka->setChecked(start.DrawingGrid);
  connect(CheckBoxSiatka, &QCheckBox::clicked, this, [this] { CheckBoxSiatkaClick(); });
  setValue(EditObszar, areaHeight_, kMillimetres);
  setValue(EditSiatka, gridStep_, kMillimetres);
  // QLineEdit sends textEdited for the user's typing but not for setText, so editChanged can
  // rewrite the grid edit without calling itself again.
  connect(EditObszar, &QLineEdit::textEdited, this, [this] { editChanged(); });
  connect(EditSiatka, &QLineEdit::textEdited, this, [this] { editChanged(); });
  // Brings the enabled state of the grid row in line with the start value, since setChecked does
  // not send clicked.
  CheckBoxSiatkaClick();
}

void TFormLamana::CheckBoxSiatkaClick() {
  const bool grid = CheckBoxSiatka->isChecked();
  EditSiatka->setEnabled(grid);
  rulesOf(EditSiatka)->label->setEnabled(grid);
}

void TFormLamana::editChanged() {
  // The grid and the scale divide by both: an empty or zero text stands for
  // the start value.
  const double area = valueOf(EditObszar), step = valueOf(EditSiatka);
  areaHeight_ = area > 0 ? area : kStartAreaHeight;
  gridStep_ = step > 0 ? step : kStartGridStep;
  // A grid step may equal the area height but not exceed it. A height of 4 with a step of 5 gives
  // a step of 4 / 20 = 0.2, shown in the edit as well; 20 steps per height is also the ratio of
  // the start values, 100 and 5.
  if (areaHeight_ < gridStep_) {
    gridStep_ = areaHeight_ / 20;
    setValue(EditSiatka, gridStep_, kMillimetres);
  }
}

TFormSzesc::TFormSzesc(const Settings& settings, const ShapeDimensions& start, QWidget* owner)
    : ShapeDialog(settings, "Sześciokąt", owner) {
  EditBok = addEdit("EditBok", "Długość boku", 10, {.enter = [this] { ButtonOK->setFocus(); }});
  setValue(EditBok, start.HexagonSide, kMillimetres);
}

// Enter in the width goes on to the height, and Enter in the height accepts the dialog at once,
// without a stop at the OK button.
TFormProstokat::TFormProstokat(const Settings& settings, const ShapeDimensions& start, QWidget* owner)
    : ShapeDialog(settings, "Prostokąt", owner) {
  EditSzer = addEdit("EditSzer", "Szerokość", 10, {.enter = [this] { EditWys->setFocus(); }});
  EditWys = addEdit("EditWys", "Wysokość", 60, {.enter = [this] { closeWith(ModalResult::OK); }});
  setValue(EditSzer, start.RectangleWidth, kMillimetres);
  setValue(EditWys, start.RectangleHeight, kMillimetres);
}

// The kind decides which edits depend on each other: 0 ties height and base by a fixed ratio and
// locks the angle, 1 ties base, height and base angle together, and any other kind leaves the
// three independent. The leave rules read the radio group, so it must exist before an edit can
// lose the focus.
TFormTrojkat::TFormTrojkat(const Settings& settings, const ShapeDimensions& start, QWidget* owner)
    : ShapeDialog(settings, "Trójkąt", owner) {
  EditPodstawa = addEdit("EditPodstawa", "Długość podstawy", 10,
                         {.leave = [this] { EditPodstawaExit(); }, .enter = [this] { EditWysokosc->setFocus(); }});
  EditWysokosc = addEdit("EditWysokosc", "Wysokość", 55, {.leave = [this] { EditWysokoscExit(); }, .enter = [this] {
                                                            (EditKat->isEnabled() ? static_cast<QWidget*>(EditKat)
                                                                                  : ButtonOK)
                                                                ->setFocus();
                                                          }});
  EditKat = addEdit("EditKat", "Kąt przy postawie", 100,
                    {.suffix = kDegrees, .leave = [this] { EditKatExit(); }, .enter = [this] { ButtonOK->setFocus(); }});
  setClientSize(260, 240);
  RadioGroupTrojkat = named(new RadioGroup(this), "RadioGroupTrojkat", {140, 50, 112, 90});
  RadioGroupTrojkat->setTitle(" Rodzaj ");
  RadioGroupTrojkat->setItems({QString::fromUtf8("Równoboczny"), QString::fromUtf8("Równoramienny"), "Dowolny"});
  // Opening shows the last values and runs none of the rules.
  RadioGroupTrojkat->setItemIndex(start.TriangleKind);
  RadioGroupTrojkat->setClickHandler([this] { RadioGroupTrojkatClick(); });
  ButtonOK->move(176, 200);
  setValue(EditPodstawa, start.TriangleBase, kMillimetres);
  setValue(EditWysokosc, start.TriangleHeight, kMillimetres);
  setValue(EditKat, start.TriangleAngle, kDegrees);
  enableAngle(start.TriangleKind != 0);
}

// Switches the whole angle row. rulesOf is used without a null check, so EditKat must have been
// added before the first call.
void TFormTrojkat::enableAngle(bool enabled) {
  ShapeEdit* r = rulesOf(EditKat);
  r->edit->setEnabled(enabled);
  r->label->setEnabled(enabled);
  r->upDown->setEnabled(enabled);
}

void TFormTrojkat::RadioGroupTrojkatClick() {
  switch (RadioGroupTrojkat->itemIndex()) {
    case 0:
      setValue(EditWysokosc, kEquilateral * valueOf(EditPodstawa), kMillimetres);
      setValue(EditKat, kFallbackAngle, kDegrees);
      enableAngle(false);
      break;
    case 1:
      // The group already reports index 1 here, so the check in EditKatExit lets the call through.
      // Base and angle are kept and the height follows; coming from the equilateral kind, base 100
      // and 60 degrees keep the height at 86.6.
      EditKatExit();
      enableAngle(true);
      break;
    default: enableAngle(true); break;
  }
}

// A new base moves the height of an equilateral triangle. In an isosceles one the height stays and
// the angle follows: half the base and the height form a right triangle, so base 100 and height 50
// give atan(2 * 50 / 100) = 45 degrees.
void TFormTrojkat::EditPodstawaExit() {
  const int kind = RadioGroupTrojkat->itemIndex();
  if (kind == 0) setValue(EditWysokosc, kEquilateral * valueOf(EditPodstawa), kMillimetres);
  if (kind == 1)
    setValue(EditKat, std::atan(2 * valueOf(EditWysokosc) / valueOf(EditPodstawa)) / kDegree, kDegrees);
}

// Mirror of EditPodstawaExit: the height now drives the base of an equilateral triangle, while an
// isosceles one keeps its base and gets a new angle.
void TFormTrojkat::EditWysokoscExit() {
  const int kind = RadioGroupTrojkat->itemIndex();
  if (kind == 0) setValue(EditPodstawa, valueOf(EditWysokosc) / kEquilateral, kMillimetres);
  if (kind == 1)
    setValue(EditKat, std::atan(2 * valueOf(EditWysokosc) / valueOf(EditPodstawa)) / kDegree, kDegrees);
}

// Works for the isosceles kind alone and turns the angle into a height: base 100 and 45 degrees
// give 50 * tan 45 = 50. An angle of 86 first becomes 60, and the edit shows it, so text and
// height agree.
void TFormTrojkat::EditKatExit() {
  if (RadioGroupTrojkat->itemIndex() != 1) return;
  double angle = valueOf(EditKat);
  if (angle > kLargestIsoscelesAngle) {
    angle = kFallbackAngle;
    setValue(EditKat, angle, kDegrees);
  }
  setValue(EditWysokosc, valueOf(EditPodstawa) / 2 * std::tan(angle * kDegree), kMillimetres);
}

TFormKolo::TFormKolo(const Settings& settings, const ShapeDimensions& start, CircleShape shape, QWidget* owner)
    : ShapeDialog(settings, "Kołowe", owner) {
  // Indexed by the numeric value of CircleShape, so the order here must match the order of the
  // enumerators.
  static const char* const kCaptions[] = {"Koło", "Półkole", "Wycinek koła", "Odcinek koła"};
  setWindowTitle(QString::fromUtf8(kCaptions[static_cast<int>(shape)]));
  EditPromien = addEdit("EditPromien", "Promień", 10, {.leave = [this] { EditPromienExit(); }, .enter = [this] {
                                                         (EditKat->isVisibleTo(this) ? static_cast<QWidget*>(EditKat)
                                                                                     : ButtonOK)
                                                             ->setFocus();
                                                       }});
  EditKat = addEdit("EditKat", "Kąt środkowy", 55,
                    {.suffix = kDegrees, .leave = [this] { EditKatExit(); }, .enter = [this] { ButtonOK->setFocus(); }});
  EditWys = addEdit("EditWys", "Wysokość", 100,
                    {.leave = [this] { EditWysExit(); }, .enter = [this] { ButtonOK->setFocus(); }});
  setValue(EditPromien, start.CircleRadius, kMillimetres);
  setValue(EditKat, start.CircleAngle, kDegrees);
  // A segment's height is derived from radius and angle instead of taken from the stored one, so
  // the three edits agree on opening. Radius 100 and angle 120 give (1 - cos 60) * 100 = 50.
  const double height = (1 - std::cos(start.CircleAngle / 2 * kDegree)) * start.CircleRadius;
  setValue(EditWys, shape == CircleShape::Segment ? height : start.SegmentHeight, kMillimetres);
  const bool angle = shape == CircleShape::Sector || shape == CircleShape::Segment;
  // All three rows exist for each shape and the unneeded ones are merely hidden, so the leave
  // rules can read and write every edit without asking which shape is open.
  for (ShapeEdit& e : edits_) {
    const bool shown = e.edit == EditPromien || (e.edit == EditKat && angle) ||
                       (e.edit == EditWys && shape == CircleShape::Segment);
    e.label->setVisible(shown), e.edit->setVisible(shown), e.upDown->setVisible(shown);
  }
}

// Keeps the central angle and recomputes the segment's height. The cosine takes half the angle, in
// radians: radius 100 and 90 degrees give about 29.3.
void TFormKolo::EditPromienExit() {
  setValue(EditWys, (1 - std::cos(valueOf(EditKat) / 2 * kDegree)) * valueOf(EditPromien), kMillimetres);
}

void TFormKolo::EditKatExit() {
  // At 360 degrees the height reaches the full diameter; beyond that the formula would make it
  // shrink again. The cap has to come before the height is recomputed from the edit's text.
  if (valueOf(EditKat) > 360) setValue(EditKat, 360, kDegrees);
  EditPromienExit();
}

// Inverse of EditPromienExit: the radius stays and the angle follows the height. Limiting the
// height to the diameter keeps the argument of acos at -1 or above. Radius 100 and height 50 give
// 2 * acos(0.5) = 120 degrees; height 300 is cut to 200 and gives 360.
void TFormKolo::EditWysExit() {
  const double radius = valueOf(EditPromien);
  double height = valueOf(EditWys);
  if (height > 2 * radius) {
    height = 2 * radius;
    setValue(EditWys, height, kMillimetres);
  }
  setValue(EditKat, 2 * std::acos(1 - height / radius) / kDegree, kDegrees);
}

// Keeps references to the caller's dimensions and figure, so both must outlive the dialog. They
// are written after a shape dialog returns OK; cancelling one leaves them as they were.
TFormDowolna::TFormDowolna(const Settings& settings, ShapeDimensions& dimensions, TSectionFileRec& figure,
                           QWidget* owner)
    : TarvoDialog(owner), settings_(settings), dimensions_(dimensions), figure_(figure) {
  setWindowTitle("Nowa figura");
  setClientSize(300, 236);
  applySectionDialogColour(*this, settings);
  SpeedButtonWielokat = blueLink(this, "SpeedButtonWielokat", "Wielokąt", {10, 10, 130, 24});
  SpeedButtonSzesc = blueLink(this, "SpeedButtonSzesc", "Sześciokąt", {10, 36, 130, 24});
  SpeedButtonProstokat = blueLink(this, "SpeedButtonProstokat", "Prostokąt", {10, 62, 130, 24});
  SpeedButtonTrojkat = blueLink(this, "SpeedButtonTrojkat", "Trójkat", {10, 88, 130, 24});
  SpeedButtonKolo = blueLink(this, "SpeedButtonKolo", "Koło", {150, 10, 140, 24});
  SpeedButtonPolkole = blueLink(this, "SpeedButtonPolkole", "Połkole", {150, 36, 140, 24});
  SpeedButtonWycinek = blueLink(this, "SpeedButtonWycinek", "Wycinek koła", {150, 62, 140, 24});
  SpeedButtonOdcinek = blueLink(this, "SpeedButtonOdcinek", "Odcinek koła", {150, 88, 140, 24});
  SpeedButtonAnuluj = blueLink(this, "SpeedButtonAnuluj", "Anuluj", {150, 200, 140, 24});
  RadioButtonZew = named(new QRadioButton(QString::fromUtf8("Zewnętrzna"), this), "RadioButtonZew", {10, 140, 130, 20});
  RadioButtonWew = named(new QRadioButton(QString::fromUtf8("Wewnętrzna"), this), "RadioButtonWew", {10, 164, 130, 20});
  RadioButtonZew->setChecked(true);
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  ShapeDialogPosition = {(owner ? owner->x() : 0) + 20, (owner ? owner->y() : 0) + 20};

  connect(SpeedButtonWielokat, &QToolButton::clicked, this, [this] {
    openShape(SpeedButtonWielokat, [this] {
      TFormLamana dialog(settings_, dimensions_, this);
      if (dialog.showModalAt(ShapeDialogPosition) != ModalResult::OK) return false;
      // Reads the texts once more before the results are taken: a text set by code, such as the 1
      // that Enter puts into an empty edit, sends no textEdited.
      dialog.editChanged();
      dimensions_.DrawingAreaHeight = dialog.areaHeight();
      dimensions_.DrawingGridStep = dialog.gridStep();
      dimensions_.DrawingGrid = dialog.CheckBoxSiatka->isChecked();
      RadioButtonZew->setChecked(true);
      // A polygon has no dimensions to build from. It hands back an empty figure with drawing_
      // set, and the side is put back to outer whatever was chosen.
      figure_ = TSectionFileRec{};
      drawing_ = true;
      return true;
    });
  });
  connect(SpeedButtonSzesc, &QToolButton::clicked, this, [this] {
    openShape(SpeedButtonSzesc, [this] {
      TFormSzesc dialog(settings_, dimensions_, this);
      if (dialog.showModalAt(ShapeDialogPosition) != ModalResult::OK) return false;
      dimensions_.HexagonSide = dialog.valueOf(dialog.EditBok);
      // side() is read after the shape dialog has closed, so the figure gets the choice of the
      // radio buttons in this window.
      BuildHexagonFigure(figure_, dimensions_.HexagonSide, side());
      return true;
    });
  });
  connect(SpeedButtonProstokat, &QToolButton::clicked, this, [this] {
    openShape(SpeedButtonProstokat, [this] {
      TFormProstokat dialog(settings_, dimensions_, this);
      if (dialog.showModalAt(ShapeDialogPosition) != ModalResult::OK) return false;
      dimensions_.RectangleWidth = dialog.valueOf(dialog.EditSzer);
      dimensions_.RectangleHeight = dialog.valueOf(dialog.EditWys);
      BuildRectangleFigure(figure_, dimensions_.RectangleWidth, dimensions_.RectangleHeight, side());
      return true;
    });
  });
  connect(SpeedButtonTrojkat, &QToolButton::clicked, this, [this] {
    openShape(SpeedButtonTrojkat, [this] {
      TFormTrojkat dialog(settings_, dimensions_, this);
      if (dialog.showModalAt(ShapeDialogPosition) != ModalResult::OK) return false;
      dimensions_.TriangleBase = dialog.valueOf(dialog.EditPodstawa);
      dimensions_.TriangleHeight = dialog.valueOf(dialog.EditWysokosc);
      dimensions_.TriangleAngle = dialog.valueOf(dialog.EditKat);
      dimensions_.TriangleKind = dialog.RadioGroupTrojkat->itemIndex();
      BuildTriangleFigure(figure_, dimensions_.TriangleBase, dimensions_.TriangleHeight, dimensions_.TriangleAngle,
                          dimensions_.TriangleKind, side());
      return true;
    });
  });
  const std::pair<QToolButton*, CircleShape> circles[] = {{SpeedButtonKolo, CircleShape::Circle},
                                                          {SpeedButtonPolkole, CircleShape::HalfCircle},
                                                          {SpeedButtonWycinek, CircleShape::Sector},
                                                          {SpeedButtonOdcinek, CircleShape::Segment}};
  for (const auto& [button, shape] : circles) {
    // Button and shape are captured by value, because the `circles` array is gone once the
    // constructor returns.
    connect(button, &QToolButton::clicked, this, [this, button, shape] {
      openShape(button, [this, shape] {
        TFormKolo dialog(settings_, dimensions_, shape, this);
        if (dialog.showModalAt(ShapeDialogPosition) != ModalResult::OK) return false;
        const double r = dialog.valueOf(dialog.EditPromien), angle = dialog.valueOf(dialog.EditKat);
        dimensions_.CircleRadius = r;
        // Values from hidden rows are not stored, so a circle or half circle leaves the remembered
        // angle alone. A segment is built from radius and angle; its height is stored but not
        // passed on.
        if (shape == CircleShape::Sector || shape == CircleShape::Segment) dimensions_.CircleAngle = angle;
        if (shape == CircleShape::Segment) dimensions_.SegmentHeight = dialog.valueOf(dialog.EditWys);
        switch (shape) {
          case CircleShape::Circle: BuildCircleFigure(figure_, r, side()); break;
          case CircleShape::HalfCircle: BuildHalfCircleFigure(figure_, r, side()); break;
          case CircleShape::Sector: BuildSectorFigure(figure_, r, angle, side()); break;
          case CircleShape::Segment: BuildSegmentFigure(figure_, r, angle, side()); break;
        }
        return true;
      });
    });
  }
}

FigureSide TFormDowolna::side() const { return RadioButtonZew->isChecked() ? FigureSide::Outer : FigureSide::Hole; }

// Marks the chosen caption purple while the shape dialog is open. `run` returns true once the
// figure is ready, which closes this window with OK; on false the window stays open, the caption
// turns blue again and another shape can be picked. A cancelled polygon also clears drawing_.
void TFormDowolna::openShape(QToolButton* button, const std::function<bool()>& run) {
  setCaptionColour(button, clPurple);
  if (run()) return closeWith(ModalResult::OK);
  if (button == SpeedButtonWielokat) drawing_ = false;
  setCaptionColour(button, clBlue);
}

}  // namespace tarvo::deded
