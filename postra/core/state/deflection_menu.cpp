// `ShowDeflectionsMenu`: the side button "Ugięcia" turns the deflection
// mode on and prepares the items of its menu by model kind, result view
// and menu range; the item rules are one table.

#include <algorithm>
#include <functional>

#include "postra/core/results/variant_results.h"
#include "postra/core/state/result_modes.h"
#include "postra/core/state/results_view.h"
#include "postra/core/state/variant_status.h"

namespace tarvo {

namespace {

using enum ResultMenu;
using I = ModeItem;
using K = ModelKind;

// The codes are the numeric values of ModelKind, so renumbering that enumeration would change the
// menu rules without any compile error.
bool kindIn(ModelKind k, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), static_cast<int>(k)) != codes.end();
}

// A snapshot of what the rules may ask, taken once so that no rule depends on another rule's
// result. prepareDeflectionItems fills it by position, so a new member must be placed to match
// that list.
struct MenuFacts {
  ModelKind kind;
  bool full, envelope, dynamics;
  bool view, map, isolines, course, chart;
  bool anyComponent;
  bool fragmentOutline;
};

// Plates need no ticked component, the other kinds from code 7 up need a single one. Entered with
// the combined item XY ticked, kind 7 or 8, unless it is the plate, shows no map item until X or Y
// is ticked.
bool mapShown(const MenuFacts& f) {
  return f.full && (f.kind == K::Plate || (static_cast<int>(f.kind) >= 7 && f.anyComponent));
}

struct ItemRule {
  ModeItem item;
  std::function<bool(const MenuFacts&)> visible;
};

// The visibility of each prepared item.
const std::vector<ItemRule>& itemRules() {
  // Built on the first call and kept. An item without a rule here keeps the visibility it has or
  // gets it separately in prepareDeflectionItems, as the items that depend on moving loads or
  // stored readouts do.
  static const std::vector<ItemRule> rules = {
      {I::Skladowe,
       [](const MenuFacts& f) {
         return f.full && (kindIn(f.kind, {1, 2, 3, 4, 6, 7, 8, 10}) ||
                           (f.kind == K::Plate && (f.map || f.isolines || f.course)));
       }},
      {I::XYZ, [](const MenuFacts& f) { return kindIn(f.kind, {2, 6}) || (f.kind == K::Solid && f.view); }},
      {I::XY,
       [](const MenuFacts& f) {
         // With only the map ticked, kinds 7 and 8 lose XY but keep X and Y, since a combined
         // direction is offered there for the view and the chart alone.
         return kindIn(f.kind, {2, 6}) || (kindIn(f.kind, {3, 7, 8}) && (f.view || f.chart)) ||
                (f.kind == K::Solid && f.view);
       }},
      {I::YZ, [](const MenuFacts& f) { return kindIn(f.kind, {2, 6}) || (f.kind == K::Solid && f.view); }},
      {I::ZX, [](const MenuFacts& f) { return kindIn(f.kind, {1, 2, 4, 6}) || (f.kind == K::Solid && f.view); }},
      {I::X, [](const MenuFacts& f) { return kindIn(f.kind, {1, 2, 3, 4, 6, 7, 8, 10}); }},
      {I::Y, [](const MenuFacts& f) { return kindIn(f.kind, {2, 3, 6, 7, 8, 10}); }},
      {I::Z, [](const MenuFacts& f) { return kindIn(f.kind, {1, 2, 4, 5, 6, 9, 10}); }},
      {I::Xx,
       [](const MenuFacts& f) {
         // For a solid this is the counterpart of the combined items, which need the view: these
         // need a map, isolines or a course.
         return kindIn(f.kind, {5, 9}) || (f.kind == K::Solid && (f.map || f.isolines || f.course));
       }},
      {I::Yy,
       [](const MenuFacts& f) {
         return kindIn(f.kind, {5, 9}) || (f.kind == K::Solid && (f.map || f.isolines || f.course));
       }},
      {I::Zz, [](const MenuFacts& f) { return f.kind == K::Solid && (f.map || f.isolines || f.course); }},
      {I::Wiodaca, [](const MenuFacts& f) { return f.full && f.envelope; }},
      {I::WgX, [](const MenuFacts& f) { return !kindIn(f.kind, {5, 9}); }},
      {I::WgY, [](const MenuFacts& f) { return !kindIn(f.kind, {5, 9}); }},
      {I::WgZ, [](const MenuFacts& f) { return !kindIn(f.kind, {1, 3, 4, 7, 8}); }},
      {I::Widok, [](const MenuFacts& f) { return static_cast<int>(f.kind) > 6; }},
      {I::Mapa, mapShown},
      {I::Izolinie, mapShown},
      {I::Przebieg, mapShown},
      {I::WygladDialog, [](const MenuFacts& f) { return mapShown(f) && f.course; }},
      {I::Wykres, [](const MenuFacts& f) { return f.full && static_cast<int>(f.kind) > 6; }},
      {I::LiniaZerowa, [](const MenuFacts& f) { return f.full && f.kind == K::Plate; }},
      {I::ZarysModelu, [](const MenuFacts& f) { return f.full && f.view && !f.fragmentOutline; }},
      {I::Animacja, [](const MenuFacts& f) { return f.dynamics && f.view; }},
      {I::Brzegi, [](const MenuFacts& f) { return f.full && static_cast<int>(f.kind) > 6 && f.view; }},
      {I::ZarysDruciany, [](const MenuFacts& f) { return f.kind == K::Solid; }},
      {I::DodajWektorDialog, [](const MenuFacts& f) { return f.full && !f.dynamics && !f.envelope; }},
      {I::PrzedzialDialog, [](const MenuFacts& f) { return f.full && (f.map || f.isolines); }},
      {I::StrzalkaUgiec, [](const MenuFacts& f) { return f.full && !f.dynamics && f.kind != K::Axisymmetric; }},
      {I::OpisIzolini, [](const MenuFacts& f) { return f.isolines; }},
      {I::SkalaUgiecDialog, [](const MenuFacts& f) { return f.full && f.view; }},
  };
  return rules;
}

