/*
 * Turns clicks on the result menus and composition buttons into mode changes, and rebuilds what
 * those menus and buttons show. A click enters through resultItemClick, or through
 * compositionButtonClick, which translates a button into a menu item first; one handler per menu
 * then updates ticks and mode fields and loads, rescales or repaints as needed. Dialogs are not
 * opened here but requested through flags in the returned ModeOutcome. The Show...Menu functions
 * enter a mode by clearing the others with ClearResultModes, then derive item visibility from the
 * model kind, the variant and the job's data. The menu items hold the ticks and visibility that
 * SetupComponentButtons copies, so it has to run after both are settled.
 */
#include "postra/core/state/result_modes.h"

#include <algorithm>
#include <cassert>

#include "jobfiles/bound_files.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/lists/list_services.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/core/results/course_values.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/force_components.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/picture_requests.h"
#include "postra/core/state/results_state.h"
#include "postra/core/state/results_view.h"
#include "postra/core/state/variant_status.h"

namespace tarvo {

namespace {

using enum ResultMenu;
using Group = std::span<const ModeItem>;
using I = ModeItem;

constexpr ModeItem kDeflectionStyles[] = {I::Widok, I::Mapa, I::Izolinie};
// Positions carry meaning: 0 to 6 select a row of the displacement masks in deflectionItem, 4 to 8
// become the map component, and 7 to 9 are the turns, which have no mask. Reordering means
// changing those uses together.
constexpr ModeItem kDeflectionComponents[] = {I::XYZ, I::XY, I::YZ, I::ZX, I::X, I::Y, I::Z, I::Xx, I::Yy, I::Zz};
constexpr ModeItem kIsolineLabelItems[] = {I::BezOpisu, I::Rzadko, I::Normalnie, I::Gesto};
// The position is stored as displacementEnvelopeLead, so Osobno has to stay at 0 and WgY, for
// example, is saved as 2.
constexpr ModeItem kDeflectionLeads[] = {I::Osobno, I::WgX, I::WgY, I::WgZ};
// Runs parallel to the visibility array in ShowForcesMenu and, shifted by one, to kForceLeads. A
// component inserted here needs its partner in both.
constexpr ModeItem kForceComponents[] = {I::N, I::T, I::Ty, I::Tz, I::Ms, I::Mg, I::My, I::Mz};
// Entry n belongs to kForceComponents[n - 1], because Osobno takes position 0: WgTy at 3 pairs
// with Ty at 2.
constexpr ModeItem kForceLeads[] = {I::Osobno, I::WgN, I::WgT, I::WgTy, I::WgTz, I::WgMs, I::WgMg, I::WgMy, I::WgMz};
constexpr ModeItem kSides[] = {I::ZmianaStrony, I::JednaStrona, I::DwieStrony};
constexpr ModeItem kColourItems[] = {I::RozkladKolorowy, I::WykresyRzednych};
constexpr ModeItem kStressComponents[] = {I::NormalnePlus, I::NormalneMinus, I::Normalne, I::Tnace, I::TnaceY, I::TnaceZ,
                                     I::OdSkrecania};
// Component code for the entry at the same position of kStressComponents. Normalne shares code 1
// with NormalnePlus, and Tnace shares code 3 with TnaceY, so a code alone does not tell which item
// was clicked.
constexpr int kStressCodes[] = {1, 2, 1, 3, 3, 4, 5};
constexpr ModeItem kReactionKinds[] = {I::Reakcje, I::MomUtwier};
constexpr ModeItem kReactionComponents[] = {I::Razem, I::RX, I::RY, I::RZ, I::MuX, I::MuY, I::MuZ};
// The position is stored as reactionEnvelopeLead, with 0 for Osobno. ShowReactionsMenu relies on
// entry c + 1 belonging to component c of the six-entry masks.
constexpr ModeItem kReactionLeads[] = {I::Osobno, I::WgRX, I::WgRY, I::WgRZ, I::WgMuX, I::WgMuY, I::WgMuZ};
constexpr ModeItem kSubgradeKinds[] = {I::Odpor, I::OdporStyczny, I::StycznyX, I::StycznyY};

// The item each composition button stands for, by mode.
constexpr ModeItem kButtonItems[4][10] = {
    {I::XYZ, I::XY, I::YZ, I::ZX, I::X, I::Y, I::Z, I::Xx, I::Yy, I::Zz},
    {I::N, I::T, I::Ty, I::Tz, I::Ms, I::Mg, I::My, I::Mz, I::None, I::None},
    {I::NormalnePlus, I::NormalneMinus, I::Normalne, I::Tnace, I::TnaceY, I::TnaceZ, I::OdSkrecania, I::None, I::None, I::None},
    {I::Razem, I::RX, I::RY, I::RZ, I::MuX, I::MuY, I::MuZ, I::None, I::None, I::None},
};

// Returns the position within the group or -1 when the item is absent. Handlers use it both to
// test membership and to obtain a code, so they compare with 0 rather than testing for non-zero.
int indexIn(Group group, ModeItem id) {
  int k = 0;
  for (ModeItem g : group) {
    if (g == id) return k;
    ++k;
  }
  return -1;
}

ResultMenus& menusOf(ResultsState& state) { return state.resultMenus; }

// Makes the group behave like radio buttons: the item given is ticked and the others are unticked.
// An id outside the group leaves the whole group unticked. Only ticks change here; the matching
// mode or option field has to be set by the caller.
void check(ResultsState& state, ResultMenu menu, Group group, ModeItem id) {
  for (ModeItem g : group) menusOf(state).item(menu, g).checked = g == id;
}

bool checked(const ResultsState& state, ResultMenu menu, ModeItem id) {
  return state.resultMenus.item(menu, id).checked;
}
bool visible(const ResultsState& state, ResultMenu menu, ModeItem id) {
  return state.resultMenus.item(menu, id).visible;
}

void repaint(ResultsContext& context) { context.view.repaint(); }

// Variant 0 in the first slot means the envelope. Single variants count from 1, which is why
// ShowMiscMenu subtracts 1 to find a variant's records.
bool envelopeCurrent(const ResultsState& state) { return state.variants.CurrentVariant[0] == 0; }
ModelKind kind(const ResultsState& state) { return state.JobHeader.kind(); }

// Repeats a list for the items kept from an earlier pick instead of asking for a new one. The
// action's flag is up while the list function runs and is lowered again before ZakonczWyborClick
// ends the pick.
void endWithOldList(ResultsState& state, ResultsContext& context, PendingAction action) {
  state.pick.flag(action) = true;
  // The items of the last read-out are the read-out subsystem's; none yet.
  switch (action) {
    case PendingAction::DeflectionList:
      state.pick.PickedItems = state.later.OldPickedItems;
      state.later.selectionTool = state.later.oldSelectionTool;
      listDeflectionsOfPickedItems(state, context);
      break;
    // Forces and stresses draw on the same saved pick and selection tool, so the action decides
    // only which quantity is listed for those bars.
    case PendingAction::ForceList:
    case PendingAction::StressList:
      state.pick.PickedItems = state.later.LastListPick;
      state.later.selectionTool = state.later.lastListTool;
      listBarForcesOfPickedItems(state, context,
                                 action == PendingAction::ForceList ? BarQuantity::Forces : BarQuantity::Stresses);
      break;
    case PendingAction::ReactionList:
      state.pick.PickedItems = state.later.LastListItems;
      listReactionsOfPickedItems(state, context);
      break;
    // Every action without a case of its own ends up in the subgrade list, so a new kind of list
    // needs its own case above. Reactions and subgrade both reuse LastListItems and leave the
    // selection tool alone.
    default:
      state.pick.PickedItems = state.later.LastListItems;
      listSubgradeOfPickedItems(state, context);
      break;
  }
  state.pick.flag(action) = false;
  ZakonczWyborClick(state, context);
}

// Reaction I::Przebiegi and I::Liczby: the one component shown alone.
ModeItem singleReactionComponent(const ResultsState& state) {
  if (checked(state, Reactions, I::MomUtwier)) {
    for (ModeItem c : {I::MuX, I::MuY, I::MuZ})
      if (visible(state, Reactions, c)) return c;
    // With no moment component visible the result is still a member of the component group, so a
    // caller passing it to check() ticks an item instead of clearing the group.
    return I::MuZ;
  }
  // The vertical reaction as this program names the kind's axes: Z where
  // the nodes move along Z (the plane bar kinds lie in XZ), else Y.
  return kindDegreesOfFreedom(kind(state))[2] ? I::RZ : I::RY;
}

// Enters the reaction mode for either forces or moments. ClearResultModes drops every mode flag,
// so ReactionMode is raised after it, and the buttons are rebuilt only once visibility and ticks
// are final.
void reactionKind(ResultsState& state, ResultsContext& context, bool moments) {
  ClearResultModes(state, context, false);
  state.modes.ReactionMode = true;
  check(state, Reactions, kReactionKinds, moments ? I::MomUtwier : I::Reakcje);
  state.options.reactionForces = !moments;
  state.options.reactionMoments = moments;
  const auto& fixed = state.model.FixedComponentMask;
  auto& mask = state.model.ReactionComponentMask;
  // Components 0 to 2 are forces and 3 to 5 moments. For moments first is 3, so the loop writes
  // mask entries 3 to 5, hides RX, RY and RZ, and shows each of MuX, MuY and MuZ whose entry in
  // the fixed mask is non-zero.
  const std::size_t first = moments ? 3 : 0;
  const ModeItem shown[2][3] = {{I::RX, I::RY, I::RZ}, {I::MuX, I::MuY, I::MuZ}};
  for (int k = 0; k < 3; ++k) {
    menusOf(state).item(Reactions, shown[moments ? 0 : 1][k]).visible = false;
    mask[first + k] = fixed[first + k];
    menusOf(state).item(Reactions, shown[moments ? 1 : 0][k]).visible = fixed[first + k] != 0;
  }
  if (moments)
    for (int k = 0; k < 3; ++k)
      if (fixed[first + k]) {
        check(state, Reactions, kReactionComponents, shown[1][k]);
        break;
      }
  // Either kind starts with Razem as the only ticked component, in step with reactionsTogether.
  check(state, Reactions, kReactionComponents, I::Razem);
  state.options.reactionsTogether = true;
  SetupComponentButtons(state);
  ComputeScaleMaxima(state);
  repaint(context);
}

// Swaps between the colour map and the ordinate diagrams. The clicked item is not passed in, so a
// click on either of the two inverts the current choice, and the two ticks are always opposite
// afterwards.
void colourSwitch(ResultsState& state, ResultsContext& context, ResultMenu menu) {
  ModeMenuItem& colour = menusOf(state).item(menu, I::RozkladKolorowy);
  colour.checked = !colour.checked;
  menusOf(state).item(menu, I::WykresyRzednych).checked = !colour.checked;
  if (menu == Forces) state.modes.forceColourDistribution = colour.checked;
  else state.modes.stressColourDistribution = colour.checked;
  menusOf(state).LegendShown = colour.checked;
  // The deflected view goes with the colour map, so leaving the map also leaves that view, and the
  // picture has to be fitted again to the undeflected model.
  if (!colour.checked && state.modes.DeflectedView) {
    state.modes.DeflectedView = false;
    refit(state, context.ui);
  }
  // A map cannot carry both extremes of an envelope at once, so Together is narrowed to the
  // maximum. Switching back to ordinates does not restore it.
  if (colour.checked && envelopeCurrent(state) && state.options.envelopeExtent == EnvelopeExtent::Together) {
    state.options.envelopeExtent = EnvelopeExtent::OnlyMaximum;
    if (menu == Stresses) ComputeScaleMaxima(state);
  }
  ShowVariantStatus(state);
  repaint(context);
}

// LinieUgClick, LinieReaClick, LinieOdporuClick: the influence lines of
// displacements, reactions or subgrade reactions at a picked node.
void influenceLinesClick(ResultsState& state, ResultsContext& context, int mode) {
  // StartInfluenceLines takes no mode argument, so the mode has to be stored before the call. The
  // menus pass 1 for displacements, 7 for reactions and 8 for subgrade.
  state.later.InfluenceLineMode = mode;
  StartInfluenceLines(state, context);
}

// Tries the component and lead groups first, then the single items. An item that matches no branch
// leaves the state untouched and gives an empty outcome; the dialog items only set a flag in it.
ModeOutcome deflectionItem(ResultsState& state, ResultsContext& context, ModeItem c) {
  ModeOutcome out;
  if (const int k = indexIn(kDeflectionComponents, c); k >= 0) {
    check(state, Deflections, kDeflectionComponents, c);
    // One row per entry of kDeflectionComponents up to Z, with flags in the order X, Y, Z: YZ is
    // position 2 and gives {0, 1, 1}. There are seven rows for ten items, so the k < 7 test is
    // what keeps the turns from indexing past the end.
    static constexpr std::array<bool, 3> kMasks[] = {{1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1},
                                                     {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (k < 7) state.modes.DeflectionComponentMask = kMasks[k];
    // A mode shape's colour map and isolines show the single component
    // chosen here; the map values are read with the mode shape.
    if (k >= 4 && k <= 8) {
      // X to Yy sit at positions 4 to 8 and become 1 to 5, so Xx gives 4. The combined items and
      // Zz keep the previous map component.
      state.modes.dynamicMapComponent = k - 3;
      if (state.dynamics && (state.modes.deflectionColourMap || state.modes.deflectionIsolines)) {
        // The displacements of the previous component are dropped before the reload, so none of
        // them can remain in the table. The new component number is already stored at this point.
        state.shown.ShownDisplacements.clear();
        LoadVariantResults(state, context);
      }
    }
    // Only the displacement items changed the mask, so only they need the scale set again. The
    // turns just repaint.
    if (k < 7) SetDeflectionScale(state, context);
    else repaint(context);
    SetupComponentButtons(state);
  } else if (const int lead = indexIn(kDeflectionLeads, c); lead >= 0) {
    check(state, Deflections, kDeflectionLeads, c);
    state.JobHeader.displacementEnvelopeLead = static_cast<std::uint8_t>(lead);
    // The variant is moved off 0 before the call, so SwitchToEnvelope starts from a numbered
    // variant even when the envelope was already current.
    state.variants.CurrentVariant[0] = 1;
    SwitchToEnvelope(state, context);
  } else if (c == I::Widok) {
    // False keeps the user's read-out places, since this changes the style rather than the kind of
    // result. DeflectionMode comes after the call because the call lowers it.
    ClearResultModes(state, context, false);
    state.modes.DeflectionMode = true;
    check(state, Deflections, kDeflectionStyles, c);
    state.modes.deflectionColourMap = state.modes.deflectionIsolines = false;
    // A turn can be mapped but is no displacement of the shape, so a ticked Xx, Yy or Zz gives way
    // to XYZ, or to Z on a plate. After the first replacement none of the three is ticked any
    // more, so the later passes do nothing.
    for (ModeItem r : {I::Xx, I::Yy, I::Zz})
      if (checked(state, Deflections, r))
        check(state, Deflections, kDeflectionComponents, kind(state) == ModelKind::Plate ? I::Z : I::XYZ);
    state.modes.DeflectedView = true;
    state.shown.ShownDisplacements.clear();
    LoadVariantResults(state, context);
    // The deflected shape is projected from the tables just loaded: those
    // of another variant, or one set where the envelope has two, would
    // otherwise stay on the picture.
    refit(state, context.ui);
    repaint(context);
  } else if (c == I::Animacja) {
    // AnimacjaClick: on, the deflected view is shown and swings until the
    // item is unticked; off, the picture stands still again.
    state.options.animation = !state.options.animation;
    menusOf(state).item(Deflections, I::Animacja).checked = state.options.animation;
    // Widok runs first so that the displacements are loaded and the picture fitted before the
    // swinging begins. Its outcome can be discarded because that branch requests no dialog.
    if (state.options.animation) {
      (void)deflectionItem(state, context, I::Widok);
      context.view.hideCompositionPanel();
      StartAnimation(state, context);
    } else {
      context.view.stopAnimation();
      repaint(context);
    }
  } else if (c == I::Mapa || c == I::Izolinie) {
    check(state, Deflections, kDeflectionStyles, c);
    state.modes.deflectionColourMap = c == I::Mapa;
    state.modes.deflectionIsolines = c == I::Izolinie;
    // A plate's map shows its deflection or a turn about an axis of its
    // plane; the envelope's map shows one extreme.
    if (kind(state) == ModelKind::Plate && !checked(state, Deflections, I::Z) &&
        !checked(state, Deflections, I::Xx) && !checked(state, Deflections, I::Yy))
      check(state, Deflections, kDeflectionComponents, I::Z);
    // While a course is on the picture both extremes of the envelope are kept; otherwise the
    // envelope is narrowed to the maximum before the node values are prepared.
    if (!state.drawing.modes.CourseOnPicture && envelopeCurrent(state) &&
        state.options.envelopeExtent == EnvelopeExtent::Together)
      state.options.envelopeExtent = EnvelopeExtent::OnlyMaximum;
    if (state.dynamics) {
      state.shown.ShownDisplacements.clear();
      LoadVariantResults(state, context);
    }
    PrepareNodeValues(state);
    // The legend belongs to the coloured map, so choosing isolines switches it off.
    menusOf(state).LegendShown = c == I::Mapa;
    ShowVariantStatus(state);
    repaint(context);
  } else if (c == I::SkalaUgiecDialog) {
    out.openDeflectionScaleDialog = true;
  } else if (c == I::DodajWektorDialog) {
    out.openVectorDialog = true;
  } else if (c == I::PrzedzialDialog) {
    out.openRangeDialog = true;
  } else if (c == I::StaraLista) {
    endWithOldList(state, context, PendingAction::DeflectionList);
  } else if (c == I::OdczytUgiec) {
    StartDeflectionReadout(state, context);
  } else if (c == I::ListaUgiec) {
    StartDeflectionList(state, context);
  } else if (c == I::StrzalkaUgiec) {
    StartDeflectionArrow(state, context);
  } else if (c == I::StareOdczyty) {
    ModeMenuItem& i = menusOf(state).item(Deflections, c);
    i.checked = !i.checked;
    // The tick and the pick flag describe the same thing and have to change together;
    // ResetReadoutModes lowers both as a pair.
    state.pick.flag(PendingAction::DeflectionReadout) = i.checked;
    repaint(context);
  } else if (c == I::Wykres || c == I::Przebieg) {
    // Wykres and Przebieg share this branch. Both need the deflected view with the wire outline,
    // and differ in when that view is rebuilt and in whether a single component is required.
    const bool chart = c == I::Wykres;
    const bool shown = checked(state, Deflections, I::Widok) && checked(state, Deflections, I::ZarysDruciany);
    // A chart rebuilds the view unless Widok and the wire outline are both ticked. A course
    // rebuilds it only while its own item is still unticked, so repeated courses reuse the view
    // already shown.
    if (chart ? !shown : !checked(state, Deflections, I::Przebieg)) {
      menusOf(state).item(Deflections, I::ZarysModelu).checked = true;
      menusOf(state).item(Deflections, I::ZarysDruciany).checked = true;
      state.options.wireOutline = true;
      (void)deflectionItem(state, context, I::Widok);
    }
    menusOf(state).item(Deflections, I::ZarysModelu).checked = true;
    menusOf(state).item(Deflections, c).checked = true;
    if (chart) state.later.ValueMarks.clear();
    // A course shows one component: with none ticked alone it is "Z" of a
    // plate, else "X".
    if (!chart && std::none_of(std::begin(kDeflectionComponents) + 4, std::end(kDeflectionComponents),
                               [&](ModeItem i) { return checked(state, Deflections, i); }))
      check(state, Deflections, kDeflectionComponents, kind(state) == ModelKind::Plate ? I::Z : I::X);
    // Started last, when the view, the outline ticks and, for a course, the single component are
    // in place.
    StartDeflectionChart(state, context, chart ? DeflectionPath::Chart : DeflectionPath::Course);
  } else if (c == I::LinieWplywu) {
    influenceLinesClick(state, context, 1);
  } else if (c == I::LiniaZerowa || c == I::ZarysModelu) {
    ModeMenuItem& i = menusOf(state).item(Deflections, c);
    i.checked = !i.checked;
    repaint(context);
  } else if (const int spacing = isolineLabelSpacingOf(c); spacing >= 0) {
    // Label items give a spacing of 0 or more and other items a negative number, so 0 is a valid
    // spacing here. The field is shared with the subgrade menu.
    state.modes.isolineLabelSpacing = spacing;
    check(state, Deflections, kIsolineLabelItems, c);
    repaint(context);
  }
  return out;
}

// The read-out and list items the force and the stress menus share; false
// when `c` is none of them.
bool barReadoutItem(ResultsState& state, ResultsContext& context, ResultMenu menu, ModeItem c) {
  // The two menus use different ids for the same actions, such as Odczyt and OdczytWartosci, so
  // this flag picks the ids as well as the quantity, the options and the pick flag.
  const bool forces = menu == Forces;
  const BarQuantity quantity = forces ? BarQuantity::Forces : BarQuantity::Stresses;
  // Has to be a reference: the branch for PelnaLista and WarZmienne writes through it into the
  // state. Forces and stresses keep separate options, so a full list of one does not affect the
  // other.
  TReadoutOptionsRec& options = forces ? state.later.readoutOptions.forces : state.later.readoutOptions.stresses;
  if (c == (forces ? I::Odczyt : I::OdczytWartosci)) {
    StartForceReadout(state, context, quantity);
  } else if (c == (forces ? I::Lista : I::ListaWartosci)) {
    StartForceList(state, context, quantity);
  } else if (c == (forces ? I::Przebieg : I::PrzebiegNaprezen)) {
    StartCourses(state, context);
  } else if (c == I::StareOdczyty) {
    ModeMenuItem& i = menusOf(state).item(menu, c);
    i.checked = !i.checked;
    state.pick.flag(forces ? PendingAction::ForceReadout : PendingAction::StressReadout) = i.checked;
    repaint(context);
  } else if (c == I::PelnaLista || c == I::WarZmienne) {
    ModeMenuItem& i = menusOf(state).item(menu, c);
    // The tick is the new value, and the conditional expression below selects which field of the
    // options receives it.
    i.checked = !i.checked;
    (c == I::PelnaLista ? options.fullList : options.variableVariants) = i.checked;
  } else {
    return false;
  }
  return true;
}

// Offers the item to barReadoutItem first and stops if it was handled there. What remains is the
// choice of component, lead, display style and diagram side.
ModeOutcome forceItem(ResultsState& state, ResultsContext& context, ModeItem c) {
  ModeOutcome out;
  if (barReadoutItem(state, context, Forces, c)) return out;
  if (const int k = indexIn(kForceComponents, c); k >= 0) {
    check(state, Forces, kForceComponents, c);
    // The code depends on the model kind as well as on the item, so the position in
    // kForceComponents cannot be stored in its place. The scale maxima follow because they depend
    // on the component chosen.
    state.modes.ForceComponent = forceComponentCode(state.JobHeader.kind(), c);
    ComputeScaleMaxima(state);
    repaint(context);
    SetupComponentButtons(state);
  } else if (const int lead = indexIn(kForceLeads, c); lead >= 0) {
    check(state, Forces, kForceLeads, c);
    // The header stores 0 for Osobno and otherwise the component code, not the menu position. WgMs
    // is at position 5, so the code is that of kForceComponents[4], which is Ms. ShowForcesMenu
    // compares the same codes to restore the tick.
    state.JobHeader.forceEnvelopeLead =
        lead == 0 ? 0 : static_cast<std::uint8_t>(forceComponentCode(state.JobHeader.kind(), kForceComponents[lead - 1]));
    state.variants.CurrentVariant[0] = 1;
    SwitchToEnvelope(state, context);
  } else if (c == I::RozkladKolorowy || c == I::WykresyRzednych) {
    colourSwitch(state, context, Forces);
  } else if (c == I::ModelUgiety) {
    state.modes.DeflectedView = !state.modes.DeflectedView;
    repaint(context);
  } else if (c == I::SkalaRzednychDialog) {
    out.openScaleDialog = true;
  } else if (c == I::ZmianaStrony) {
    check(state, Forces, kSides, c);
    StartDiagramFlip(state, context);
  } else if (c == I::JednaStrona || c == I::DwieStrony) {
    check(state, Forces, kSides, c);
    state.options.twoSides = c == I::DwieStrony;
    repaint(context);
  } else if (c == I::UsunZmiany) {
    RemoveDiagramSideChanges(state, context);
    check(state, Forces, kSides, I::DwieStrony);
  } else if (c == I::PrzedzialWartDialog) {
    out.openRangeDialog = true;
  } else if (c == I::StaraLista) {
    endWithOldList(state, context, PendingAction::ForceList);
  } else if (c == I::LinieWplywu) {
    StartBarInfluenceLines(state, context);
  }
  return out;
}

// Works like forceItem, with the shared read-out items taken first. The side change is passed on
// to forceItem, so the logic for flipping diagrams exists once.
ModeOutcome stressItem(ResultsState& state, ResultsContext& context, ModeItem c) {
  ModeOutcome out;
  if (barReadoutItem(state, context, Stresses, c)) return out;
  if (c == I::DrugiPrzekroj) {
    ModeMenuItem& i = menusOf(state).item(Stresses, c);
    i.checked = !i.checked;
    // The option is set before the results are loaded again, so that the load runs with the new
    // choice of section.
    state.options.secondSection = i.checked;
    (void)LoadVariantResults(state, context);
    repaint(context);
  } else if (const int k = indexIn(kStressComponents, c); k >= 0) {
    // Normalne is the item offered for an envelope, and NormalnePlus is ticked in its place.
    // ShowStressesMenu later ticks Normalne itself when the stored code is 1.
    check(state, Stresses, kStressComponents, c == I::Normalne ? I::NormalnePlus : c);
    state.modes.StressComponent = kStressCodes[k];
    ComputeScaleMaxima(state);
    repaint(context);
    // Normalne was left unticked above, so rebuilding the buttons at this point would show the
    // button just clicked as not down.
    if (c != I::Normalne) SetupComponentButtons(state);
  } else if (c == I::RozkladKolorowy || c == I::WykresyRzednych) {
    colourSwitch(state, context, Stresses);
  } else if (c == I::ModelUgiety) {
    state.modes.DeflectedView = !state.modes.DeflectedView;
    repaint(context);
  } else if (c == I::SkalaRzednych) {
    out.openScaleDialog = true;
  } else if (c == I::StronaRzednych) {
    ModeMenuItem& i = menusOf(state).item(Stresses, c);
    i.checked = !i.checked;
    // Starts the diagram flip through the force menu, so the side tick lands in the Forces group
    // even though the click came from Stresses. That branch requests no dialog, so the outcome is
    // not needed.
    if (i.checked) forceItem(state, context, I::ZmianaStrony);
    repaint(context);
  } else if (c == I::PrzedzialWartDialog) {
    out.openRangeDialog = true;
  } else if (c == I::StaraLista) {
    endWithOldList(state, context, PendingAction::StressList);
  }
  return out;
}

// Razem is handled before the single components although it belongs to the same group, which is
// why the later test is k > 0 and not k >= 0.
ModeOutcome reactionItem(ResultsState& state, ResultsContext& context, ModeItem c) {
  ModeOutcome out;
  if (c == I::Reakcje || c == I::MomUtwier) {
    reactionKind(state, context, c == I::MomUtwier);
  } else if (c == I::LinieWplywu) {
    influenceLinesClick(state, context, 7);
  } else if (c == I::Razem) {
    check(state, Reactions, kReactionComponents, c);
    state.options.reactionsTogether = true;
    // An entry that is zero in FixedComponentMask stays zero here, so Razem shows the components
    // the model has and not simply all six.
    state.model.ReactionComponentMask = state.model.FixedComponentMask;
    if (!state.options.fullMenu) SetReactionComponentMask(state);
    ComputeScaleMaxima(state);
    repaint(context);
    SetupComponentButtons(state);
  } else if (const int k = indexIn(kReactionComponents, c); k > 0) {
    // The tick comes first because SetReactionComponentMask builds the mask from the ticks. The
    // maxima then have to follow the new mask.
    check(state, Reactions, kReactionComponents, c);
    state.options.reactionsTogether = false;
    SetReactionComponentMask(state);
    ComputeScaleMaxima(state);
    repaint(context);
    SetupComponentButtons(state);
  } else if (const int lead = indexIn(kReactionLeads, c); lead >= 0) {
    check(state, Reactions, kReactionLeads, c);
    state.JobHeader.reactionEnvelopeLead = static_cast<std::uint8_t>(lead);
    state.variants.CurrentVariant[0] = 1;
    SwitchToEnvelope(state, context);
  } else if (c == I::Liczby) {
    // Liczby toggles number display. The old tick is read once and decides both the new tick and
    // whether Razem is taken away or offered again.
    const bool was = checked(state, Reactions, c);
    ClearResultModes(state, context, false);
    state.modes.ReactionMode = true;
    menusOf(state).item(Reactions, c).checked = !was;
    // Numbers are shown for one component, so a ticked Razem is replaced by the component that
    // singleReactionComponent picks, and its item is hidden while the numbers are on. The mask is
    // rebuilt after the tick has moved.
    if (!was && checked(state, Reactions, I::Razem)) {
      const ModeItem one = singleReactionComponent(state);
      check(state, Reactions, kReactionComponents, one);
      state.options.reactionsTogether = false;
      SetReactionComponentMask(state);
      menusOf(state).item(Reactions, I::Razem).visible = false;
    } else if (was) {
      // On leaving the numbers, Razem returns only if more than one force component is visible. RX
      // and RZ give 2 and bring it back; RZ alone gives 1 and keeps it hidden.
      int shown = 0;
      for (ModeItem r : {I::RX, I::RY, I::RZ}) shown += visible(state, Reactions, r);
      menusOf(state).item(Reactions, I::Razem).visible = shown > 1;
    }
    SetupComponentButtons(state);
    repaint(context);
  } else if (c == I::Jednostkowe) {
    ModeMenuItem& i = menusOf(state).item(Reactions, c);
    i.checked = !i.checked;
    // Builds the unit text from two independent choices: forces give kN and moments kNm, and a
    // ticked Jednostkowe appends the length, so moments per length read kNm/m.
    menusOf(state).reactionUnit =
        std::string(checked(state, Reactions, I::Reakcje) ? "kN" : "kNm") + (i.checked ? "/m" : "");
    repaint(context);
  } else if (c == I::StareOdczyty) {
    ModeMenuItem& i = menusOf(state).item(Reactions, c);
    i.checked = !i.checked;
    state.pick.flag(PendingAction::ReactionReadout) = i.checked;
    // The wall nodes are read only when there are no read-out places, because && skips the call
    // otherwise. Averages are requested only if that read succeeds.
    if (state.later.ReadoutPlaces.empty() && readWallNodes(state)) state.pick.wallAverages = true;
    repaint(context);
  } else if (c == I::PrzedzialDialog) {
    out.openRangeDialog = true;
  } else if (c == I::StaraLista) {
    endWithOldList(state, context, PendingAction::ReactionList);
  } else if (c == I::Odczyt) {
    StartReactionReadout(state, context);
  } else if (c == I::Lista) {
    StartReactionList(state, context);
  } else if (c == I::Wykres) {
    StartReactionChart(state, context, true);
  } else if (c == I::Przebiegi) {
    // Prepares a course of a single component: the mode is re-entered, Razem gives way to one
    // component and is hidden, the buttons follow, and the chart is started last on the finished
    // state.
    ClearResultModes(state, context, false);
    state.modes.ReactionMode = true;
    // The option and its menu tick are cleared together so that the menu does not show a setting
    // that is off.
    state.options.maxPlaces = false;
    menusOf(state).item(Reactions, I::MiejscaMax).checked = false;
    if (checked(state, Reactions, I::Razem)) {
      check(state, Reactions, kReactionComponents, singleReactionComponent(state));
      state.options.reactionsTogether = false;
      SetReactionComponentMask(state);
    }
    menusOf(state).item(Reactions, I::Razem).visible = false;
    SetupComponentButtons(state);
    StartReactionChart(state, context, false);
  } else if (c == I::ModelUgiety) {
    state.modes.DeflectedView = !state.modes.DeflectedView;
    menusOf(state).item(Reactions, c).checked = state.modes.DeflectedView;
    repaint(context);
  }
  return out;
}

ModeOutcome subgradeItem(ResultsState& state, ResultsContext& context, ModeItem c) {
  ModeOutcome out;
  if (indexIn(kSubgradeKinds, c) >= 0) {
    check(state, Subgrade, kSubgradeKinds, c);
    // Changing the kind of subgrade reaction drops the read-outs taken for the previous kind and
    // reloads the results through the same call.
    ResetReadoutModes(state, context);
    repaint(context);
  } else if (c == I::SkalaDialog) {
    out.openScaleDialog = true;
  } else if (c == I::Przedzial) {
    out.openRangeDialog = true;
  } else if (c == I::StaraLista) {
    endWithOldList(state, context, PendingAction::SubgradeList);
  } else if (c == I::LinieWplywu) {
    influenceLinesClick(state, context, 8);
  } else if (c == I::Odczyt) {
    StartSubgradeReadout(state, context);
  } else if (c == I::Lista) {
    StartSubgradeList(state, context);
  } else if (c == I::Wykresy) {
    StartSubgradeChart(state, context);
  } else if (c == I::StareOdczyty) {
    ModeMenuItem& i = menusOf(state).item(Subgrade, c);
    i.checked = !i.checked;
    state.pick.flag(PendingAction::SubgradeReadout) = i.checked;
    repaint(context);
  } else if (const int spacing = isolineLabelSpacingOf(c); spacing >= 0) {
    state.modes.isolineLabelSpacing = spacing;
    check(state, Subgrade, kIsolineLabelItems, c);
    repaint(context);
  }
  return out;
}

// Items other than the computing time and the iteration data act as toggles whose caption serves
// as the prompt while ticked. Uplastycznienia is left out of that and does nothing here.
ModeOutcome miscItem(ResultsState& state, ResultsContext& context, ModeItem c) {
  ModeOutcome out;
  if (c == I::CzasObliczen) {
    ShowComputingTime(state, context.ui);
  } else if (c == I::DaneOIteracjach) {
    out.openIterationList = true;
  } else if (c != I::Uplastycznienia) {
    ModeMenuItem& i = menusOf(state).item(Misc, c);
    i.checked = !i.checked;
    state.pick.CurrentPrompt = i.checked ? std::string(resultItemCaption(Misc, c)) : "";
    repaint(context);
  }
  return out;
}

}  // namespace

// Clears the shown mark of all result buttons at once, so a caller has to mark its own button
// after this call and not before.
void ResetPanelButtonColours(ResultsState& state) {
  state.panel.resultShown = {};
  state.later.ValueMarks.clear();
}

// Takes the window back to no result mode, with panel, legend, course and pick state cleared.
// Callers raise their own mode flag afterwards. They pass true when entering another menu and
// false when changing the display within deflections or reactions, which keeps ReadoutPlaces.
void ClearResultModes(ResultsState& state, ResultsContext& context, bool clearReadouts) {
  // For analysis kind 5 the selection is forced to variant 1, so envelopeCurrent() is false for
  // everything that follows.
  if (state.JobHeader.analysisKind == 5) state.variants.CurrentVariant[0] = 1;
  context.view.hideCompositionPanel();
  context.view.hideLegend();
  state.resultMenus.sklad.visible = false;
  // Comes down to dynamics or more than one variant: a static job with a single variant hides the
  // number, while a dynamic one shows it even for a single variant.
  const bool numbered = (!state.dynamics && state.variantCount() > 1) || state.dynamics;
  state.options.variantNumberShown = numbered;
  menusOf(state).item(Reactions, I::StareOdczyty).checked = false;
  state.later.CoursePickActive = false;
  // The courses on the picture belong to the mode they were picked in.
  state.drawing.modes.CourseOnPicture = false;
  state.later.CourseNodes.clear();
  state.later.CourseChainCounts.clear();
  state.later.CourseEntryValues.clear();
  state.pick.panning = false;
  state.modes.DeflectionMode = state.modes.ForceMode = state.modes.StressMode = false;
  state.modes.ReactionMode = state.modes.SubgradeMode = false;
  state.panel.shown(ResultButton::Sily) = false;
  if (state.pick.flag(PendingAction::CriticalForces)) state.pick.flag(PendingAction::CriticalForces) = false;
  state.later.PathNodes.clear();
  state.later.PathSegments.clear();
  if (clearReadouts) state.later.ReadoutPlaces.clear();
  state.pick.CurrentPrompt.clear();
}

// Lowers the read-out flags together with their menu ticks, empties the read-out places and loads
// the current variant again. Because of that load, the menu functions also use it to fill tables
// that are still empty.
void ResetReadoutModes(ResultsState& state, ResultsContext& context) {
  context.view.setBusy(true);
  for (PendingAction a : {PendingAction::DeflectionReadout, PendingAction::ForceReadout, PendingAction::StressReadout,
                          PendingAction::ReactionReadout, PendingAction::SubgradeReadout})
    state.pick.flag(a) = false;
  for (ResultMenu m : {Deflections, Forces, Stresses, Reactions, Subgrade})
    menusOf(state).item(m, I::StareOdczyty).checked = false;
  state.later.ReadoutPlaces.clear();
  LoadVariantResults(state, context);
  context.view.setBusy(false);
}

// Serves both entering the force mode and reopening its menu. Defaults, clearing and repainting
// belong to entering; the visibility of the items is worked out on each call, since variant and
// view may have changed in between.
void ShowForcesMenu(ResultsState& state, ResultsContext& context) {
  // Taken before ClearResultModes, which lowers ForceMode. Read later it would not tell a first
  // entry from a reopened menu.
  const bool entering = !state.modes.ForceMode;
  state.shown.ShownReactions.clear();
  state.shown.ShownSubgrade.clear();
  if (entering) ClearResultModes(state, context, true);
  state.modes.ForceMode = true;
  if (entering) {
    check(state, Forces, kColourItems, I::WykresyRzednych);
    state.modes.forceColourDistribution = false;
    menusOf(state).LegendShown = true;
    ResetReadoutModes(state, context);
    state.modes.DeflectionComponentMask = {true, true, true};
  }
  ShowVariantStatus(state);
  // Ordinates are drawn on the undeflected model, so the deflected view is dropped while they are
  // ticked. Entering always selects ordinates and so always ends up here.
  if (checked(state, Forces, I::WykresyRzednych)) state.modes.DeflectedView = false;
  if (entering) repaint(context);
  ResetPanelButtonColours(state);
  state.panel.shown(ResultButton::Sily) = true;
  state.modes.DeflectedView = state.modes.DeflectedView && state.options.fullMenu;

  const bool full = state.options.fullMenu;
  const ModelKind k = kind(state);
  auto& m = menusOf(state);
  m.item(Forces, I::LinieWplywu).visible = state.JobHeader.movingLoadKind != 0 && full;
  m.item(Forces, I::UsunZmiany).visible = state.job.exists("ZKB");
  // These comparisons depend on the order of ModelKind, with trusses first. Truss bars carry axial
  // force only, so there is no component or lead to choose for them.
  const bool bending = k > ModelKind::SpaceTruss;
  m.item(Forces, I::Skladowa).visible = bending;
  m.item(Forces, I::Wiodaca).visible = envelopeCurrent(state) && bending;
  const bool planar = k >= ModelKind::StraightBeam && k <= ModelKind::Grillage, space = hasSpaceFrameBars(k);
  // In the order of kForceComponents: N, T, Ty, Tz, Ms, Mg, My, Mz. A grillage gets T, Ms and Mg
  // but no N.
  const bool shown[] = {k != ModelKind::Grillage, planar, space, space,
                        k == ModelKind::Grillage || space, planar, space, space};
  int n = 0;
  for (ModeItem c : kForceComponents) m.item(Forces, c).visible = shown[n++];
  // A lead is ticked when it is shown and stands for the header's lead.
  const int lead = state.JobHeader.forceEnvelopeLead;
  n = 0;
  for (ModeItem c : kForceLeads) {
    ModeMenuItem& item = m.item(Forces, c);
    if (n == 0) {
      item.checked = lead == 0;
    } else {
      // A lead is offered exactly when its component is, so this loop has to follow the one that
      // sets component visibility.
      item.visible = m.item(Forces, kForceComponents[n - 1]).visible;
      // Compares component codes, because that is what forceItem stores. The visibility test keeps
      // a hidden lead unticked even when its code matches.
      item.checked = item.visible && forceComponentCode(state.JobHeader.kind(), kForceComponents[n - 1]) == lead;
    }
    ++n;
  }
  const bool diagrams = !checked(state, Forces, I::RozkladKolorowy) && full;
  m.item(Forces, I::StronaRzednych).visible = diagrams;
  m.item(Forces, I::SkalaRzednychDialog).visible = diagrams;
  m.item(Forces, I::ModelUgiety).visible = checked(state, Forces, I::RozkladKolorowy) && full && !envelopeCurrent(state);
  m.item(Forces, I::ModelUgiety).checked = state.modes.DeflectedView;
  m.item(Forces, I::PrzedzialWartDialog).visible = full;
  // Read-outs and lists are withheld on the deflected view, except for trusses, where they stay
  // available.
  const bool readable = !(state.modes.DeflectedView && k > ModelKind::SpaceTruss);
  m.item(Forces, I::Odczyt).visible = readable;
  m.item(Forces, I::Lista).visible = readable;
  m.item(Forces, I::StareOdczyty).visible = readable && !state.later.ReadoutPlaces.empty();
  m.item(Forces, I::StaraLista).visible = readable && !state.later.LastListPick.empty();
  m.item(Forces, I::PelnaLista).visible = k < ModelKind::StraightBeam && state.schemeCount() > 1 && full;
  m.item(Forces, I::WarZmienne).visible =
      k < ModelKind::StraightBeam && envelopeCurrent(state) && state.options.envelopeRule == EnvelopeRule::Summation &&
      full;
  m.item(Forces, I::Przebieg).visible = hasBendingBars(kind(state)) && full && !state.modes.DeflectedView;
  // Last on purpose: the buttons copy the component visibility worked out above.
  SetupComponentButtons(state);
}

// Enters or refreshes the stress mode and then derives its menu from model kind, variant and view.
// Unlike the force menu, which opens with ordinates, this one opens with the colour map.
void ShowStressesMenu(ResultsState& state, ResultsContext& context) {
  const ModelKind k = kind(state);
  const TJobHeaderRec& h = state.JobHeader;
  const bool full = state.options.fullMenu;
  const bool envelope = envelopeCurrent(state);
  context.view.showPrompterTopic(isTruss(k) ? "Naprężenia/Pręty" : "Naprężenia/Belki", false);
  state.shown.ShownReactions.clear();
  state.shown.ShownSubgrade.clear();
  const bool entering = !state.modes.StressMode;
  if (entering) {
    state.shown.ShownBarEndValues.clear();
    ClearResultModes(state, context, true);
    state.modes.StressComponent = 1;
  }
  state.modes.StressMode = true;
  auto& m = menusOf(state);
  // Sets the tick and the mode field together, since the drawing mode and the menu would otherwise
  // disagree. Used when the results are loaded afresh and when the deflected view is on.
  auto colourMap = [&] {
    check(state, Stresses, kColourItems, I::RozkladKolorowy);
    state.modes.stressColourDistribution = true;
  };
  if (h.materialCount == 0 && h.sectionCount == 0) state.options.maxPlaces = true;
  // Entering empties ShownBarEndValues just above, so this block always runs on entry. On a
  // reopened menu it runs only if the table was emptied in the meantime.
  if (state.shown.ShownBarEndValues.empty()) {
    // A colour map shows one extreme only.
    if (envelope && state.options.envelopeExtent == EnvelopeExtent::Together)
      state.options.envelopeExtent = EnvelopeExtent::OnlyMaximum;
    colourMap();
    m.LegendShown = true;
    (void)LoadVariantResults(state, context);
    state.modes.DeflectionComponentMask = {true, true, true};
  }
  // The deflected view survives only with the full menu and a single variant. If it does, the
  // colour map is forced, because ordinates are not shown on the deflected model.
  state.modes.DeflectedView = state.modes.DeflectedView && full && !envelope;
  if (state.modes.DeflectedView) colourMap();
  if (entering) repaint(context);
  ResetPanelButtonColours(state);
  ShowVariantStatus(state);
  state.panel.shown(ResultButton::Naprezenia) = true;

  const bool colour = checked(state, Stresses, I::RozkladKolorowy);
  const bool deflected = state.modes.DeflectedView;
  m.item(Stresses, I::DrugiPrzekroj).visible = h.secondSections != 0;
  m.item(Stresses, I::Skladowa).visible = !isTruss(k);
  m.item(Stresses, I::NormalnePlus).visible = !envelope;
  m.item(Stresses, I::NormalneMinus).visible = !envelope;
  m.item(Stresses, I::Normalne).visible = envelope;
  // Normalne is never ticked by a click, so for an envelope its tick is restored here from the
  // component code that it shares with NormalnePlus.
  if (envelope) m.item(Stresses, I::Normalne).checked = state.modes.StressComponent == 1;
  m.item(Stresses, I::Tnace).visible = k < ModelKind::SpaceFrame;
  m.item(Stresses, I::TnaceY).visible = hasSpaceFrameBars(k);
  m.item(Stresses, I::TnaceZ).visible = hasSpaceFrameBars(k);
  m.item(Stresses, I::OdSkrecania).visible = k == ModelKind::Grillage || hasSpaceFrameBars(k);
  m.item(Stresses, I::StronaRzednych).visible = !colour && full;
  m.item(Stresses, I::SkalaRzednych).visible = !colour && full;
  m.item(Stresses, I::ModelUgiety).visible = colour && full && !envelope;
  m.item(Stresses, I::ModelUgiety).checked = deflected;
  m.item(Stresses, I::PrzedzialWartDialog).visible = full;
  const bool readable = !(deflected && !isTruss(k));
  m.item(Stresses, I::OdczytWartosci).visible = readable;
  m.item(Stresses, I::StareOdczyty).visible = readable && !state.later.ReadoutPlaces.empty();
  m.item(Stresses, I::PelnaLista).visible = isTruss(k) && state.schemeCount() > 1 && full;
  m.item(Stresses, I::WarZmienne).visible =
      isTruss(k) && envelope && state.options.envelopeRule == EnvelopeRule::Summation && full;
  m.item(Stresses, I::PrzebiegNaprezen).visible = hasBendingBars(k) && full && !deflected;
  m.item(Stresses, I::ListaWartosci).visible = readable;
  m.item(Stresses, I::StaraLista).visible = readable && !state.later.LastListPick.empty();
  SetupComponentButtons(state);
}

// Enters or refreshes the reaction mode. On entry the bar and subgrade tables and the bar diagram
// are dropped; the reactions themselves are loaded only when their table is empty.
void ShowReactionsMenu(ResultsState& state, ResultsContext& context) {
  const bool entering = !state.modes.ReactionMode;
  if (entering) {
    ClearResultModes(state, context, true);
    state.shown.ShownBarEndValues.clear();
    state.shown.ShownBarPointValues.clear();
    state.shown.ShownSubgrade.clear();
    state.diagram = BarValues{};
    check(state, Deflections, kDeflectionStyles, I::Widok);
    state.modes.ReactionMode = true;
  }
  // Here the reset is wanted mainly for the load it performs, but it also discards read-out
  // places, so it is confined to the case where there are no reactions yet.
  if (state.shown.ShownReactions.empty()) ResetReadoutModes(state, context);
  auto& m = menusOf(state);
  const TJobHeaderRec& h = state.JobHeader;
  if (h.materialCount == 0 && h.sectionCount == 0) {
    state.options.maxPlaces = true;
    m.item(Reactions, I::MiejscaMax).checked = true;
  }
  ShowVariantStatus(state);
  const bool full = state.options.fullMenu;
  const bool envelope = envelopeCurrent(state);
  state.modes.DeflectedView = state.modes.DeflectedView && full && !envelope;
  if (entering) repaint(context);
  ResetPanelButtonColours(state);
  state.panel.shown(ResultButton::Reakcje) = true;

  const auto& available = state.model.FixedComponentMask;
  const bool course = state.later.CoursePickActive;
  const bool deflected = state.modes.DeflectedView;
  // In the six-entry masks, 0 to 2 are forces along X, Y and Z, and 3 to 5 are moments about them.
  m.item(Reactions, I::MomUtwier).visible = available[3] || available[4] || available[5];
  m.item(Reactions, I::ModelUgiety).checked = deflected;
  m.item(Reactions, I::ModelUgiety).visible = !course && !envelope && full;
  m.item(Reactions, I::Liczby).visible = full;
  m.item(Reactions, I::PrzedzialDialog).visible = full;
  m.item(Reactions, I::Wykres).visible = static_cast<int>(kind(state)) > 6 && full;
  m.item(Reactions, I::Przebiegi).visible = static_cast<int>(kind(state)) > 6 && full;
  m.item(Reactions, I::LinieWplywu).visible = h.movingLoadKind != 0 && full;
  m.item(Reactions, I::WygladDialog).visible = course;
  m.item(Reactions, I::Jednostkowe).visible = course;

  // The entries are added up as a count, which holds as long as each of them is 0 or 1.
  const int forces = available[0] + available[1] + available[2];
  const int moments = available[3] + available[4] + available[5];
  const bool forcesShown = checked(state, Reactions, I::Reakcje);
  m.item(Reactions, I::Skladowa).visible = forcesShown ? forces > 1 : moments > 1;
  const ModeItem names[] = {I::RX, I::RY, I::RZ, I::MuX, I::MuY, I::MuZ};
  // Shows a component if the model has it and it belongs to the kind ticked. With MomUtwier ticked
  // forcesShown is false, so MuY at 4 passes, since 4 < 3 is false as well, while RX at 0 does
  // not.
  for (std::size_t c = 0; c < 6; ++c)
    m.item(Reactions, names[c]).visible = available[c] != 0 && (c < 3) == forcesShown;

  // only ends up as the last available component plus one, so it is meaningful just when count is
  // 1. With RZ alone, index 2 gives 3, the position of WgRZ in kReactionLeads.
  int count = 0, only = 0;
  for (std::size_t c = 0; c < 6; ++c)
    if (available[c]) ++count, only = static_cast<int>(c) + 1;
  m.item(Reactions, I::Wiodaca).visible = envelope && count > 1;
  // A single component leads the envelope by itself.
  if (count == 1) state.JobHeader.reactionEnvelopeLead = static_cast<std::uint8_t>(only);
  const int lead = state.JobHeader.reactionEnvelopeLead;
  int n = 0;
  for (ModeItem c : kReactionLeads) {
    ModeMenuItem& item = m.item(Reactions, c);
    // Osobno at position 0 has no component behind it, so its visibility is left as it was. Every
    // later lead n looks at component n - 1.
    if (n > 0) item.visible = available[static_cast<std::size_t>(n - 1)] != 0;
    item.checked = n++ == lead;
  }

  const bool readable = !deflected && !course;
  m.item(Reactions, I::Odczyt).visible = readable;
  m.item(Reactions, I::Lista).visible = readable;
  m.item(Reactions, I::StareOdczyty).visible =
      readable && (!state.later.ReadoutPlaces.empty() || !state.WallNodes.empty() || state.job.exists("SSC"));
  m.item(Reactions, I::StaraLista).visible = readable && !state.later.LastListItems.empty();
  SetupComponentButtons(state);
}

// Enters or refreshes the subgrade mode. The model kind is compared as a number throughout, so
// renumbering ModelKind would change which items are offered.
void ShowSubgradeMenu(ResultsState& state, ResultsContext& context) {
  const bool entering = !state.modes.SubgradeMode;
  const ModelKind k = kind(state);
  const int code = static_cast<int>(k);
  const bool surface = code == 9 || code == 10;
  const bool envelope = envelopeCurrent(state);
  if (entering) {
    ClearResultModes(state, context, true);
    state.shown.ShownBarEndValues.clear();
    state.shown.ShownBarPointValues.clear();
    state.shown.ShownReactions.clear();
    state.diagram = BarValues{};
    state.modes.SubgradeMode = true;
  }
  if (envelope && state.options.envelopeExtent == EnvelopeExtent::Together && surface)
    state.options.envelopeExtent = EnvelopeExtent::OnlyMaximum;
  ShowVariantStatus(state);
  state.modes.DeflectedView = false;
  if (!state.job.exists("SWZ")) {
    // Without SWZ in the job, the lower kinds load their results if none are shown yet, and in the
    // other cases only the maxima are worked out again. With SWZ present neither happens here.
    if (code < 7 && state.shown.ShownSubgrade.empty()) ResetReadoutModes(state, context);
    else ComputeScaleMaxima(state);
  }
  auto& m = menusOf(state);
  if (entering) {
    if (code < 9) m.item(Subgrade, I::Widoki).checked = true;
    repaint(context);
  }
  ResetPanelButtonColours(state);
  bool tangential = false;
  // A single subsoil type with a non-zero tangential value is enough to offer the tangential
  // items. The table is not read for kinds 5 and 9, and if it is absent or reading fails the flag
  // stays false.
  if (code != 5 && code != 9 && state.job.exists("TGR"))
    if (auto types = state.job.readAll(files::kTGR))
      for (const TSubsoilTypeRec& t : *types) tangential = tangential || t.tangential != 0;
  state.panel.shown(ResultButton::Odpory) = true;

  const bool full = state.options.fullMenu;
  const std::uint8_t subsoil = state.JobHeader.subsoilKind;
  // While Glebokosc is ticked, the isolines, views, charts, courses and the list are all hidden.
  const bool depth = checked(state, Subgrade, I::Glebokosc);
  const bool course = state.later.CoursePickActive, chart = state.later.ChartPickActive;
  m.item(Subgrade, I::Mapy).visible = surface;
  m.item(Subgrade, I::Izolinie).visible = surface && full && !depth;
  m.item(Subgrade, I::Widoki).visible = surface && full && !depth;
  m.item(Subgrade, I::Wykresy).visible = code > 6 && full && !depth;
  m.item(Subgrade, I::Przebiegi).visible = surface && full && !depth;
  m.item(Subgrade, I::Liczby).visible = surface;
  m.item(Subgrade, I::LinieWplywu).visible = state.JobHeader.movingLoadKind != 0 && full;
  m.item(Subgrade, I::Odpor).visible = tangential || (subsoil == 1 && full);
  // Kind 10 gets two tangential components, StycznyX and StycznyY; the kinds below it get the
  // single OdporStyczny. The two choices exclude each other.
  m.item(Subgrade, I::OdporStyczny).visible = tangential && code < 10;
  m.item(Subgrade, I::StycznyX).visible = tangential && code == 10;
  m.item(Subgrade, I::StycznyY).visible = tangential && code == 10;
  // On a layered subsoil the tangential components are in the element's axes.
  m.item(Subgrade, I::StycznyX).caption = subsoil == 3 ? "Styczny x`" : "";
  m.item(Subgrade, I::StycznyY).caption = subsoil == 3 ? "Styczny y`" : "";
  m.item(Subgrade, I::WspolnyUklad).visible =
      (checked(state, Subgrade, I::StycznyX) || checked(state, Subgrade, I::StycznyY)) && subsoil == 3;
  m.item(Subgrade, I::Glebokosc).visible = subsoil == 1 && !envelope && full && !course && !chart;
  m.item(Subgrade, I::Przedzial).visible = full;
  m.item(Subgrade, I::WygladDialog).visible = checked(state, Subgrade, I::Przebiegi);
  m.item(Subgrade, I::SkalaDialog).visible = checked(state, Subgrade, I::Widoki) && full;
  m.item(Subgrade, I::MnoznikDialog).visible = checked(state, Subgrade, I::Liczby) && full;
  m.item(Subgrade, I::OpisIzolini).visible = checked(state, Subgrade, I::Izolinie) && full;
  // The label spacing is shared with the deflection menu, whose handler ticks only its own items,
  // so the ticks here are derived anew from the stored spacing.
  const ModeItem labels = isolineLabelItem(state.modes.isolineLabelSpacing);
  for (ModeItem i : kIsolineLabelItems) m.item(Subgrade, i).checked = i == labels;
  m.item(Subgrade, I::StareOdczyty).visible = !state.later.ReadoutPlaces.empty();
  m.item(Subgrade, I::Lista).visible = !depth;
  m.item(Subgrade, I::StaraLista).visible = !state.later.LastListItems.empty();
}

// Opens the menu only when it has something to offer: the full menu together with dynamics or an
// analysis kind above 1. Otherwise the button directly reports the computing time, or says that
// none is known when staticTime is below 1.
ModeOutcome SpeedButtonRozneClick(ResultsState& state, ResultsContext& context) {
  ModeOutcome out;
  if ((state.JobHeader.analysisKind > 1 || state.dynamics) && state.options.fullMenu) {
    ShowMiscMenu(state);
    context.view.hideCompositionPanel();
    out.openMenu = true;
  } else if (state.JobHeader.staticTime < 1) {
    showInformation(context.ui, "Brak danych o czasie obliczeń");
  } else {
    ShowComputingTime(state, context.ui);
  }
  return out;
}

// Hides the support and subsoil items first and then reveals those for which the current variant's
// records give a reason. Dynamics and envelopes return early, so for them these items remain
// hidden.
void ShowMiscMenu(ResultsState& state) {
  auto& m = menusOf(state);
  m.item(Misc, I::CzasObliczen).visible = state.JobHeader.staticTime > 0;
  m.sklad.visible = false;
  constexpr ModeItem kSupportItems[] = {I::NieczynnePodpory, I::PodporyNieliniowe, I::PodporyZTarciem,
                                                I::NieczynnePodloze, I::PodlozeNieliniowe, I::PodlozeZTarciem};
  m.item(Misc, I::Uplastycznienia).visible = false;
  for (ModeItem c : kSupportItems) m.item(Misc, c).visible = false;
  if (state.dynamics) {
    m.iterationItemCaption = "Lista częstości";
    m.item(Misc, I::WylaczoneCiegna).visible = false;
    return;
  }
  m.iterationItemCaption = "Dane o iteracjach";
  const bool variant = !envelopeCurrent(state);
  bool cables = false;
  for (const TBarRec& bar : state.model.CalcBars) cables = cables || bar.kind == 2 || bar.kind == 3;
  m.item(Misc, I::WylaczoneCiegna).visible = state.JobHeader.analysisKind == 3 && variant && cables;
  if (state.JobHeader.analysisKind != 3 || !variant) return;
  // Records are stored in blocks of n per variant: variant 3 gives block 2 and reads n records
  // starting at 2n. The envelope returned above, so the subtraction is never made for variant 0.
  const auto block = static_cast<std::size_t>(state.variants.CurrentVariant[0] - 1);
  if (state.job.exists("NPD")) {
    // A negative count would turn into a huge unsigned number in the conversion, so it is raised
    // to zero first.
    const auto n = static_cast<std::size_t>(std::max(0, state.JobHeader.elasticSupportCount));
    // If the records cannot be read, the items simply stay hidden and no message is given.
    if (auto records = state.job.typed(files::kSWR).readRange(block * n, n); records.isOk())
      for (const TReactionRec& r : *records)
        for (std::size_t k = 0; k < 6; ++k) {
          // A component with a non-zero state but no reaction counts as an inactive support.
          // States 2 and 3 each reveal an item of their own, and one such component in any record
          // is enough, because nothing in the loop hides an item again.
          if (r.states[k] != 0 && r.reactions[k] == 0) m.item(Misc, kSupportItems[0]).visible = true;
          if (r.states[k] == 2) m.item(Misc, kSupportItems[1]).visible = true;
          if (r.states[k] == 3) m.item(Misc, kSupportItems[2]).visible = true;
        }
  }
  if (state.job.exists("TGR")) {
    const auto n = static_cast<std::size_t>(std::max(0, state.JobHeader.subsoilElementCount));
    if (auto records = state.job.typed(files::kSWG).readRange(block * n, n); records.isOk())
      for (const TFoundationResultRec& r : *records)
        for (std::size_t k = 0; k < 15; ++k) {
          // Follows the same rule as the supports, over the fifteen forces and states of each
          // subsoil element.
          if (r.states[k] != 0 && r.forces[k] == 0) m.item(Misc, kSupportItems[3]).visible = true;
          if (r.states[k] == 2) m.item(Misc, kSupportItems[4]).visible = true;
          if (r.states[k] == 3) m.item(Misc, kSupportItems[5]).visible = true;
        }
  }
}

// Derives the mask from the ticks, so the ticks have to be set first. Razem takes precedence and
// copies the fixed mask; otherwise an entry is 1 exactly where its own item is ticked.
void SetReactionComponentMask(ResultsState& state) {
  auto& mask = state.model.ReactionComponentMask;
  if (checked(state, Reactions, I::Razem)) {
    mask = state.model.FixedComponentMask;
    return;
  }
  const ModeItem names[] = {I::RX, I::RY, I::RZ, I::MuX, I::MuY, I::MuZ};
  for (std::size_t k = 0; k < 6; ++k) mask[k] = checked(state, Reactions, names[k]) ? 1 : 0;
}

// Rebuilds the composition panel from the menu of the active mode. Captions, visibility and
// pressed state come from the menu items, so a call made before those are updated would show the
// earlier choice.
void SetupComponentButtons(ResultsState& state) {
  CompositionPanel& p = state.resultMenus.sklad;
  // Slots marked None are skipped further down, so without this reset they would keep the button
  // of the previous mode.
  for (CompositionButton& b : p.buttons) b = CompositionButton{};
  const ModelKind k = kind(state);
  int mode = -1;
  ResultMenu menu = Deflections;
  if (state.modes.DeflectionMode) {
    mode = 0;
    // The deflected shape of a plate leaves no choice of component, so the panel is not allowed
    // there; the plate's map and isolines keep it.
    p.allowed = !(k == ModelKind::Plate && checked(state, Deflections, I::Widok));
  } else if (state.modes.ForceMode) {
    mode = 1, menu = Forces;
    p.allowed = k > ModelKind::SpaceTruss;
  } else if (state.modes.StressMode) {
    mode = 2, menu = Stresses;
    p.allowed = k > ModelKind::SpaceTruss;
  } else if (state.modes.ReactionMode) {
    mode = 3, menu = Reactions;
    p.allowed = true;
  } else {
    p.allowed = false;
  }
  int height = 0;
  if (mode >= 0) {
    static constexpr std::string_view kForceHints[] = {
        "Siły osiowe", "Siły poprzeczne", "Siły poprzeczne w kierunku y`", "Siły poprzeczne w kierunku z`",
        "Momenty skręcające", "Momenty gnące", "Momenty gnące dla osi y`", "Momenty gnące dla osi z`"};
    static constexpr std::string_view kStressCaptions[] = {"n(+)", "n(-)", "n", "t", "ty", "tz", "ts"};
    static constexpr std::string_view kStressHints[] = {
        "Maksymalne naprężenia w przekroju", "Minimalne naprężenia w przekroju", "Naprężenia normalne w przekroju",
        "Naprężenia styczne w przekroju", "Naprężenia styczne w kierunku osi y` przekroju",
        "Naprężenia styczne w kierunku osi z` przekroju", "Naprężenia styczne wywołane skręcaniem"};
    // Buttons 1 to 7 of the reactions: forces on 1 to 4, moments on 1 and 5 to 7.
    static constexpr std::string_view kReactionForceHints[] = {"Wszystkie składowe reakcji", "Reakcje o osi X",
                                                               "Reakcje o osi Y", "Reakcje o osi Z"};
    static constexpr std::string_view kReactionMomentHints[] = {
        "Wszystkie składowe momentów utwierdzenia", "", "", "", "Momenty utwierdzenia wokół osi X",
        "Momenty utwierdzenia wokół osi Y", "Momenty utwierdzenia wokół osi Z"};
    for (int b = 0; b < 10; ++b) {
      const ModeItem itemCaption = kButtonItems[mode][b];
      if (itemCaption == I::None) continue;
      CompositionButton& button = p.buttons[static_cast<std::size_t>(b)];
      const ModeMenuItem& i = state.resultMenus.item(menu, itemCaption);
      button.caption = std::string(mode == 2 ? kStressCaptions[b] : resultItemCaption(menu, itemCaption));
      button.visible = i.visible;
      button.down = i.checked;
      if (mode == 0) button.blue = b >= 8;
      if (mode == 1) button.hint = std::string(kForceHints[b]);
      if (mode == 2 && b < 7) button.hint = std::string(kStressHints[b]);
      if (mode == 3) {
        // The button for Razem shows the directions it covers: XZ for plane bar models, XY for a
        // straight beam and XYZ for the rest.
        if (b == 0) button.caption = isPlaneBarModel(k) ? "XZ" : k == ModelKind::StraightBeam ? "XY" : "XYZ";
        const bool forces = checked(state, Reactions, I::Reakcje);
        if (forces && b < 4) button.hint = std::string(kReactionForceHints[b]);
        if (checked(state, Reactions, I::MomUtwier) && b < 7 && !kReactionMomentHints[b].empty())
          button.hint = std::string(kReactionMomentHints[b]);
        // Buttons 1 to 3 count as forces and the later ones as moments. A tick left on RX while
        // moments are shown therefore does not press its button.
        button.down = b == 0 ? i.checked : i.checked && (b <= 3 ? forces : !forces);
      }
      if (button.visible) height += 22;
    }
  }
  p.frameHeight = height;
  // Each visible button adds 22 to the height, so a height above 21 means that at least one button
  // is visible. An allowed panel with no visible button stays hidden.
  p.visible = p.allowed && height > 22 - 1 && mode >= 0;
}

// Entry point for menu clicks. An item without a caption in the given menu does not belong to it
// and is refused with an error status before any state changes; the rest goes to the handler of
// that menu.
Result<ModeOutcome> resultItemClick(ResultsState& state, ResultsContext& context, ResultMenu menu, ModeItem id) {
  if (resultItemCaption(menu, id).empty())
    return Status::invalid("Pozycja " + std::to_string(static_cast<int>(id)) + " nie należy do menu " +
                           std::to_string(static_cast<int>(menu)));
  switch (menu) {
    case Deflections: return deflectionItem(state, context, id);
    case Forces: return forceItem(state, context, id);
    case Stresses: return stressItem(state, context, id);
    case Reactions: return reactionItem(state, context, id);
    case Subgrade: return subgradeItem(state, context, id);
    // Whatever is not one of the five result menus is handled as Misc, so a new menu would need
    // its own case.
    default: return miscItem(state, context, id);
  }
}

// Buttons count from 1. With ForceMode on, button 5 reads kButtonItems[1][4], which is Ms, and
// then goes through resultItemClick, so a button has exactly the effect of its menu item.
Result<ModeOutcome> compositionButtonClick(ResultsState& state, ResultsContext& context, int button) {
  // This range check has to come before the table is indexed. A number outside 1 to 10 is ignored
  // with an empty outcome and is not reported as an error.
  if (button < 1 || button > 10) return ModeOutcome{};
  int mode = -1;
  ResultMenu menu = Deflections;
  // Modes are tested in the same order as in SetupComponentButtons, so a click is read against the
  // row that the buttons were built from. The subgrade mode has no row, and its clicks have no
  // effect.
  if (state.modes.DeflectionMode) mode = 0;
  else if (state.modes.ForceMode) mode = 1, menu = Forces;
  else if (state.modes.StressMode) mode = 2, menu = Stresses;
  else if (state.modes.ReactionMode) mode = 3, menu = Reactions;
  if (mode < 0 || kButtonItems[mode][button - 1] == I::None) return ModeOutcome{};
  return resultItemClick(state, context, menu, kButtonItems[mode][button - 1]);
}

}  // namespace tarvo
