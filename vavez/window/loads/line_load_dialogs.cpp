/*
 * Builds three modal-style dialogs out of hand-placed controls, fills them from a request or saved
 * settings, and turns their fields back into a record through answer(). The constructors do most
 * of the work: they create the controls, load the values, then hide whatever the model kind or the
 * viewing mode does not need. That visibility is state too, since both answer() methods for line
 * types read only components still shown in the dialog. Fields hold text with units, so each value
 * passes through a formatter on the way in and through editValue on the way out. Buttons only
 * close the dialog with a result, and nothing here applies the load.
 */
#include "vavez/window/loads/line_load_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/loads/line_load_types.h"
#include "vavez/window/loads/load_dialog_controls.h"

namespace tarvo {

namespace {

double parsed(const QLineEdit* e) { return editValue(e); }

// Decides both whether the "M" button appears and whether moment rows may be shown, so the two
// always agree. It works on the numeric values of ModelKind: 3 to 6, 9 and 10 pass, while 7 and 8
// do not. Renumbering that enum would change the answer without a compile error.
bool momentsOffered(ModelKind m) {
  const int k = static_cast<int>(m);
  return (k >= 3 && k <= 6) || k == 9 || k == 10;
}

// Rows start at 40, 68 and 96 inside a group box; with fields 24 high the last one ends at 120,
// within the box height of 128.
constexpr int kRowStep = 28;

}  // namespace

// The order inside matters: controls are created first, rows are hidden next, and
// SpeedButtonMaxClick() runs last because it needs the button state, the final positions and both
// heights.
TFormTypLin::TFormTypLin(const DialogContext& context, const LineTypeDialogRequest& request, const NumberFormat& format,
                         BarAxesShower showAxes)
    : TarvoDialog(context.owner), context_(context), request_(request), format_(format), showAxes_(std::move(showAxes)) {
  const bool view = request.mode == LineTypeDialogMode::View;
  const auto kind = static_cast<LineLoadKind>(request.type.kind);
  const bool local = kind == LineLoadKind::Wind || kind == LineLoadKind::Linear;
  const ModelKind model = request.modelKind;
  setObjectName("FormTypLin");
  setWindowTitle(utf8(request.caption));
  if (context.settings) applyDialogColour(*context.settings);

  namedLabel(this, "LabelOpis", "Opis", {8, 8, 40, 20});
  EditOpis = namedEdit(this, "EditOpis", {50, 6, 250, 24}, request.type.name);
  connect(EditOpis, &QLineEdit::returnPressed, this, [this] { ButtonOK->setFocus(); });

  // These three tables share one index: group * 6 + side * 3 + row, where group 0 is forces and 1
  // moments, and side 0 is the start and 1 the end. The end moment about the third axis is 1 * 6 +
  // 1 * 3 + 2 = 11, EditKZz. A change of order in one table has to be made in the others, in
  // edits() and in answer().
  const char* names[] = {"EditPX", "EditPY", "EditPZ", "EditKX", "EditKY", "EditKZ",
                         "EditPXx", "EditPYy", "EditPZz", "EditKXx", "EditKYy", "EditKZz"};
  NumericEdit** editOf[] = {&EditPX, &EditPY, &EditPZ, &EditKX, &EditKY, &EditKZ,
                            &EditPXx, &EditPYy, &EditPZz, &EditKXx, &EditKYy, &EditKZz};
  // Pointers into the caller's request, used only while the constructor runs; no handler captures
  // them.
  const std::array<const float*, 12> values = {
      &request.type.startForce[0],  &request.type.startForce[1],  &request.type.startForce[2],
      &request.type.endForce[0],    &request.type.endForce[1],    &request.type.endForce[2],
      &request.type.startMoment[0], &request.type.startMoment[1], &request.type.startMoment[2],
      &request.type.endMoment[0],   &request.type.endMoment[1],   &request.type.endMoment[2]};
  // Wind and linear loads name their rows with the marked axes x`, y`, z`, other kinds with plain
  // X, Y, Z.
  std::string rowNames[3] = {local ? "oś x`" : "Oś X", local ? "oś y`" : "Oś Y", local ? "oś z`" : "Oś Z"};
  // Only the caption changes here: in a grillage the second row reads Z, yet its value still lives
  // at index 1 of the force and moment arrays. This also overrides the marked name of a wind or
  // linear load.
  if (model == ModelKind::Grillage) rowNames[1] = "oś Z";
  if (model == ModelKind::Plate) rowNames[2] = "oś Z";
  const std::array<bool, 6> allowed = offeredLineLoadComponents(model, kind);

  for (int g = 0; g < 2; ++g) {
    QGroupBox* box = named(new QGroupBox(utf8(g == 0 ? " Siły rozłożone " : " Momenty rozłożone "), this),
                           g == 0 ? "GroupBox1" : "GroupBox2", {6, 36 + g * 132, 300, 128});
    (g == 0 ? GroupBox1 : GroupBox2) = box;
    namedLabel(box, "", "Kierunek", {8, 18, 70, 18});
    namedLabel(box, "", "Początek", {84, 18, 90, 18});
    namedLabel(box, "", "Koniec", {190, 18, 90, 18});
    for (int row = 0; row < 3; ++row) {
      const int top = 40 + row * kRowStep;
      const int r = g * 3 + row;
      RowLabels[static_cast<std::size_t>(r)] = namedLabel(box, "", rowNames[row], {8, top + 2, 70, 20});
      for (int side = 0; side < 2; ++side) {
        const int index = g * 6 + side * 3 + row;
        auto* e = named(new NumericEdit(box), names[index], {84 + side * 106, top, 84, 24});
        const double stored = *values[static_cast<std::size_t>(index)];
        e->showValue(stored, text(stored, index));
        *editOf[index] = e;
        auto* u = named(new UpDown(box), "", {168 + side * 106, top, 16, 24});
        // An arrow moves the value by 1 and rewrites the text with its unit. A remainder under
        // 1e-6 is snapped to 0, so stepping through zero cannot leave a tiny residue on display.
        u->setClickHandler([this, e, index](UpDownButton b) {
          double v = editValue(e) + (b == UpDownButton::Up ? 1 : -1);
          if (std::fabs(v) < 1e-6) v = 0;
          e->setText(text(v, index));
        });
        UpDowns[static_cast<std::size_t>(g * 6 + side * 3 + row)] = u;
        // The filter takes the key by reference and may change it, so Enter is tested afterwards.
        // Enter is then cleared to keep it out of the text, the unit is appended and the focus
        // goes to the confirming button.
        e->setKeyPressHandler([this, e, index](char& key) {
          filterNumericKeyWithBeep(kSignedRealKeys, key);
          if (key != kEnterKey) return;
          key = '\0';
          e->setText(e->text() + (index < 6 ? " kN/m" : " kNm/m"));
          ButtonOK->setFocus();
        });
      }
      // Typing a start value gives the end the same.
      NumericEdit* start = *editOf[g * 6 + row];
      NumericEdit* end = *editOf[g * 6 + 3 + row];
      // textEdited fires for typing but not for setText, so loading stored values, the arrows,
      // zeroing and the unit added on Enter leave the end value alone. With textChanged, a stored
      // type with different start and end values could not be kept apart so simply.
      connect(start, &QLineEdit::textEdited, end, [end](const QString& t) { end->setText(t); });
    }
  }
  SpeedButtonZs = hintedToolButton(GroupBox1, "SpeedButtonZs", "Z", "Zerowanie", {270, 14, 24, 22});
  SpeedButtonZm = hintedToolButton(GroupBox2, "SpeedButtonZm", "Z", "Zerowanie", {270, 14, 24, 22});
  connect(SpeedButtonZs, &QToolButton::clicked, this, [this] { SpeedButtonZsClick(); });
  connect(SpeedButtonZm, &QToolButton::clicked, this, [this] { SpeedButtonZmClick(); });

  // Two group boxes at a pitch of 132 below the top offset of 36, plus a gap of 4, put the button
  // row at 304.
  const int buttonsTop = 36 + 2 * 132 + 4;
  SpeedButtonMax = hintedToolButton(this, "SpeedButtonMax", "M", "Pełny zakres", {6, buttonsTop, 26, 26});
  SpeedButtonMax->setCheckable(true);
  SpeedButtonMax->setVisible(momentsOffered(model));
  connect(SpeedButtonMax, &QToolButton::clicked, this, [this] { SpeedButtonMaxClick(); });
  // Read as one phrase, "Nie pokazuj układów", ticked while the dialog has
  // not asked for the bars' axes.
  CheckBoxUklad = hintedCheckBox(this, "CheckBoxUklad", "Nie", "", {36, buttonsTop - 2, 46, 20});
  CheckBoxUklad->setChecked(true);
  LabelPokazuj = namedLabel(this, "LabelPokazuj", "pokazuj", {84, buttonsTop, 62, 16});
  LabelUkladow = namedLabel(this, "LabelUkladow", "układów", {84, buttonsTop + 16, 62, 16});
  // The axes tick box depends on the exact caption, not on the load kind: a linear load also uses
  // the marked axes but does not get the box. Changing the caption text elsewhere would hide it.
  const bool axesBox = request.caption == "Typu wiatr" && model != ModelKind::Disc && !view;
  for (QWidget* w : {static_cast<QWidget*>(CheckBoxUklad), static_cast<QWidget*>(LabelPokazuj),
                     static_cast<QWidget*>(LabelUkladow)})
    w->setVisible(axesBox);
  connect(CheckBoxUklad, &QCheckBox::clicked, this, [this] { CheckBoxUkladClick(); });
  SpeedButtonHelp = hintedToolButton(this, "SpeedButtonHelp", "?", "Porada", {152, buttonsTop, 26, 26});
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(topic(), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {182, buttonsTop, 60, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = namedButton(this, "ButtonOK", "Zadaj", {246, buttonsTop, 60, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych i wybór miejsca"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  // Gives 336 with the moments box and 204 without it, the difference being the 132 pitch of one
  // group box.
  fullHeight_ = buttonsTop + 32;
  shortHeight_ = fullHeight_ - 132;

  // Settles which rows remain. A row must be offered for this model and load kind, and a moment
  // row also needs momentsOffered(). These flags later decide what answer() reads.
  bool anyMoment = false;
  for (int r = 0; r < 6; ++r) {
    bool shown = allowed[static_cast<std::size_t>(r)] && (r < 3 || momentsOffered(model));
    if (view) {
      const int g = r / 3, row = r % 3;
      // When viewing, a row with zero at both ends is dropped. For row 4 (group 1, row 1) the pair
      // tested is indexes 7 and 10, so a moment of 0 at the start and 2 at the end still keeps the
      // row.
      shown = shown && (*values[static_cast<std::size_t>(g * 6 + row)] != 0 ||
                        *values[static_cast<std::size_t>(g * 6 + 3 + row)] != 0);
    }
    if (r >= 3 && shown) anyMoment = true;
    RowLabels[static_cast<std::size_t>(r)]->setVisible(shown);
    for (int side = 0; side < 2; ++side) {
      const int index = (r / 3) * 6 + side * 3 + r % 3;
      (*editOf[index])->setVisible(shown);
      UpDowns[static_cast<std::size_t>(index)]->setVisible(shown && !view);
    }
  }
  if (view) {
    // Viewing has no "M" button to press, so its checked state is set here and opens the moments
    // box only if some moment row is shown. In the other modes the button starts released and the
    // dialog opens in its short form.
    SpeedButtonMax->setChecked(anyMoment);
    GroupBox1->setEnabled(false);
    GroupBox2->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(SpeedButtonMax), static_cast<QWidget*>(SpeedButtonAnuluj),
                       static_cast<QWidget*>(SpeedButtonZs), static_cast<QWidget*>(SpeedButtonZm)})
      w->hide();
  }
  if (view || request.mode == LineTypeDialogMode::Replace) {
    ButtonOK->setText("OK");
    if (view) ButtonOK->setToolTip(utf8("Zamykanie okna"));
  }
  // setChecked does not emit clicked, so the layout has to be brought in line with the button by a
  // direct call.
  SpeedButtonMaxClick();
}

// The order is the shared index order: starts at 0 and 6, with the matching end always 3 further
// on. text() also relies on it, taking indexes below 6 as forces.
std::array<NumericEdit*, 12> TFormTypLin::edits() const {
  return {EditPX, EditPY, EditPZ, EditKX, EditKY, EditKZ, EditPXx, EditPYy, EditPZz, EditKXx, EditKYy, EditKZz};
}

// Zero bypasses the formatter and is written as a plain "0"; the edit index only selects the unit.
QString TFormTypLin::text(double value, int edit) const {
  const char* unit = edit < 6 ? " kN/m" : " kNm/m";
  return utf8((value == 0 ? std::string("0") : FormatResultValue(kVariableDecimals, value, format_)) + unit);
}

// Keeps what follows the first slash of the caption, or the whole caption if it has none: "A/B"
// gives "Liniowe/B" and "Typu wiatr" gives "Liniowe/Typu wiatr".
QString TFormTypLin::topic() const {
  const std::string caption = request_.caption;
  const std::size_t slash = caption.find('/');
  return utf8("Liniowe/" + (slash == std::string::npos ? caption : caption.substr(slash + 1)));
}

// Start and end fields are both written explicitly, because setText does not trigger the link that
// copies a typed start value to the end. Hidden rows are zeroed as well.
void TFormTypLin::SpeedButtonZsClick() {
  for (int i = 0; i < 6; ++i) edits()[static_cast<std::size_t>(i)]->setText(text(0, i));
}

void TFormTypLin::SpeedButtonZmClick() {
  for (int i = 6; i < 12; ++i) edits()[static_cast<std::size_t>(i)]->setText(text(0, i));
}

// Shows or hides the moments box and closes the gap below it. By the time clicked arrives the
// checkable button has already flipped, so isChecked() is the new state.
void TFormTypLin::SpeedButtonMaxClick() {
  const bool down = SpeedButtonMax->isChecked();
  GroupBox2->setVisible(down);
  const int shift = down ? 0 : -132;
  for (QWidget* w : {static_cast<QWidget*>(SpeedButtonMax), static_cast<QWidget*>(CheckBoxUklad),
                     static_cast<QWidget*>(LabelPokazuj), static_cast<QWidget*>(LabelUkladow),
                     static_cast<QWidget*>(SpeedButtonHelp), static_cast<QWidget*>(SpeedButtonAnuluj),
                     static_cast<QWidget*>(ButtonOK)}) {
    // The first call stores each control's original top as a property, and later calls move from
    // that, not from the current position. "M" sits at 304 with the box open and 172 without;
    // shifting from y() would creep up by 132 on each call.
    const int base = w->property("baseTop").isValid() ? w->property("baseTop").toInt() : w->y();
    w->setProperty("baseTop", base);
    w->move(w->x(), base + shift);
  }
  setClientSize(312, down ? fullHeight_ : shortHeight_);
  // Opening the moments of a grillage also asks the main window for the first two bar axes.
  // Releasing the button makes no call, so the axes are not withdrawn here.
  if (down && request_.modelKind == ModelKind::Grillage && request_.mode != LineTypeDialogMode::View && showAxes_)
    showAxes_(std::array<bool, 3>{true, true, false});
}

// The box is worded as a negation, so unticked means show. The third axis is requested only for a
// space frame or a solid; ticking sends nullopt.
void TFormTypLin::CheckBoxUkladClick() {
  if (!showAxes_) return;
  const bool all = request_.modelKind == ModelKind::SpaceFrame || request_.modelKind == ModelKind::Solid;
  if (!CheckBoxUklad->isChecked())
    showAxes_(std::array<bool, 3>{true, true, all});
  else
    showAxes_(std::nullopt);
}

// Starts from a fresh record, so components that are not read keep the record's defaults instead
// of the values in the request. The kind cannot be edited and is copied back unchanged.
TLineLoadTypeRec TFormTypLin::answer() const {
  TLineLoadTypeRec t;
  t.name = cutLineLoadName(EditOpis->text().toStdString());
  t.kind = request_.type.kind;
  const auto e = edits();
  for (std::size_t i = 0; i < 3; ++i) {
    // isVisibleTo(this) asks whether the field would show if the dialog did, so it still works
    // after the dialog has closed, when isVisible() would be false for every field. Start and end
    // share a row, so testing the start is enough.
    if (e[i]->isVisibleTo(this)) {
      t.startForce[i] = static_cast<float>(parsed(e[i]));
      t.endForce[i] = static_cast<float>(parsed(e[i + 3]));
    }
    if (SpeedButtonMax->isChecked() && e[6 + i]->isVisibleTo(this)) {
      t.startMoment[i] = static_cast<float>(parsed(e[6 + i]));
      t.endMoment[i] = static_cast<float>(parsed(e[9 + i]));
    }
  }
  return t;
}

// The topic is offered on opening only when the prompter is on and the dialog is not just a view;
// the help button asks regardless of both conditions.
void TFormTypLin::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (request_.mode != LineTypeDialogMode::View && context_.prompterOn && context_.showPrompterTopic)
    context_.showPrompterTopic(topic(), 1);
}

// Fills the same kind of record as the twelve-value dialog but with another meaning: startForce
// carries the gravity direction, while thickness and unit weight come through iceThickness() and
// iceUnitWeight().
TFormTypLod::TFormTypLod(const DialogContext& context, const LineTypeDialogRequest& request, const NumberFormat& format)
    : TarvoDialog(context.owner), context_(context), request_(request), format_(format) {
  const bool view = request.mode == LineTypeDialogMode::View;
  const TLineLoadTypeRec& t = request.type;
  const int k = static_cast<int>(request.modelKind);
  setObjectName("FormTypLod");
  setWindowTitle(utf8(request.caption.empty() ? "Oblodzenie" : request.caption));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(280, 250);
  namedLabel(this, "LabelOpis", "Opis obciążenia", {8, 4, 200, 18});
  EditOpis = namedEdit(this, "EditOpis", {8, 22, 264, 24}, t.name);
  connect(EditOpis, &QLineEdit::returnPressed, this, [this] { ButtonOK->setFocus(); });
  GroupBoxWartosci = named(new QGroupBox(this), "GroupBoxWartosci", {6, 50, 268, 158});
  // Shared maker for the five numeric fields. The key rule is captured by value because the
  // handler outlives this call. Enter here only moves the focus and, unlike in the twelve-value
  // dialog, adds no unit.
  auto valueEdit = [this](const char* name, const QRect& r, const char* hint, const NumericKeyRule& keys) {
    auto* e = named(new NumericEdit(GroupBoxWartosci), name, r);
    e->setToolTip(utf8(hint));
    e->setKeyPressHandler([this, keys](char& key) {
      filterNumericKeyWithBeep(keys, key);
      if (key != kEnterKey) return;
      key = '\0';
      ButtonOK->setFocus();
    });
    return e;
  };
  namedLabel(GroupBoxWartosci, "", "Grubość warstwy", {8, 10, 120, 18});
  EditGr = valueEdit("EditGr", {8, 28, 90, 24}, "Grubość warstwy oblodzenia", kUnsignedRealKeys);
  UpDownGr = named(new UpDown(GroupBoxWartosci), "UpDownGr", {98, 28, 16, 24});
  // Steps of 0.001 with a floor of 0.001: from 0.01 down gives 0.009, and from 0.001 down stays
  // put, so the arrows never reach zero or a negative thickness.
  UpDownGr->setClickHandler([this](UpDownButton b) {
    const double v = std::max(0.001, parsed(EditGr) + (b == UpDownButton::Up ? 0.001 : -0.001));
    EditGr->setText(number(v) + " m");
  });
  namedLabel(GroupBoxWartosci, "", "Ciężar właściwy", {130, 10, 120, 18});
  EditCW = valueEdit("EditCW", {130, 28, 90, 24}, "Ciężar właściwy oblodzenia", kUnsignedRealKeys);
  UpDownCW = named(new UpDown(GroupBoxWartosci), "UpDownCW", {220, 28, 16, 24});
  // Steps of 1 with a floor of 1: 9 goes down to 8, while 1.5 stops at 1 and not at 0.5.
  UpDownCW->setClickHandler([this](UpDownButton b) {
    const double v = std::max(1.0, parsed(EditCW) + (b == UpDownButton::Up ? 1 : -1));
    EditCW->setText(number(v) + " kN/m3");
  });
  namedLabel(GroupBoxWartosci, "", "Wersor grawitacji", {8, 58, 200, 18});
  NumericEdit** versor[] = {&EditX, &EditY, &EditZ};
  UpDown** ups[] = {&UpDownX, &UpDownY, &UpDownZ};
  QLabel** labels[] = {&LabelX, &LabelY, &LabelZ};
  const char* names[] = {"EditX", "EditY", "EditZ"};
  const char* upNames[] = {"UpDownX", "UpDownY", "UpDownZ"};
  const char* rows[] = {"Oś X", "Oś Y", "Oś Z"};
  for (int i = 0; i < 3; ++i) {
    const int top = 76 + i * 26;
    *labels[i] = namedLabel(GroupBoxWartosci, "", rows[i], {8, top + 2, 50, 20});
    NumericEdit* e = valueEdit(names[i], {60, top, 90, 24}, "Kierunek wektora grawitacji", kSignedRealKeys);
    e->setText("0");
    *versor[i] = e;
    UpDown* u = named(new UpDown(GroupBoxWartosci), upNames[i], {150, top, 16, 24});
    // Steps of 0.1, with anything under 1e-6 in size treated as zero so that rounding residue does
    // not show up in the text.
    u->setClickHandler([this, e](UpDownButton b) {
      double v = parsed(e) + (b == UpDownButton::Up ? 0.1 : -0.1);
      if (std::fabs(v) < 1e-6) v = 0;
      e->setText(number(v));
    });
    *ups[i] = u;
  }
  SpeedButtonHelp = hintedToolButton(this, "SpeedButtonHelp", "?", "Porada", {8, 216, 26, 26});
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(utf8("Liniowe/Typu lód"), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {120, 216, 70, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = namedButton(this, "ButtonOK", "Zadaj", {200, 216, 70, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych i wybór miejsca"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });

  std::array<bool, 3> shown{true, true, true};
  if (view) {
    EditGr->showValue(t.iceThickness(), number(t.iceThickness()) + " m");
    EditCW->showValue(t.iceUnitWeight(), number(t.iceUnitWeight()) + " kN/m^3");
    for (std::size_t i = 0; i < 3; ++i) (*versor[i])->showValue(t.startForce[i], number(t.startForce[i]));
    // Picks the axes by the numeric model kind: 5 leaves Z alone, 1 and 4 leave X and Z, 2, 6 and
    // 10 keep all three, and the remaining kinds show X and Y.
    if (k == 5) shown = {false, false, true};
    else if (k == 1 || k == 4) shown = {true, false, true};
    else if (k != 2 && k != 6 && k != 10) shown = {true, true, false};
    GroupBoxWartosci->setEnabled(false);
    SpeedButtonAnuluj->hide();
    ButtonOK->setText("OK");
    ButtonOK->setToolTip(utf8("Zamykanie okna"));
  } else {
    // A stored thickness of zero counts as not given yet and is replaced by a starting value; the
    // unit weight below is treated the same way.
    if (t.iceThickness() == 0)
      EditGr->setText(utf8("0,01 m"));
    else
      EditGr->showValue(t.iceThickness(), number(t.iceThickness()) + " m");
    if (t.iceUnitWeight() == 0)
      EditCW->setText(utf8("9 kN/m3"));
    else
      EditCW->showValue(t.iceUnitWeight(), number(t.iceUnitWeight()) + " kN/m3");
    // Hidden axes are also left out by answer(), so these lines limit the result as well as the
    // display.
    if (k == 1 || k == 4) shown[1] = false;
    if (k == 3) shown[2] = false;
    if (k == 5) shown[0] = shown[1] = false;
    // The component along which gravity acts in the model's plane.
    const std::size_t main = k == 3 ? 1 : 2;
    // Only the main component is taken over from the request; the others restart at 0. With
    // nothing remembered, the main one becomes -1, so a new type in model kind 3 opens as Y = -1
    // and in other kinds as Z = -1.
    for (std::size_t i = 0; i < 3; ++i) (*versor[i])->setText("0");
    const float remembered = t.startForce[main];
    if (remembered == 0)
      (*versor[main])->setText("-1");
    else
      (*versor[main])->showValue(remembered, number(remembered));
    if (request.mode == LineTypeDialogMode::Replace) ButtonOK->setText("OK");
  }
  for (std::size_t i = 0; i < 3; ++i) {
    (*versor[i])->setVisible(shown[i]);
    (*labels[i])->setVisible(shown[i]);
    (*ups[i])->setVisible(shown[i] && !view);
  }
  UpDownGr->setVisible(!view);
  UpDownCW->setVisible(!view);
}

QString TFormTypLod::number(double value) const {
  return utf8(FormatReal(RealMode::Variable, 0, value, kVariableDecimals, format_));
}

// Packs the ice type into the general record: direction in startForce, thickness in endForce[0],
// unit weight in endForce[1]. Accepting the starting values in a model that shows Z gives -1 in
// startForce[2] and 0.01 and 9 in endForce. Hidden direction components keep the record's default.
TLineLoadTypeRec TFormTypLod::answer() const {
  TLineLoadTypeRec t;
  t.name = cutLineLoadName(EditOpis->text().toStdString());
  t.kind = static_cast<std::uint8_t>(LineLoadKind::Ice);
  const NumericEdit* versor[] = {EditX, EditY, EditZ};
  for (std::size_t i = 0; i < 3; ++i)
    if (versor[i]->isVisibleTo(this)) t.startForce[i] = static_cast<float>(parsed(versor[i]));
  t.endForce[0] = static_cast<float>(parsed(EditGr));
  t.endForce[1] = static_cast<float>(parsed(EditCW));
  return t;
}

void TFormTypLod::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (request_.mode != LineTypeDialogMode::View && context_.prompterOn && context_.showPrompterTopic)
    context_.showPrompterTopic(utf8("Liniowe/Typu lód"), 1);
}

// Default texts are set before the two pressure fields are linked, and saved settings are loaded
// after it, so the loading order further down matters.
TFormCisRama::TFormCisRama(const DialogContext& context, const PressureSettings& settings, const NumberFormat& format,
                           std::function<void(bool)> toggleAxes)
    : TarvoDialog(context.owner), context_(context), format_(format), toggleAxes_(std::move(toggleAxes)) {
  setObjectName("FormCisRama");
  setWindowTitle(utf8("Ciśnienie w vodezau"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(330, 330);
  GroupBoxTemp = named(new QGroupBox(utf8(" Parcie "), this), "GroupBoxTemp", {6, 6, 318, 104});
  Label4 = namedLabel(GroupBoxTemp, "Label4", "Stałe", {8, 20, 140, 18});
  EditTp = named(new NumericEdit(GroupBoxTemp), "EditTp", {8, 40, 100, 24});
  EditTp->setText(utf8("-1 kPa"));
  EditTp->setToolTip(utf8("Wartość ciśnienia na linii I-J"));
  UpDownTp = named(new UpDown(GroupBoxTemp), "UpDownTp", {108, 40, 16, 24});
  Label6 = namedLabel(GroupBoxTemp, "Label6", "W odległości 1 m od ", {160, 20, 150, 18});
  Label5 = namedLabel(GroupBoxTemp, "Label5", "linii I-J", {160, 38, 150, 18});
  EditTk = named(new NumericEdit(GroupBoxTemp), "EditTk", {160, 58, 100, 24});
  EditTk->setText(utf8("-1 kPa"));
  EditTk->setToolTip(utf8("Wartość ciśnienia w punkcie K"));
  UpDownTk = named(new UpDown(GroupBoxTemp), "UpDownTk", {260, 58, 16, 24});
  CheckBoxZm = hintedCheckBox(GroupBoxTemp, "CheckBoxZm", "Zmienne", "", {8, 72, 120, 20});
  for (auto [edit, up] : {std::pair{EditTp, UpDownTp}, std::pair{EditTk, UpDownTk}}) {
    // A plain copy for the lambdas, since structured bindings cannot be captured before C++20.
    NumericEdit* e = edit;
    up->setClickHandler([this, e](UpDownButton b) {
      double v = parsed(e) + (b == UpDownButton::Up ? 1 : -1);
      if (std::fabs(v) < 1e-6) v = 0;
      e->setText(utf8(FormatReal(RealMode::Variable, 0, v, kVariableDecimals, format_)));
    });
    e->setKeyPressHandler([this, e](char& key) {
      filterNumericKeyWithBeep(kSignedRealKeys, key);
      if (key != kEnterKey) return;
      key = '\0';
      e->setText(e->text() + " kPa");
      ButtonOK->setFocus();
    });
  }
  // Unlike the link between start and end values above, this one uses textChanged, which also
  // fires for setText. Arrows, the unit added on Enter and loaded values in EditTp therefore all
  // reach EditTk, keeping the two equal while the pressure is constant. A differing value at K has
  // to be entered after the one on I-J.
  connect(EditTp, &QLineEdit::textChanged, EditTk, [this](const QString& t) { EditTk->setText(t); });
  connect(CheckBoxZm, &QCheckBox::clicked, this, [this] { CheckBoxZmClick(); });

  GroupBox1 = named(new QGroupBox(utf8(" Belki "), this), "GroupBox1", {6, 114, 318, 50});
  CheckBoxPro = hintedCheckBox(GroupBox1, "CheckBoxPro", "Prostopadłe do I-J",
                         "Wprowadzenie obciążenia na elementy prostopadłe do linii I-J", {8, 20, 150, 20});
  CheckBoxPro->setChecked(true);
  CheckBoxRow = hintedCheckBox(GroupBox1, "CheckBoxRow", "Równoległe do I-J", "", {160, 20, 150, 20});

  GroupBox2 = named(new QGroupBox(utf8(" Typ i kierunek "), this), "GroupBox2", {6, 168, 318, 100});
  GroupBox2->setToolTip(utf8("Wybór typu i kierunku obciążenia zastępczego"));
  namedLabel(GroupBox2, "", "Ciężar", {8, 20, 60, 18});
  namedLabel(GroupBox2, "", "Śnieg", {8, 44, 60, 18});
  namedLabel(GroupBox2, "", "Wiatr", {8, 68, 60, 18});
  RadioButtonCX = hintedRadio(GroupBox2, "RadioButtonCX", "X", "", {70, 18, 40, 20});
  RadioButtonCY = hintedRadio(GroupBox2, "RadioButtonCY", "Y", "", {112, 18, 40, 20});
  RadioButtonCZ = hintedRadio(GroupBox2, "RadioButtonCZ", "Z", "", {154, 18, 40, 20});
  RadioButtonSX = hintedRadio(GroupBox2, "RadioButtonSX", "X", "", {70, 42, 40, 20});
  RadioButtonSY = hintedRadio(GroupBox2, "RadioButtonSY", "Y", "", {112, 42, 40, 20});
  RadioButtonSZ = hintedRadio(GroupBox2, "RadioButtonSZ", "Z", "", {154, 42, 40, 20});
  RadioButtonWY = hintedRadio(GroupBox2, "RadioButtonWY", "y`", "", {70, 66, 40, 20});
  RadioButtonWZ = hintedRadio(GroupBox2, "RadioButtonWZ", "z`", "", {112, 66, 40, 20});
  // The eight radio buttons share one parent, so Qt makes them exclusive across all three rows:
  // one type and one direction in total, not one per row.
  RadioButtonSZ->setChecked(true);
  CheckBoxUklad = hintedCheckBox(GroupBox2, "CheckBoxUklad", "Układy wsp.belek", "Rysowanie belkowych układów współrzędnych",
                           {186, 66, 128, 20});
  CheckBoxUklad->setEnabled(false);
  // toggled fires both for the button released and for the one pressed. The handler recomputes
  // from the two wind buttons each time, so the order of those signals does not matter.
  for (QRadioButton* r : {RadioButtonCX, RadioButtonCY, RadioButtonCZ, RadioButtonSX, RadioButtonSY, RadioButtonSZ,
                          RadioButtonWY, RadioButtonWZ})
    connect(r, &QRadioButton::toggled, this,
            [this] { CheckBoxUklad->setEnabled(RadioButtonWY->isChecked() || RadioButtonWZ->isChecked()); });
  connect(CheckBoxUklad, &QCheckBox::clicked, this, [this](bool on) {
    if (toggleAxes_) toggleAxes_(on);
  });

  GroupBox3 = named(new QGroupBox(utf8(" Wybór "), this), "GroupBox3", {6, 272, 318, 24});
  // This is the size that counts; it replaces the one given on creation and leaves the space from
  // x = 210 for the help, cancel and confirm buttons.
  GroupBox3->setGeometry(6, 272, 200, 54);
  CheckBoxIJ = hintedCheckBox(GroupBox3, "CheckBoxIJ", "Ograniczenie I-J",
                        "Ograniczenie wybieranego obszaru przez linie przechodzące przez I oraz J", {8, 14, 180, 18});
  CheckBoxJK = hintedCheckBox(GroupBox3, "CheckBoxJK", "Ograniczenie J-K",
                        "Oganiczenie wybieranego obszaru przez linię IJ oraz przez linię przechodzącą przez punkt K",
                        {8, 32, 180, 18});
  CheckBoxIJ->setChecked(true);
  CheckBoxJK->setChecked(true);
  SpeedButtonHelp = hintedToolButton(this, "SpeedButtonHelp", "?", "Porada", {210, 272, 26, 26});
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(utf8("Liniowe/Ciśnienie"), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {240, 272, 84, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez przejęcia danych"));
  ButtonOK = namedButton(this, "ButtonOK", "Zadaj", {240, 300, 84, 26});
  ButtonOK->setToolTip(utf8("Zamknięcie okna i wybór miejsca"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });

  // Two zero pressures mean that nothing has been stored, and then every default set above stays,
  // tick boxes included. One non-zero value is enough to restore the whole set.
  if (settings.onLineIJ != 0 || settings.atOneMetre != 0) {
    const auto kpa = [this](double v) { return utf8(FormatReal(RealMode::Variable, 0, v, kVariableDecimals, format_) + " kPa"); };
    // EditTp has to come first: its text change is copied into EditTk, which then receives its own
    // value. In the reverse order the value at K would be overwritten.
    EditTp->showValue(settings.onLineIJ, kpa(settings.onLineIJ));
    EditTk->showValue(settings.atOneMetre, kpa(settings.atOneMetre));
    CheckBoxIJ->setChecked(settings.limitIJ);
    CheckBoxJK->setChecked(settings.limitJK);
    CheckBoxPro->setChecked(settings.perpendicular);
    CheckBoxRow->setChecked(settings.parallel);
    QRadioButton* weight[] = {RadioButtonCX, RadioButtonCY, RadioButtonCZ};
    QRadioButton* snow[] = {RadioButtonSX, RadioButtonSY, RadioButtonSZ};
    QRadioButton* wind[] = {RadioButtonWY, RadioButtonWZ};
    // Because the buttons are exclusive, the last flag applied wins if several are set, wind after
    // weight and snow. With no flag set, the default snow Z remains.
    for (std::size_t i = 0; i < 3; ++i) {
      if (settings.weight[i]) weight[i]->setChecked(true);
      if (settings.snow[i]) snow[i]->setChecked(true);
    }
    for (std::size_t i = 0; i < 2; ++i)
      if (settings.wind[i]) wind[i]->setChecked(true);
  }
  // Restored settings may have both beam directions off; perpendicular is then ticked so the
  // dialog opens with at least one chosen.
  if (!CheckBoxPro->isChecked() && !CheckBoxRow->isChecked()) CheckBoxPro->setChecked(true);
  // Sets the labels and the enabled state to match the "Zmienne" box, which no signal has done
  // during construction.
  CheckBoxZmClick();
}

// A varying pressure rules out bars parallel to I-J, so that box is cleared and locked. Going back
// to constant unlocks it but does not restore the earlier tick.
void TFormCisRama::CheckBoxZmClick() {
  const bool varying = CheckBoxZm->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label6), static_cast<QWidget*>(EditTk),
                     static_cast<QWidget*>(UpDownTk)})
    w->setEnabled(varying);
  Label4->setText(utf8(varying ? "Na linii I-J" : "Stałe"));
  if (varying) CheckBoxRow->setChecked(false);
  CheckBoxRow->setEnabled(!varying);
}

PressureSettings TFormCisRama::answer() const {
  PressureSettings p;
  p.onLineIJ = parsed(EditTp);
  p.atOneMetre = parsed(EditTk);
  p.limitIJ = CheckBoxIJ->isChecked();
  p.limitJK = CheckBoxJK->isChecked();
  p.weight = {RadioButtonCX->isChecked(), RadioButtonCY->isChecked(), RadioButtonCZ->isChecked()};
  p.snow = {RadioButtonSX->isChecked(), RadioButtonSY->isChecked(), RadioButtonSZ->isChecked()};
  p.wind = {RadioButtonWY->isChecked(), RadioButtonWZ->isChecked()};
  p.perpendicular = CheckBoxPro->isChecked();
  // Parallel bars are reported only for equal pressures: -1 and -1 let the tick through, -1 and -3
  // drop it. Exact comparison of doubles works because identical texts are parsed to the same
  // number.
  p.parallel = CheckBoxRow->isChecked() && p.onLineIJ == p.atOneMetre;
  return p;
}

// There is no viewing mode here, so the prompter setting and the presence of the callback are the
// only conditions.
void TFormCisRama::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic(utf8("Liniowe/Ciśnienie"), 1);
}

}  // namespace tarvo