bool checkedItem(const ResultsState& s, ModeItem id) { return s.resultMenus.item(Deflections, id).checked; }

// Exactly one item of the group ends up ticked, provided `id` belongs to it; otherwise the whole
// group is cleared.
void checkOnly(ResultsState& s, std::initializer_list<ModeItem> group, ModeItem id) {
  for (ModeItem g : group) s.resultMenus.item(Deflections, g).checked = g == id;
}

// Read in both directions, from item to spacing and back, so each spacing may occur only once.
constexpr std::pair<ModeItem, int> kIsolineLabels[] = {
    {I::BezOpisu, 0}, {I::Rzadko, 50}, {I::Normalnie, 20}, {I::Gesto, 5}};

// Kinds below code 7 need a cross-section as well as a material; from 7 up the material is enough.
bool noStiffness(const ResultsState& s) {
  const TJobHeaderRec& h = s.JobHeader;
  return h.materialCount <= 0 || (static_cast<int>(h.kind()) < 7 && h.sectionCount <= 0);
}

}  // namespace

int isolineLabelSpacingOf(ModeItem item) {
  for (const auto& [i, spacing] : kIsolineLabels)
    if (i == item) return spacing;
  // Zero is a valid spacing, the one of BezOpisu, so an item outside the table needs a negative
  // answer.
  return -1;
}

ModeItem isolineLabelItem(int spacing) {
  for (const auto& [i, s] : kIsolineLabels)
    if (s == spacing) return i;
  // A spacing that is not in the table, such as 30, ticks Normalnie.
  return I::Normalnie;
}

// The facts come from the current ticks, so ticks have to be changed before this call, not after
// it.
void prepareDeflectionItems(ResultsState& state) {
  ResultMenus& m = state.resultMenus;
  const ModelKind kind = state.JobHeader.kind();
  MenuFacts f{kind,
              state.options.fullMenu,
              state.variants.CurrentVariant[0] == 0,
              state.dynamics,
              checkedItem(state, I::Widok),
              checkedItem(state, I::Mapa),
              checkedItem(state, I::Izolinie),
              checkedItem(state, I::Przebieg),
              checkedItem(state, I::Wykres),
              false,
              false};
  // A plain X, Y, Z, Xx, Yy or Zz counts; combined items such as XY do not.
  for (ModeItem c : {I::X, I::Y, I::Z, I::Xx, I::Yy, I::Zz}) f.anyComponent = f.anyComponent || checkedItem(state, c);
  for (const ItemRule& rule : itemRules()) m.item(Deflections, rule.item).visible = rule.visible(f);

  const bool axisymmetric = kind == K::Axisymmetric;
  m.item(Deflections, I::XY).caption = axisymmetric ? "RY" : "";
  m.item(Deflections, I::X).caption = axisymmetric ? "R" : "";
  m.item(Deflections, I::WgX).caption = axisymmetric ? "Wg R" : "";
  const int lead = state.JobHeader.displacementEnvelopeLead;
  int n = 0;
  // The lead is the position in this list: 0 ticks Osobno, 1 WgX, 2 WgY and 3 WgZ. Any other
  // number leaves all four unticked.
  for (ModeItem c : {I::Osobno, I::WgX, I::WgY, I::WgZ}) m.item(Deflections, c).checked = n++ == lead;

  m.item(Deflections, I::LinieWplywu).visible = f.full && state.JobHeader.movingLoadKind != 0;
  m.item(Deflections, I::OdczytUgiec).caption = f.dynamics ? "Odczyt wartości" : "";
  m.item(Deflections, I::ListaUgiec).caption = f.dynamics ? "Lista wartości" : "";
  m.item(Deflections, I::StareOdczyty).visible = !state.later.ReadoutPlaces.empty();
  m.item(Deflections, I::StaraLista).visible = !state.later.OldPickedItems.empty();
  checkOnly(state, {I::BezOpisu, I::Rzadko, I::Normalnie, I::Gesto}, isolineLabelItem(state.modes.isolineLabelSpacing));
}

