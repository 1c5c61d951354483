/*
 * Serves the deflection, force and stress lists with one options dialog. Which list it serves is
 * settled once, at construction, from the pending pick. The constructor builds a common set of
 * controls, copies the saved profile of that list, then renames and hides controls to suit the
 * list and the model kind. Whether a box is hidden matters later too, since ButtonOKClick stores
 * many hidden boxes as off. The click handlers keep the places along an element consistent, and an
 * accepted profile replaces the saved one.
 */
#include "postra/window/t_form_profil.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/readouts/deflection_commands.h"
#include "postra/core/readouts/readout_lists.h"
#include "postra/window/option_edits.h"

namespace tarvo {

namespace {

// The rules below compare model kinds by number, as in k > 2 or k < 7, so renumbering ModelKind
// would change what the dialog offers.
int code(ModelKind k) { return static_cast<int>(k); }

// Boxes hidden by model kind, per list.
std::array<bool, 6> hiddenBoxes(ProfileList list, ModelKind kind) {
  // A 1 hides the box, in the order X, Y, Z, Xx, Yy, Zz. For deflections of kind 1, {0, 1, 0, 1,
  // 1, 1} leaves X and Z. An empty result hides nothing.
  const int k = code(kind);
  switch (list) {
    case ProfileList::Deflections:
      switch (k) {
        case 1: return {0, 1, 0, 1, 1, 1};
        case 2: return {0, 0, 0, 1, 1, 1};
        case 3: return {0, 0, 1, 1, 1, 0};
        case 4: return {0, 1, 0, 1, 0, 1};
        case 5:
        case 9: return {1, 1, 0, 0, 0, 1};
        case 7:
        case 8: return {0, 0, 1, 1, 1, 1};
        default: return {};
      }
    case ProfileList::Forces:
      if (k == 1 || k == 2) return {0, 1, 1, 1, 1, 1};
      // Leaves boxes 0, 1 and 5, which the force list captions N, T and Mg.
      if (k == 3 || k == 4) return {0, 0, 1, 1, 1, 0};
      if (k == 5) return {1, 1, 0, 0, 0, 1};
      return {};
    case ProfileList::Stresses:
      if (k == 1 || k == 2) return {0, 1, 1, 1, 1, 1};
      if (k == 3 || k == 4) return {0, 0, 0, 1, 1, 1};
      if (k == 5) return {0, 0, 0, 1, 0, 1};
      // The sixth box is hidden for every kind in the stress list, which has only five captions.
      return {0, 0, 0, 0, 0, 1};
  }
  return {};
}

}  // namespace

// The deflection flag is tested before the force flag, and stresses are served when neither is
// set.
ProfileList servedProfileList(const ResultsState& state) {
  if (state.pick.flag(PendingAction::DeflectionList)) return ProfileList::Deflections;
  if (state.pick.flag(PendingAction::ForceList)) return ProfileList::Forces;
  return ProfileList::Stresses;
}

// list_ is fixed here, so a change of the pending pick while the dialog is open cannot redirect
// the profile to another list.
TFormProfil::TFormProfil(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context), list_(servedProfileList(state)) {
  setObjectName("FormProfil");
  setClientSize(330, 260);
  applyDialogColour(context.settings);
  GroupBoxWartosci = named(new QGroupBox(utf8(" Wartości "), this), "GroupBoxWartosci", {8, 4, 200, 170});
  QWidget* g = GroupBoxWartosci;
  CheckBoxW = optionCheckBox(g, "CheckBoxW", "przywęzłowe", {8, 18, 100, 20}, "Wartości przywęzłowwe");
  CheckBoxW->setChecked(true);
  EditW = named(new NumericEdit(g), "EditW", {110, 18, 64, 20});
  EditW->setToolTip(utf8("Odległość od węzła"));
  EditW->setText("0 m");
  UpDownW = named(new UpDown(g), "UpDownW", {176, 18, 16, 20});
  CheckBoxP = optionCheckBox(g, "CheckBoxP", "pośrednie co", {8, 44, 100, 20}, "Dodatkowe wartości pośrednie w elemencie");
  EditP = named(new NumericEdit(g), "EditP", {110, 44, 64, 20});
  EditP->setToolTip(utf8("Odległość miedzy kolejnymi miejscami"));
  UpDownP = named(new UpDown(g), "UpDownP", {176, 44, 16, 20});
  EditP->setEnabled(false);
  UpDownP->setEnabled(false);
  CheckBoxS = optionCheckBox(g, "CheckBoxS", "w środku elementu", {8, 70, 180, 20});
  CheckBoxEx = optionCheckBox(g, "CheckBoxEx", "w miejscu ekstremum", {8, 96, 180, 20}, "Dodatkowa wartość w środku elementu");
  CheckBoxLokalne = optionCheckBox(g, "CheckBoxLokalne", "W układach węzłowych", {8, 122, 180, 20});
  CheckBoxLokalne->hide();
  GroupBoxOdleglosc = named(new QGroupBox(utf8(" Odległość w "), this), "GroupBoxOdleglosc", {8, 178, 200, 44});
  CheckBoxElem = optionCheckBox(GroupBoxOdleglosc, "CheckBoxElem", "elemencie", {8, 18, 90, 20},
                          "Odległość mierzona osobno dla każdego elementu");
  CheckBoxOdc = optionCheckBox(GroupBoxOdleglosc, "CheckBoxOdc", "odcinku", {100, 18, 90, 20},
                         "Odległość mierzona od węzła początkowego odcinka");
  GroupBoxSkladowe = named(new QGroupBox(utf8(" Składowe "), this), "GroupBoxSkladowe", {214, 4, 108, 190});
  const char* names[] = {"CheckBoxX", "CheckBoxY", "CheckBoxZ", "CheckBoxXx", "CheckBoxYy", "CheckBoxZz"};
  const char* captions[] = {"ugiecie X", "Y", "Z", "Xx", "Yy", "Zz"};
  for (std::size_t c = 0; c < 6; ++c)
    CheckBoxSkladowe[c] = optionCheckBox(GroupBoxSkladowe, names[c], captions[c], {8, 18 + 24 * static_cast<int>(c), 96, 20});
  CheckBoxSkladowe[2]->setChecked(true);
  SpeedButtonZero = optionSpeedButton(GroupBoxSkladowe, "SpeedButtonZero", "Z", {8, 164, 24, 20}, "Zmiana ustaleń");
  ButtonOK = namedButton(this, "ButtonOK", "OK", {214, 228, 60, 26});
  SpeedButtonAnuluj = optionSpeedButton(this, "SpeedButtonAnuluj", "Anuluj", {120, 228, 80, 26});
  SpeedButtonHelp = optionSpeedButton(this, "SpeedButtonHelp", "?", {8, 228, 26, 26});
  for (NumericEdit* e : {EditW, EditP}) installMetreEdit(*e, *ButtonOK);

  // The saved options of the served list.
  ListProfileWork = saved();
  const ModelKind kind = state.JobHeader.kind();
  const int k = code(kind);
  // This is the dialog's own copy, so defaults filled in below do not reach the saved profile
  // unless OK is pressed.
  auto& work = ListProfileWork;
  bool anyComponent = false;
  for (bool c : work.components) anyComponent = anyComponent || c;
  // A force list with nothing saved starts with all components. Setting anyComponent in the same
  // statement makes the next test apply them to the boxes; those the model kind lacks are hidden
  // below and dropped on OK.
  if (list_ == ProfileList::Forces && !anyComponent) work.components.fill(true), anyComponent = true;
  if (anyComponent)
    for (std::size_t c = 0; c < 6; ++c) CheckBoxSkladowe[c]->setChecked(work.components[c]);

  const auto hidden = hiddenBoxes(list_, kind);
  for (std::size_t c = 0; c < 6; ++c) CheckBoxSkladowe[c]->setVisible(!hidden[c]);
  // The first deflection list ticks every translation the model kind has:
  // the form's Z alone is hidden on a straight beam, whose list then could
  // not start.
  if (list_ == ProfileList::Deflections && !anyComponent)
    for (std::size_t c = 0; c < 3; ++c) CheckBoxSkladowe[c]->setChecked(!hidden[c]);
  // Captions are given in box order from the first box, at most six. A shorter list leaves the
  // remaining captions as they were.
  auto caption = [&](std::initializer_list<const char*> texts) {
    std::size_t c = 0;
    for (const char* t : texts) CheckBoxSkladowe[c++]->setText(utf8(t));
  };
  // Kinds 1 and 2 get no choice of places in the force and stress lists: the place boxes are
  // hidden and the middle of the element is ticked.
  const bool beyondTrusses = k > 2;
  switch (list_) {
    case ProfileList::Deflections: {
      setWindowTitle(utf8(state.dynamics ? "Lista wartości" : "Lista przemieszczeń"));
      // Checked, the values of a node with a nodal system are given in it.
      CheckBoxLokalne->setVisible(!state.model.NodalSystems.empty());
      CheckBoxLokalne->setChecked(work.nodalSystems);
      caption({kind == ModelKind::Axisymmetric ? "Ugięcia R" : "Ugięcia X", "Ugięcia Y", "Ugięcia Z", "Kąty Xx",
               "Kąty Yy", "Kąty Zz"});
      // Deflections are listed at the nodes themselves, so the distance is hidden and the box is
      // renamed to match.
      setShown({EditW, UpDownW}, false);
      CheckBoxW->setText(utf8("węzłowe"));
      setShown({CheckBoxP, EditP, UpDownP, CheckBoxElem}, k < 7);
      // Dynamic results offer three directions only; the new captions replace the first three and
      // the rotations are hidden.
      if (state.dynamics) {
        caption({"kier.X", "kier.Y", "kier.Z"});
        for (std::size_t c = 3; c < 6; ++c) CheckBoxSkladowe[c]->hide();
      }
      break;
    }
    case ProfileList::Forces: {
      setWindowTitle(utf8("Lista sił wewnętrznych"));
      // Kinds 6 and 10 name the y and z components apart. Kinds 1 to 5 show at most one of each
      // pair, so both boxes can carry the same caption.
      const bool space = k == 6 || k == 10;
      caption({"Siła N", space ? "Siła Ty" : "Siła T", space ? "Siła Tz" : "Siła T", "Moment Ms",
               space ? "Moment My" : "Moment Mg", space ? "Moment Mz" : "Moment Mg"});
      setShown({CheckBoxW, EditW, UpDownW, CheckBoxP, EditP, UpDownP, CheckBoxS, CheckBoxElem}, beyondTrusses);
      CheckBoxEx->setText(utf8("Pełna lista ekstremów"));
      // The full list of extremes is offered only while the first entry of CurrentVariant is 0.
      CheckBoxEx->setVisible(state.variants.CurrentVariant[0] == 0 && beyondTrusses);
      CheckBoxEx->setChecked(work.extremum);
      if (!beyondTrusses) CheckBoxS->setChecked(true);
      break;
    }
    case ProfileList::Stresses: {
      setWindowTitle(utf8("Lista naprężeń"));
      const bool space = k == 6 || k == 10;
      caption({k < 3 ? "Sigma s" : "Sigma s+", "Sigma s-", space ? "Tau ty" : "Tau t", space ? "Tau tz" : "Tau t",
               "Tau ts"});
      setShown({CheckBoxW, EditW, UpDownW, CheckBoxP, EditP, UpDownP, CheckBoxS, CheckBoxElem}, beyondTrusses);
      // The extreme search of the lists evaluates forces only.
      CheckBoxEx->hide();
      if (!beyondTrusses) CheckBoxS->setChecked(true);
      break;
    }
  }
  // A negative distance means that values near the nodes are off, while 0 is a valid distance, at
  // the node itself. ButtonOKClick writes -1 for off.
  if (work.atNodeDistance >= 0) {
    EditW->setText(metreText(state, work.atNodeDistance, 2));
    CheckBoxW->setChecked(true);
  } else {
    CheckBoxW->setChecked(false);
  }
  CheckBoxP->setChecked(work.intermediate);
  EditP->setEnabled(work.intermediate);
  UpDownP->setEnabled(work.intermediate);
  // The saved choice must not overwrite the middle tick forced above for kinds 1 and 2.
  if (beyondTrusses) CheckBoxS->setChecked(work.middle);
  // distanceKind is 1 for a distance measured in each element, 2 for one measured along the
  // segment and 0 for neither.
  CheckBoxElem->setChecked(work.distanceKind == 1);
  CheckBoxOdc->setChecked(work.distanceKind == 2);
  const TListProfileRec& force = state.lists.ForceListProfile;
  const TListProfileRec& stress = state.lists.StressListProfile;
  // The force and stress lists reopen with their saved step if it is above zero; otherwise the
  // spacing starts from AnalysisStep.
  double spacing = state.AnalysisStep;
  if (list_ == ProfileList::Forces && force.step > 0) spacing = force.step;
  if (list_ == ProfileList::Stresses && stress.step > 0) spacing = stress.step;
  EditP->setText(metreText(state, spacing, 4));
  // Records which place controls apply to this list and model, so that CheckBoxExClick can bring
  // back just those. It has to run after the switch above has settled them. isHidden is used
  // because isVisible would be false for all of them until the dialog is shown.
  for (QWidget* w : {static_cast<QWidget*>(CheckBoxW), static_cast<QWidget*>(EditW), static_cast<QWidget*>(UpDownW),
                     static_cast<QWidget*>(CheckBoxP), static_cast<QWidget*>(EditP), static_cast<QWidget*>(UpDownP),
                     static_cast<QWidget*>(CheckBoxS), static_cast<QWidget*>(CheckBoxElem)})
    placeBoxes_.emplace_back(w, !w->isHidden());
  // A profile saved with the extremes on opens with the place controls already hidden, as after a
  // click on that box.
  if (CheckBoxEx->isChecked() && !CheckBoxEx->isHidden())
    for (auto& [w, base] : placeBoxes_) w->hide();

  connect(CheckBoxW, &QCheckBox::clicked, this, [this] { CheckBoxWClick(); });
  connect(CheckBoxP, &QCheckBox::clicked, this, [this] { CheckBoxPClick(); });
  connect(CheckBoxS, &QCheckBox::clicked, this, [this] { CheckBoxSClick(); });
  connect(CheckBoxEx, &QCheckBox::clicked, this, [this] { CheckBoxExClick(); });
  connect(CheckBoxLokalne, &QCheckBox::clicked, this, [this] { CheckBoxLokalneClick(); });
  connect(CheckBoxElem, &QCheckBox::clicked, this, [this] { CheckBoxElemClick(); });
  connect(CheckBoxOdc, &QCheckBox::clicked, this, [this] { CheckBoxOdcClick(); });
  UpDownW->setClickHandler([this](UpDownButton b) { UpDownWClick(b); });
  UpDownP->setClickHandler([this](UpDownButton b) { UpDownPClick(b); });
  connect(SpeedButtonZero, &QToolButton::clicked, this, [this] { SpeedButtonZeroClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// Returns a reference, so the constructor reads and ButtonOKClick overwrites the same stored
// profile.
TListProfileRec& TFormProfil::saved() {
  switch (list_) {
    case ProfileList::Deflections: return state_.lists.DeflectionListProfile;
    case ProfileList::Forces: return state_.lists.ForceListProfile;
    default: return state_.lists.StressListProfile;
  }
}

std::string TFormProfil::topic() const {
  switch (list_) {
    case ProfileList::Deflections: return "Ugięcia/Lista/Profil";
    case ProfileList::Forces: return "Siły wewnętrzne/Lista/Profil";
    default: return "Naprężenia/Lista/Profil";
  }
}

// Tells whether the control itself was hidden, regardless of whether the dialog is on the screen.
bool TFormProfil::shown(const QWidget* w) const { return !w->isHidden(); }

void TFormProfil::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

void TFormProfil::FormActivate() { context_.view.showPrompterTopic(topic(), false); }

// Keeps the list from ending up without places: if nodes, intermediate points and middle are all
// off, the nodes are ticked.
void TFormProfil::fallBackToNodes() {
  if (!CheckBoxW->isChecked() && !CheckBoxP->isChecked() && !CheckBoxS->isChecked()) CheckBoxW->setChecked(true);
}

// Node values and the middle exclude each other here. When the last place is unticked this handler
// turns to the middle, because fallBackToNodes would tick the very box the user has just cleared.
void TFormProfil::CheckBoxWClick() {
  if (CheckBoxW->isChecked()) CheckBoxS->setChecked(false);
  EditW->setEnabled(CheckBoxW->isChecked());
  UpDownW->setEnabled(CheckBoxW->isChecked());
  if (!CheckBoxW->isChecked() && !CheckBoxP->isChecked() && !CheckBoxS->isChecked()) CheckBoxS->setChecked(true);
}

// Intermediate points replace the middle value. If they were the only place and are unticked, the
// nodes take over: W off and P on becomes W on and P off.
void TFormProfil::CheckBoxPClick() {
  if (CheckBoxP->isChecked()) CheckBoxS->setChecked(false);
  EditP->setEnabled(CheckBoxP->isChecked());
  UpDownP->setEnabled(CheckBoxP->isChecked());
  fallBackToNodes();
}

// The reverse of CheckBoxPClick: ticking the middle drops the intermediate points and disables
// their spacing controls.
void TFormProfil::CheckBoxSClick() {
  if (!CheckBoxS->isChecked()) return;
  CheckBoxP->setChecked(false);
  EditP->setEnabled(false);
  UpDownP->setEnabled(false);
}

// The extremes take the place of chosen points, so the place controls are hidden while the box is
// on, and the distance is measured along the segment.
void TFormProfil::CheckBoxExClick() {
  const bool on = CheckBoxEx->isChecked();
  // A control with base false stays hidden either way; one with base true returns when the
  // extremes are turned off.
  for (auto& [w, base] : placeBoxes_) w->setVisible(base && !on);
  if (state_.modes.ForceMode) GroupBoxSkladowe->setTitle(utf8(on ? " Wg " : " Składowe "));
  if (on) {
    CheckBoxOdc->setChecked(true);
    CheckBoxElem->setChecked(false);
  } else {
    fallBackToNodes();
  }
}

// The middle box is offered only together with the nodal systems. It is cleared when hidden, and
// the nodes step in if it was the only place.
void TFormProfil::CheckBoxLokalneClick() {
  const bool middle = CheckBoxLokalne->isChecked() && shown(CheckBoxLokalne);
  CheckBoxS->setVisible(middle);
  if (!middle) CheckBoxS->setChecked(false);
  fallBackToNodes();
}

// The two distance boxes exclude each other, but both may be clear, which is stored as
// distanceKind 0.
void TFormProfil::CheckBoxElemClick() {
  if (CheckBoxElem->isChecked()) CheckBoxOdc->setChecked(false);
}

void TFormProfil::CheckBoxOdcClick() {
  if (CheckBoxOdc->isChecked()) CheckBoxElem->setChecked(false);
}

void TFormProfil::UpDownWClick(UpDownButton button) {
  const double value = ParseReal(EditW->text().toStdString());
  EditW->setText(metreText(state_, steppedDistance(state_, value, button == UpDownButton::Up ? 0.1 : -0.1), 2));
}

// The spacing is doubled or halved instead of stepped by a fixed amount: 0.5 becomes 1 or 0.25.
void TFormProfil::UpDownPClick(UpDownButton button) {
  const double value = ParseReal(EditP->text().toStdString());
  EditP->setText(metreText(state_, button == UpDownButton::Up ? value * 2 : value / 2, 2));
}

void TFormProfil::SpeedButtonZeroClick() {
  // Hidden boxes are flipped as well; ButtonOKClick checks that a box is shown before counting it.
  for (QCheckBox* c : CheckBoxSkladowe) c->setChecked(!c->isChecked());
}

void TFormProfil::SpeedButtonHelpClick() { context_.view.showPrompterTopic(topic(), true); }

// Both checks come before anything is stored, so a refused profile leaves the dialog open and the
// saved one unchanged.
void TFormProfil::ButtonOKClick() {
  // Only a box the user can see counts as chosen.
  bool any = false;
  for (QCheckBox* c : CheckBoxSkladowe) any = any || (shown(c) && c->isChecked());
  if (!any) {
    showWarning(context_.ui, "Wybierz składowe");
    return;
  }
  const double spacing = ParseReal(EditP->text().toStdString());
  // Written as !(spacing > 0) so that zero, negative values and NaN are all refused. The spacing
  // is checked only when intermediate points are ticked and shown.
  if (CheckBoxP->isChecked() && shown(CheckBoxP) && !(spacing > 0)) {
    showWarning(context_.ui, "Odstęp punktów pośrednich musi być większy od zera");
    return;
  }
  TListProfileRec work;
  for (std::size_t c = 0; c < 6; ++c) work.components[c] = shown(CheckBoxSkladowe[c]) && CheckBoxSkladowe[c]->isChecked();
  // Off is stored as -1, because 0 would mean values at the node itself.
  work.atNodeDistance = CheckBoxW->isChecked() && shown(CheckBoxW) ? ParseReal(EditW->text().toStdString()) : -1.0;
  work.step = spacing;
  work.intermediate = CheckBoxP->isChecked();
  work.middle = CheckBoxS->isChecked() && shown(CheckBoxS);
  work.nodalSystems = CheckBoxLokalne->isChecked() && shown(CheckBoxLokalne);
  work.extremum = CheckBoxEx->isChecked() && shown(CheckBoxEx);
  // The element box is tested first; with only the segment box ticked the result is 2.
  work.distanceKind = CheckBoxElem->isChecked() ? 1 : CheckBoxOdc->isChecked() ? 2 : 0;
  ListProfileWork = work;
  // Replaces the whole saved profile of the served list; the other two lists keep theirs.
  saved() = work;
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
