/*
 * Two modal dialogs that choose the reaction components and axes, one for reading reactions off
 * the picture and one for the reaction list. Each constructor loads its controls from ResultsState
 * and ButtonOKClick writes them back, so Cancel drops the choices. In the readout dialog some
 * clicks act at once: they clear readout places and wall nodes or delete the job's SSC file, and
 * Cancel does not bring those back.
 */
#include "postra/window/reaction_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cstring>

#include "jobfiles/bound_files.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/window/option_edits.h"

namespace tarvo {

namespace {

// The index is shared with the captions, the component masks and the stored marks: 0 to 2 are the
// reactions X, Y, Z and 3 to 5 the moments.
constexpr const char* kBoxNames[] = {"CheckBoxRX", "CheckBoxRY", "CheckBoxRZ",
                                     "CheckBoxMX", "CheckBoxMY", "CheckBoxMZ"};

// What the job's support types make possible: columns read at their bottom
// and top (both dimensions given) and wall averages.
struct SupportChoices {
  bool column = false;
  bool wall = false;
};

// A missing or unreadable TYP file gives neither choice, which simply hides the controls that
// depend on it.
SupportChoices supportChoices(const ResultsState& s) {
  SupportChoices out;
  if (!s.job.exists("TYP")) return out;
  auto types = s.job.readAll(files::kTYP);
  if (!types) return out;
  for (const TSupportTypeRec& t : *types) {
    double first = 0;
    // The first dimension is taken from byte 88 of the raw record; memcpy reads it whatever its
    // alignment. A column counts only if this and value1 are both positive, so 0.3 with 0 does not
    // qualify.
    std::memcpy(&first, t.raw.data() + 88, sizeof first);
    if (t.supportKind == static_cast<std::uint8_t>(SupportKind::Column) && first > 0 && t.value1 > 0) out.column = true;
    if (t.supportKind == static_cast<std::uint8_t>(SupportKind::Wall)) out.wall = true;
  }
  return out;
}

bool hasNodalSystems(const ResultsState& s) { return !s.model.NodalSystems.empty(); }

// Hidden boxes are skipped, so components the model lacks keep their marks.
void invert(const std::array<QCheckBox*, 6>& boxes) {
  for (QCheckBox* c : boxes)
    if (!c->isHidden()) c->setChecked(!c->isChecked());
}

// Two columns of three: index 4 falls in column 1, row 1, that is 100 to the right and 22 down.
std::array<QCheckBox*, 6> componentBoxes(QWidget* parent, const char* const captions[6], int left, int top) {
  std::array<QCheckBox*, 6> boxes{};
  for (std::size_t c = 0; c < 6; ++c)
    boxes[c] = optionCheckBox(parent, kBoxNames[c], captions[c],
                              {left + 100 * static_cast<int>(c / 3), top + 22 * static_cast<int>(c % 3), 96, 20});
  return boxes;
}

// A mark is set even on a box that gets hidden; checkedShown filters it out when the choice is
// stored.
void showAvailable(const ResultsState& s, const std::array<QCheckBox*, 6>& boxes, const std::array<bool, 6>& marks) {
  for (std::size_t c = 0; c < 6; ++c) {
    boxes[c]->setVisible(s.model.FixedComponentMask[c] != 0);
    boxes[c]->setChecked(marks[c]);
  }
}

// isHidden is asked rather than isVisible because a child of a dialog not yet shown, or already
// closed, is not visible even when nobody hid it.
std::array<bool, 6> checkedShown(const std::array<QCheckBox*, 6>& boxes) {
  std::array<bool, 6> out{};
  for (std::size_t c = 0; c < 6; ++c) out[c] = !boxes[c]->isHidden() && boxes[c]->isChecked();
  return out;
}

}  // namespace

// Once a readout choice has been stored (mode not 0), its components are used. Before that the
// marks follow the result menu: with Reakcje checked just the forces 0 to 2 can be marked,
// otherwise just the moments 3 to 5, each only where the model's reaction mask allows it.
std::array<bool, 6> reactionDialogMarks(const ResultsState& s) {
  const TReadoutOptionsRec& o = s.later.readoutOptions.reactions;
  if (o.mode != 0) return o.components;
  std::array<bool, 6> marks{};
  const bool forces = s.resultMenus.item(ResultMenu::Reactions, ModeItem::Reakcje).checked;
  for (std::size_t c = 0; c < 6; ++c) marks[c] = s.model.ReactionComponentMask[c] != 0 && (c < 3) == forces;
  return marks;
}

TFormOdczytR::TFormOdczytR(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormOdczytR");
  setWindowTitle(utf8("Odczyt reakcji"));
  setClientSize(330, 290);
  applyDialogColour(context.settings);
  GroupBoxSkladowe = named(new QGroupBox(utf8(" Składowe "), this), "GroupBoxSkladowe", {8, 4, 240, 92});
  const char* captions[] = {"Reakcja X", "Reakcja Y", "Reakcja Z", "MomUtw.X", "MomUtw.Y", "MomUtw.Z"};
  CheckBoxSkladowe = componentBoxes(GroupBoxSkladowe, captions, 8, 18);
  SpeedButtonZmien = optionSpeedButton(this, "SpeedButtonZmien", "Z", {256, 10, 24, 20}, "Zmiana ustaleń");
  RadioButtonWezlowy = named(new QRadioButton(utf8("Układ węzłowy"), this), "RadioButtonWezlowy", {8, 102, 130, 20});
  RadioButtonGlobalny = named(new QRadioButton(utf8("Układ globalny"), this), "RadioButtonGlobalny", {150, 102, 130, 20});
  CheckBoxPelnyOdczyt = optionCheckBox(this, "CheckBoxPelnyOdczyt", "Pełny odczyt", {8, 128, 130, 20});
  CheckBoxWszystkie = optionCheckBox(this, "CheckBoxWszystkie", "Składowe", {150, 128, 130, 20},
                                     "Lista będzie zawierać wszystkie składowe");
  CheckBoxSlupy = optionCheckBox(this, "CheckBoxSlupy", "Słupy dół/góra", {8, 152, 130, 20});
  CheckBoxPelnaL = optionCheckBox(this, "CheckBoxPelnaL", "Pełna lista", {8, 176, 130, 20});
  CheckBoxZm = optionCheckBox(this, "CheckBoxZm", "War.zmienne", {150, 176, 130, 20});
  CheckBoxSciany = optionCheckBox(this, "CheckBoxSciany", "Średnie ze ścian", {8, 200, 160, 20});
  SpeedButtonUsun = optionSpeedButton(this, "SpeedButtonUsun", "Usuń", {200, 200, 60, 20}, "Kasowanie wześniejszych odczytów");
  SpeedButtonHelp = optionSpeedButton(this, "SpeedButtonHelp", "?", {8, 250, 26, 26});
  SpeedButtonAnuluj = optionSpeedButton(this, "SpeedButtonAnuluj", "Anuluj", {150, 250, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {240, 250, 80, 26});

  const TReadoutOptionsRec& o = state.later.readoutOptions.reactions;
  const SupportChoices choices = supportChoices(state);
  const bool nodal = hasNodalSystems(state);
  RadioButtonWezlowy->setChecked(o.nodalAxes);
  RadioButtonGlobalny->setChecked(!o.nodalAxes);
  // Nodal axes are offered if the job has nodal systems or wall supports. The radio buttons share
  // a parent and so exclude each other: checking the global one clears the other before it is
  // hidden.
  if (!nodal && !choices.wall) {
    RadioButtonGlobalny->setChecked(true);
    RadioButtonWezlowy->hide();
  }
  // A current variant of 0 or less stands for the envelope. The full readout is offered just for
  // an envelope made by summation.
  const bool envelope = state.variants.CurrentVariant[0] <= 0;
  const bool full = envelope && state.options.envelopeRule == EnvelopeRule::Summation;
  CheckBoxPelnyOdczyt->setVisible(full);
  CheckBoxPelnyOdczyt->setChecked(full && o.mode == kFullReadoutMode);
  // The field sectionOutline serves two boxes: CheckBoxWszystkie in a full readout and
  // CheckBoxSlupy otherwise. ButtonOKClick stores it by the same split, so both places must change
  // together.
  if (CheckBoxPelnyOdczyt->isChecked()) CheckBoxWszystkie->setChecked(o.sectionOutline);
  else CheckBoxSlupy->setChecked(o.sectionOutline);
  CheckBoxSlupy->setVisible(choices.column && !(envelope && state.options.envelopeExtent == EnvelopeExtent::Together));
  CheckBoxPelnaL->setChecked(o.fullList);
  CheckBoxPelnaL->setEnabled(state.variantCount() > 1);
  CheckBoxZm->setVisible(full);
  CheckBoxZm->setChecked(o.variableVariants);
  CheckBoxSciany->setVisible(choices.wall);
  CheckBoxSciany->setChecked(state.pick.wallAverages);
  showAvailable(state, CheckBoxSkladowe, reactionDialogMarks(state));
  SpeedButtonUsun->setVisible(!state.later.ReadoutPlaces.empty() || !state.WallNodes.empty());
  // Needs the visibility and the check of CheckBoxPelnyOdczyt set above.
  showKindControls();

  connect(SpeedButtonZmien, &QToolButton::clicked, this, [this] { SpeedButtonZmienClick(); });
  connect(SpeedButtonUsun, &QToolButton::clicked, this, [this] { SpeedButtonUsunClick(); });
  // The clicked signal comes from the user's clicks and not from setChecked, so filling in the
  // controls never runs these handlers, which would clear the readout places.
  for (QCheckBox* box : {CheckBoxWszystkie, CheckBoxPelnyOdczyt, CheckBoxSlupy, CheckBoxZm})
    connect(box, &QCheckBox::clicked, this, [this] { KindClick(); });
  connect(CheckBoxPelnaL, &QCheckBox::clicked, this, [this] { CheckBoxPelnaLClick(); });
  connect(CheckBoxSciany, &QCheckBox::clicked, this, [this] { CheckBoxScianyClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this,
          [this] { context_.view.showPrompterTopic("Reakcje/Profil odczytu", true); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// Passing false marks the automatic showing of the topic; the "?" button passes true for a
// request.
void TFormOdczytR::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  context_.view.showPrompterTopic("Reakcje/Profil odczytu", false);
}

void TFormOdczytR::showKindControls() {
  const bool full = CheckBoxPelnyOdczyt->isChecked();
  CheckBoxWszystkie->setVisible(full && !CheckBoxPelnyOdczyt->isHidden());
  GroupBoxSkladowe->setTitle(utf8(full ? " Wg " : " Składowe "));
}

void TFormOdczytR::SpeedButtonZmienClick() { invert(CheckBoxSkladowe); }

// Drops the wall nodes and readout places together with the SSC file. If the file cannot be
// removed, the message is shown and the lists in memory are emptied all the same.
void TFormOdczytR::SpeedButtonUsunClick() {
  state_.WallNodes.clear();
  if (state_.job.exists("SSC"))
    if (Status s = state_.job.remove("SSC"); !s.isOk()) showError(context_.ui, s.message());
  state_.later.ReadoutPlaces.clear();
  context_.view.repaint();
  SpeedButtonUsun->hide();
}

// Another kind of readout makes the places picked so far invalid, so they are cleared, and the
// controls that wall averages had locked are freed again. The SSC file stays, so
// CheckBoxScianyClick can still load the walls from it.
void TFormOdczytR::KindClick() {
  CheckBoxSkladowe[3]->setChecked(true);
  CheckBoxSkladowe[3]->setEnabled(true);
  CheckBoxSkladowe[4]->setChecked(true);
  RadioButtonGlobalny->setEnabled(true);
  state_.later.ReadoutPlaces.clear();
  if (!state_.WallNodes.empty()) {
    state_.WallNodes.clear();
    context_.view.repaint();
  }
  showKindControls();
}

void TFormOdczytR::CheckBoxPelnaLClick() {
  RadioButtonGlobalny->setEnabled(true);
  // This also deletes the SSC file, but only when there were readout places; without them just the
  // wall nodes in memory go.
  if (!state_.later.ReadoutPlaces.empty()) SpeedButtonUsunClick();
  state_.WallNodes.clear();
  CheckBoxWszystkie->hide();
  CheckBoxSkladowe[3]->setEnabled(true);
}

// Wall averages force nodal axes and exclude the moment at index 3. Unticking unlocks both
// controls but does not restore what was checked before.
void TFormOdczytR::CheckBoxScianyClick() {
  if (!CheckBoxSciany->isChecked()) {
    RadioButtonGlobalny->setEnabled(true);
    CheckBoxSkladowe[3]->setEnabled(true);
    return;
  }
  if (!state_.later.ReadoutPlaces.empty()) context_.view.repaint();
  state_.later.ReadoutPlaces.clear();
  // This box is shown only for jobs with wall supports, and there the constructor leaves the nodal
  // button visible, so ButtonOKClick will store nodal axes.
  RadioButtonWezlowy->setChecked(true);
  RadioButtonGlobalny->setEnabled(false);
  // Walls chosen earlier come back from the job's SSC file, and the picture is redrawn only if
  // they could be read.
  if (state_.job.exists("SSC") && readWallNodes(state_)) context_.view.repaint();
  CheckBoxSkladowe[3]->setChecked(false);
  CheckBoxSkladowe[3]->setEnabled(false);
  // The readout places were just cleared, so wall nodes are all that is left to delete.
  SpeedButtonUsun->setVisible(!state_.WallNodes.empty());
}

// A hidden box or button counts as off even when its check is still set, so a choice the job does
// not offer is not stored.
void TFormOdczytR::ButtonOKClick() {
  TReadoutOptionsRec& o = state_.later.readoutOptions.reactions;
  const bool full = !CheckBoxPelnyOdczyt->isHidden() && CheckBoxPelnyOdczyt->isChecked();
  o.nodalAxes = !RadioButtonWezlowy->isHidden() && RadioButtonWezlowy->isChecked();
  // Both dialogs start from the stored components once mode is not 0; the plain readout's 2 is
  // enough for that.
  o.mode = full ? kFullReadoutMode : 2;
  o.components = checkedShown(CheckBoxSkladowe);
  o.fullList = CheckBoxPelnaL->isChecked();
  o.variableVariants = !CheckBoxZm->isHidden() && CheckBoxZm->isChecked();
  o.sectionOutline = full ? CheckBoxWszystkie->isChecked() : CheckBoxSlupy->isChecked();
  state_.pick.wallAverages = !CheckBoxSciany->isHidden() && CheckBoxSciany->isChecked();
  closeWith(ModalResult::OK);
}

TFormProfilRea::TFormProfilRea(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormProfilRea");
  setWindowTitle(utf8("Lista reakcji"));
  setClientSize(300, 230);
  applyDialogColour(context.settings);
  const char* captions[] = {"Reakcja X", "Reakcja Y", "Reakcja Z", "mom.Utw.X", "mom.Utw.Y", "mom.Utw.Z"};
  CheckBoxSkladowe = componentBoxes(this, captions, 8, 8);
  SpeedButtonZmien = optionSpeedButton(this, "SpeedButtonZmien", "Z", {216, 8, 24, 20}, "Zmiana ustaleń");
  RadioButtonWezlowy =
      named(new QRadioButton(utf8("W układach węzłowych"), this), "RadioButtonWezlowy", {8, 80, 180, 20});
  RadioButtonGlobalny =
      named(new QRadioButton(utf8("W układzie globalnym"), this), "RadioButtonGlobalny", {8, 102, 180, 20});
  CheckBoxOdleglosci = optionCheckBox(this, "CheckBoxOdleglosci", "Odleg.między węzłami", {8, 128, 180, 20});
  CheckBoxUsrednione = optionCheckBox(this, "CheckBoxUsrednione", "Uśrednione [*/m]", {8, 150, 180, 20});
  CheckBoxSumy = optionCheckBox(this, "CheckBoxSumy", "Sumy składowych", {8, 172, 180, 20});
  SpeedButtonHelp = optionSpeedButton(this, "SpeedButtonHelp", "?", {8, 198, 26, 26});
  SpeedButtonAnuluj = optionSpeedButton(this, "SpeedButtonAnuluj", "Anuluj", {120, 198, 80, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {210, 198, 80, 26});

  const TListProfileRec& o = state.lists.ReactionListOptions;
  const bool nodal = hasNodalSystems(state);
  // Without nodal systems the global button is checked whatever was stored, and the nodal one is
  // hidden.
  RadioButtonWezlowy->setChecked(nodal && o.nodalSystems);
  RadioButtonGlobalny->setChecked(!nodal || !o.nodalSystems);
  RadioButtonWezlowy->setVisible(nodal);
  // Any nonzero distanceKind shows as checked, while OK stores 2 or 0. The fields intermediate and
  // middle stand behind the boxes for averages and sums, which their names do not tell.
  CheckBoxOdleglosci->setChecked(o.distanceKind != 0);
  CheckBoxUsrednione->setChecked(o.intermediate);
  CheckBoxSumy->setChecked(o.middle);
  // The opening marks are those of the readout dialog, but OK stores the result in
  // ReactionListOptions and leaves the readout options as they are.
  showAvailable(state, CheckBoxSkladowe, reactionDialogMarks(state));

  connect(SpeedButtonZmien, &QToolButton::clicked, this, [this] { SpeedButtonZmienClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this,
          [this] { context_.view.showPrompterTopic("Reakcje/Profil listy", true); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFormProfilRea::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  context_.view.showPrompterTopic("Reakcje/Profil listy", false);
}

void TFormProfilRea::SpeedButtonZmienClick() { invert(CheckBoxSkladowe); }

void TFormProfilRea::ButtonOKClick() {
  TListProfileRec& o = state_.lists.ReactionListOptions;
  // Without nodal systems the stored reactions are the global ones.
  o.nodalSystems = !hasNodalSystems(state_) || RadioButtonWezlowy->isChecked();
  o.intermediate = CheckBoxUsrednione->isChecked();
  o.middle = CheckBoxSumy->isChecked();
  o.distanceKind = CheckBoxOdleglosci->isChecked() ? 2 : 0;
  o.components = checkedShown(CheckBoxSkladowe);
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
