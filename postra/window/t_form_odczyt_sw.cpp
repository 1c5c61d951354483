/*
 * Lets the user set up a read-out of internal forces or of stresses before picking the place, with
 * one form serving both. The constructor copies the saved options into ReadoutOptionsWork, fits
 * the captions and visible boxes to the job kind and the current variant, and restores the earlier
 * choices. The click handlers then change only the controls and the list of read-out places.
 * ButtonOKClick gathers the controls into the working copy and stores it, so Cancel leaves the
 * saved options as they were.
 */
#include "postra/window/t_form_odczyt_sw.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "platform/widgets/form_controls.h"
#include "postra/window/option_edits.h"

namespace tarvo {

namespace {

using I = ModeItem;

// Serves widget classes with a constructor taking a text and a parent, such as QRadioButton and
// QLabel. Without a hint no tooltip is set.
template <typename W>
W* control(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry,
           std::string_view hint = {}) {
  auto* w = named(new W(utf8(caption), parent), name, geometry);
  if (!hint.empty()) w->setToolTip(utf8(hint));
  return w;
}

}  // namespace

// The pending action decides once, at construction, between forces and stresses; forces_ later
// selects the captions, the saved options and the help topic.
TFormOdczytSW::TFormOdczytSW(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context),
      forces_(state.pick.flag(PendingAction::ForceReadout)) {
  setObjectName("FormOdczytSW");
  setClientSize(330, 250);
  applyDialogColour(context.settings);
  RadioButtonOdczyt = control<QRadioButton>(this, "RadioButtonOdczyt", "Odczyt", {8, 8, 150, 20}, "Odczyt wybranych składowych");
  RadioButtonOdczyt->setChecked(true);
  RadioButtonPelny = control<QRadioButton>(this, "RadioButtonPelny", "Pełny odczyt", {8, 30, 150, 20},
                                           "Odczyt wartości dla wybranych składowych wiodących");
  RadioButtonZera = control<QRadioButton>(this, "RadioButtonZera", "Miejsca zerowe", {8, 52, 150, 20},
                                          "Miejsca zerowe pokazywanej składowej");
  RadioButtonLista = control<QRadioButton>(this, "RadioButtonLista", "Pełna lista wartości", {8, 74, 150, 20},
                                           "Lista wartości dla wszystkich wariantów");
  RadioButtonZmienne = control<QRadioButton>(this, "RadioButtonZmienne", "Warianty zmienne", {8, 96, 150, 20},
                                             "Numery i wartości wariantów zmiennych");
  CheckBoxPrzyW = optionCheckBox(this, "CheckBoxPrzyW", "Wartość przy węźle", {8, 124, 150, 20},
                                     "Odczytywanie wartości w zadanej odległości od węzła");
  LabelOdleglosc = control<QLabel>(this, "LabelOdleglosc", "Odległość", {8, 148, 70, 16});
  LabelOdWezla = control<QLabel>(this, "LabelOdWezla", "od węzła", {8, 164, 70, 16});
  EditOdW = named(new NumericEdit(this), "EditOdW", {80, 150, 64, 20});
  EditOdW->setToolTip(utf8("Odległość od wezła"));
  EditOdW->setText("0 m");
  UpDownD = named(new UpDown(this), "UpDownD", {146, 150, 16, 20});
  GroupBoxSkladowe = named(new QGroupBox(utf8(" Składowe "), this), "GroupBoxSkladowe", {170, 4, 150, 190});
  const char* names[] = {"CheckBoxX", "CheckBoxY", "CheckBoxZ", "CheckBoxXx", "CheckBoxYy", "CheckBoxZz"};
  const char* captions[] = {"Siła N", "Siła Ty", "Siła Tz", "Moment Ms", "Moment My", "Moment Mz"};
  for (std::size_t c = 0; c < 6; ++c)
    CheckBoxSkladowe[c] = optionCheckBox(GroupBoxSkladowe, names[c], captions[c], {8, 18 + 22 * static_cast<int>(c), 130, 20});
  CheckBoxRys = optionCheckBox(GroupBoxSkladowe, "CheckBoxRys", "Zarys przek.", {8, 150, 130, 20});
  SpeedButtonZmien = optionSpeedButton(this, "SpeedButtonZmien", "Z", {170, 198, 24, 20}, "Zmiana ustaleń");
  SpeedButtonUsun = optionSpeedButton(this, "SpeedButtonUsun", "Usuń", {200, 198, 60, 20}, "Kasowanie wcześniejszych odczytów");
  SpeedButtonHelp = optionSpeedButton(this, "SpeedButtonHelp", "?", {8, 218, 26, 26});
  SpeedButtonAnuluj = optionSpeedButton(this, "SpeedButtonAnuluj", "Anuluj", {120, 218, 80, 26}, "Zamykanie okna bez dalszych działań");
  ButtonOK = namedButton(this, "ButtonOK", "OK", {240, 218, 80, 26});
  ButtonOK->setToolTip(utf8("Zamykanie okna i wybór miejsca"));
  installMetreEdit(*EditOdW, *ButtonOK);

  // The reference picks the options to start from, and the copy below is what the form edits. The
  // saved record is overwritten only by ButtonOKClick.
  auto& saved = forces_ ? state.later.readoutOptions.forces : state.later.readoutOptions.stresses;
  ReadoutOptionsWork = saved;
  const TReadoutOptionsRec& o = ReadoutOptionsWork;
  // The slot of a box is also its index in the stored components, so unused boxes are hidden and
  // the others keep their places. For kinds 3 and 4 the force boxes 0, 1 and 5 remain; for kind 5
  // they are 2, 3 and 4.
  const int k = static_cast<int>(state.JobHeader.kind());
  auto hide = [&](std::initializer_list<int> boxes) {
    for (int b : boxes) CheckBoxSkladowe[static_cast<std::size_t>(b)]->hide();
  };
  if (forces_) {
    setWindowTitle(utf8("Odczyt sił wewnętrznych"));
    if (k == 3 || k == 4) {
      CheckBoxSkladowe[1]->setText(utf8("Siła T"));
      CheckBoxSkladowe[5]->setText(utf8("Moment Mg"));
      hide({2, 3, 4});
    } else if (k == 5) {
      CheckBoxSkladowe[2]->setText(utf8("Siła T"));
      CheckBoxSkladowe[4]->setText(utf8("Moment Mg"));
      hide({0, 1, 5});
    }
    CheckBoxRys->hide();
  } else {
    setWindowTitle(utf8("Odczyt naprężeń"));
    // Kinds 6 and 10 keep all five stress boxes with separate "Tau ty" and "Tau tz". Kinds 3 and 4
    // keep the first three, and kind 5 drops only slot 3, the second "Tau t". The sixth box has no
    // stress and is hidden for every kind.
    const bool space = k == 6 || k == 10;
    const char* stress[] = {"Sigma +", "Sigma -", space ? "Tau ty" : "Tau t", space ? "Tau tz" : "Tau t", "Tau ts"};
    for (std::size_t c = 0; c < 5; ++c) CheckBoxSkladowe[c]->setText(utf8(stress[c]));
    if (k == 3 || k == 4) hide({3, 4});
    if (k == 5) hide({3});
    hide({5});
    CheckBoxRys->setEnabled(state.modes.StressComponent <= 2);
  }
  // Variant 0 is the envelope. The full read-out is offered only for forces in an envelope by
  // summation, and zero points are greyed when the envelope's extent is Together.
  const bool envelope = state.variants.CurrentVariant[0] == 0;
  RadioButtonPelny->setVisible(forces_ && envelope && state.options.envelopeRule == EnvelopeRule::Summation);
  RadioButtonPelny->setEnabled(envelope);
  RadioButtonZera->setVisible(forces_);
  RadioButtonZera->setEnabled(!envelope || state.options.envelopeExtent != EnvelopeExtent::Together);
  // A mode is taken back only while its button can be chosen: the saved
  // full read-out of the envelope is no mode of a single variant.
  if (o.mode == kFullReadoutMode && offered(RadioButtonPelny)) RadioButtonPelny->setChecked(true);
  else if (o.mode == kZeroPointMode && offered(RadioButtonZera)) RadioButtonZera->setChecked(true);
  // Mode 0 means that no component was stored as chosen, so the component now on the picture is
  // ticked instead. That number counts from 1: a value of 3 ticks box 2.
  if (o.mode != 0) {
    for (std::size_t c = 0; c < 6; ++c) CheckBoxSkladowe[c]->setChecked(o.components[c]);
  } else {
    const int shown = forces_ ? state.modes.ForceComponent : state.modes.StressComponent;
    for (std::size_t c = 0; c < 6; ++c) CheckBoxSkladowe[c]->setChecked(static_cast<int>(c) + 1 == shown);
  }
  // The radio buttons have the same parent, so checking one clears the rest. A stored full list
  // therefore replaces the mode restored above, and stored variable variants replace both.
  RadioButtonLista->setChecked(o.fullList);
  RadioButtonLista->setEnabled(state.variantCount() > 1);
  if (state.options.envelopeRule == EnvelopeRule::PermanentChoice) RadioButtonZmienne->setText(utf8("Nr.ekstremum"));
  RadioButtonZmienne->setVisible(envelope);
  if (o.variableVariants) RadioButtonZmienne->setChecked(true);
  CheckBoxPrzyW->setChecked(o.valueAtNode);
  EditOdW->setText(metreText(state, o.distanceFromNode, 2));
  CheckBoxRys->setChecked(o.sectionOutline);
  SpeedButtonUsun->setVisible(!state.later.ReadoutPlaces.empty());
  // Setting the tick from code emits no clicked signal, so the distance controls are enabled or
  // greyed by this direct call.
  CheckBoxPrzyWClick();

  connect(RadioButtonOdczyt, &QRadioButton::clicked, this, [this] { RadioButtonOdczytClick(); });
  connect(RadioButtonPelny, &QRadioButton::clicked, this, [this] { RadioButtonPelnyClick(); });
  connect(RadioButtonZera, &QRadioButton::clicked, this, [this] { RadioButtonZeraClick(); });
  connect(RadioButtonLista, &QRadioButton::clicked, this, [this] { RadioButtonListaClick(); });
  connect(RadioButtonZmienne, &QRadioButton::clicked, this, [this] { RadioButtonListaClick(); });
  connect(CheckBoxRys, &QCheckBox::clicked, this, [this] { CheckBoxRysClick(); });
  connect(CheckBoxPrzyW, &QCheckBox::clicked, this, [this] { CheckBoxPrzyWClick(); });
  UpDownD->setClickHandler([this](UpDownButton b) { UpDownDClick(b); });
  connect(SpeedButtonZmien, &QToolButton::clicked, this, [this] { SpeedButtonZmienClick(); });
  connect(SpeedButtonUsun, &QToolButton::clicked, this, [this] { SpeedButtonUsunClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// Uses isHidden because the constructor asks before the form is on the screen, when isVisible
// would still be false for every control.
bool TFormOdczytSW::offered(const QWidget* w) const { return !w->isHidden() && w->isEnabled(); }

// Undoes what the full read-out and the zero points did to the group and to CheckBoxRys. The ticks
// of the components stay as they are, and so does the enabled state of CheckBoxRys.
void TFormOdczytSW::resetMode() {
  for (QCheckBox* c : CheckBoxSkladowe) c->setEnabled(true);
  GroupBoxSkladowe->setTitle(utf8(" Składowe "));
  CheckBoxRys->setText(utf8("Zarys przek."));
  CheckBoxRys->setToolTip({});
  CheckBoxRys->setChecked(false);
  CheckBoxRys->setVisible(!forces_);
}

void TFormOdczytSW::RadioButtonOdczytClick() { resetMode(); }

// In this mode CheckBoxRys takes another meaning, listing all components, and its tick is still
// stored as sectionOutline. resetMode has to run first, as it would put back the old caption and
// hide the box for forces. Hidden boxes are ticked too, but ButtonOKClick leaves them out.
void TFormOdczytSW::RadioButtonPelnyClick() {
  resetMode();
  GroupBoxSkladowe->setTitle(utf8(" Wg "));
  for (QCheckBox* c : CheckBoxSkladowe) c->setChecked(true);
  SpeedButtonUsunClick();
  CheckBoxRys->setText(utf8("Składowe"));
  CheckBoxRys->setToolTip(utf8("Lista będzie zawierać wszystkie składowe"));
  CheckBoxRys->show();
  CheckBoxRys->setChecked(true);
}

// Takes the components from the forces menu instead of the user, and greys the boxes not ticked
// there.
void TFormOdczytSW::RadioButtonZeraClick() {
  resetMode();
  const ResultMenus& m = state_.resultMenus;
  auto on = [&](std::initializer_list<ModeItem> items) {
    for (ModeItem i : items)
      if (m.item(ResultMenu::Forces, i).checked) return true;
    return false;
  };
  // The menu items T and Mg have no fixed slot, so each ticks two boxes. With T checked, slots 1
  // and 2 are both ticked; job kinds 3 and 4 hide slot 2 and kind 5 hides slot 1, so only the
  // visible one is stored.
  const bool picked[] = {on({I::N}), on({I::T, I::Ty}), on({I::T, I::Tz}), on({I::Ms}), on({I::Mg, I::My}),
                         on({I::Mg, I::Mz})};
  for (std::size_t c = 0; c < 6; ++c) {
    CheckBoxSkladowe[c]->setChecked(picked[c]);
    CheckBoxSkladowe[c]->setEnabled(picked[c]);
  }
  // Zero points are not read at a set distance from a node, so that option is cleared; the next
  // call greys its controls, since setChecked does not emit clicked.
  CheckBoxPrzyW->setChecked(false);
  CheckBoxPrzyWClick();
  SpeedButtonUsunClick();
}

// Serves both the full list and the variable variants. Earlier read-outs are dropped at the click,
// before OK.
void TFormOdczytSW::RadioButtonListaClick() {
  resetMode();
  SpeedButtonUsunClick();
}

// Outside the full read-out, a ticked outline greys the components but keeps their ticks, which
// ButtonOKClick still stores. In the full read-out the box has its other meaning and the
// components stay enabled.
void TFormOdczytSW::CheckBoxRysClick() {
  if (RadioButtonPelny->isChecked()) return;
  for (QCheckBox* c : CheckBoxSkladowe) c->setEnabled(!CheckBoxRys->isChecked());
}

void TFormOdczytSW::CheckBoxPrzyWClick() {
  const bool on = CheckBoxPrzyW->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(EditOdW), static_cast<QWidget*>(UpDownD),
                     static_cast<QWidget*>(LabelOdleglosc), static_cast<QWidget*>(LabelOdWezla)})
    w->setEnabled(on);
}

// The step starts from the text in the field, so a value just typed is counted. Each click asks
// for a change of 0.1 up or down.
void TFormOdczytSW::UpDownDClick(UpDownButton button) {
  const double value = ParseReal(EditOdW->text().toStdString());
  EditOdW->setText(metreText(state_, steppedDistance(state_, value, button == UpDownButton::Up ? 0.1 : -0.1), 2));
}

// Inverts the choice rather than clearing it: with only the first of three visible boxes ticked,
// the other two end up ticked.
void TFormOdczytSW::SpeedButtonZmienClick() {
  for (QCheckBox* c : CheckBoxSkladowe)
    if (!c->isHidden()) c->setChecked(!c->isChecked());
}

// Takes effect at once, and Cancel does not bring the places back. The repaint follows the
// clearing so that the picture is drawn without them, and the button hides because nothing is left
// to delete.
void TFormOdczytSW::SpeedButtonUsunClick() {
  state_.later.ReadoutPlaces.clear();
  context_.view.repaint();
  SpeedButtonUsun->hide();
}

void TFormOdczytSW::SpeedButtonHelpClick() {
  context_.view.showPrompterTopic(forces_ ? "Odczyt sił wewnętrznych" : "Odczyt naprężeń", true);
}

void TFormOdczytSW::ButtonOKClick() {
  TReadoutOptionsRec& o = ReadoutOptionsWork;
  // A greyed box still counts if it is ticked; a hidden one never does.
  int chosen = 0;
  for (std::size_t c = 0; c < 6; ++c) {
    o.components[c] = !CheckBoxSkladowe[c]->isHidden() && CheckBoxSkladowe[c]->isChecked();
    chosen += o.components[c] ? 1 : 0;
  }
  // A special mode is stored only while its button is visible and enabled. Otherwise the mode
  // tells none, one or several components: 0, 1 and 4 chosen boxes give 0, 1 and 2.
  if (RadioButtonPelny->isChecked() && offered(RadioButtonPelny)) o.mode = kFullReadoutMode;
  else if (RadioButtonZera->isChecked() && offered(RadioButtonZera)) o.mode = kZeroPointMode;
  else o.mode = std::min(chosen, 2);
  // A full read-out restored by the constructor was never clicked, so its handler has not cleared
  // the earlier places.
  if (o.mode == kFullReadoutMode) state_.later.ReadoutPlaces.clear();
  o.sectionOutline = CheckBoxRys->isChecked() && CheckBoxRys->isEnabled();
  o.fullList = RadioButtonLista->isChecked();
  o.variableVariants = RadioButtonZmienne->isChecked();
  o.valueAtNode = CheckBoxPrzyW->isChecked();
  // With the option off the field is not read, and the distance saved earlier is kept for next
  // time.
  if (o.valueAtNode) o.distanceFromNode = ParseReal(EditOdW->text().toStdString());
  (forces_ ? state_.later.readoutOptions.forces : state_.later.readoutOptions.stresses) = o;
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