bool deflectionMenuOpens(const ResultsState& state) { return !noStiffness(state); }

// The first press clears the other modes, sets the default ticks and loads the results. A press
// with the mode already on keeps ticks and loaded tables and only prepares the menu again.
void ShowDeflectionsMenu(ResultsState& state, ResultsContext& context) {
  context.view.hideCompositionPanel();
  // A running animation goes on while the menu is open, "Animacja" ticked:
  // the item is what stops it.
  context.view.showPrompterTopic(state.dynamics ? "Wektory" : "Ugięcia", false);
  // Must be taken before DeflectionMode is set below, or the mode would never count as newly
  // entered and nothing would be loaded.
  const bool entering = !state.modes.DeflectionMode;
  if (entering) ClearResultModes(state, context, true);
  ShowVariantStatus(state);
  state.modes.DeflectionMode = true;
  state.modes.DeflectedView = true;
  if (entering) {
    const ModelKind kind = state.JobHeader.kind();
    checkOnly(state, {I::Widok, I::Mapa, I::Izolinie}, I::Widok);
    // Kept in step with the ticks just set. With both off, ComputeScaleMaxima also skips the node
    // values during the load below.
    state.modes.deflectionColourMap = state.modes.deflectionIsolines = false;
    const std::initializer_list<ModeItem> components = {I::XYZ, I::XY, I::YZ, I::ZX, I::X,
                                                        I::Y,   I::Z,  I::Xx, I::Yy, I::Zz};
    // XYZ stays for kinds in neither list: kind 5 starts with Z, kind 7 with XY and kind 2 with
    // XYZ.
    ModeItem shown = I::XYZ;
    if (kindIn(kind, {5, 9})) shown = I::Z;
    if (kindIn(kind, {1, 3, 4, 7, 8})) shown = I::XY;
    checkOnly(state, components, shown);
    // All three components count towards the largest displacement for the scale, whichever item is
    // ticked.
    state.modes.DeflectionComponentMask = {true, true, true};
    context.view.setBusy(true);
    const TJobHeaderRec& h = state.JobHeader;
    // Unlike noStiffness, a plate thickness makes up for a missing section here, whatever the
    // model kind.
    if (h.materialCount <= 0 || (h.plateThicknessCount <= 0 && h.sectionCount <= 0)) {
      state.options.maxPlaces = false;
      state.resultMenus.item(Reactions, I::MiejscaMax).checked = false;
    }
    state.later.ReadoutPlaces.clear();
    // LoadVariantResults reads displacements only into an empty table; without this the values of
    // the variant shown before would stay.
    state.shown.ShownDisplacements.clear();
    (void)LoadVariantResults(state, context);
    FitViewToModel(state);
    CentreView(state, context.ui);
    context.view.setBusy(false);
    context.view.repaint();
  }
  // Leaving the buckling display frees "Wariant" and "Obwiednia".
  ResetPanelButtonColours(state);
  state.panel.shown(ResultButton::Ugiecia) = true;
  // The mode is already on at this point; only the preparation of the menu items and component
  // buttons is left out.
  if (noStiffness(state)) {
    showInformation(context.ui, "W modelu nie ma sztywności", "(Brak materiału i/lub przekroju)");
    state.resultMenus.item(Reactions, I::MiejscaMax).visible = false;
    return;
  }
  prepareDeflectionItems(state);
  if (state.options.fullMenu) SetupComponentButtons(state);
}

}  // namespace tarvo
