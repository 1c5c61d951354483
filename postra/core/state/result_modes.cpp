#include "postra/core/state/result_modes.h"

#include <algorithm>
#include <cassert>

#include "jobfiles/bound_files.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/lists/list_services.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/pick_state.h"
#include "postra/core/state/results_state.h"
#include "postra/core/state/results_view.h"
#include "postra/core/state/variant_status.h"

namespace tarvo {

namespace {

using enum ResultMenu;
using Group = std::span<const std::string_view>;

constexpr std::string_view kDeflectionItems[] = {
    "Widok", "Mapa", "Izolinie", "Wykres", "Przebieg", "Linie wpływu", "Animacja", "Linia zerowa", "Zarys modelu",
    "Brzegi", "Zarys druciany", "Wygląd..", "Skala ugięć..", "Opis izolini", "Bez opisu", "Rzadko", "Normalnie", "Gęsto",
    "Składowe", "XYZ", "XY", "YZ", "ZX", "X", "Y", "Z", "Xx", "Yy", "Zz", "Wiodąca", "Osobno", "wg  X", "wg  Y", "wg  Z",
    "Dodaj wektor..", "Przedział..",
    "Odczyt ugięć", "Stare odczyty", "Strzałka ugięć", "Lista ugięć", "Stara lista"};
constexpr std::string_view kForceItems[] = {
    "Linie wpływu", "Składowa", "N", "T", "Ty", "Tz", "Ms", "Mg", "My", "Mz", "Wiodąca", "Osobno", "Wg N", "Wg T",
    "Wg Ty", "Wg Tz", "Wg Ms", "Wg Mg", "Wg My", "Wg Mz", "Rozkład kolorowy", "Wykresy rzędnych", "Model ugięty",
    "Skala rzędnych..", "Strona rzędnych", "Zmiana strony", "Jedna strona", "Dwie strony", "Usuń zmiany",
    "Przedział wart..", "Odczyt", "Stare odczyty", "Pełna lista", "War.zmienne", "Przebieg", "Lista", "Stara lista"};
constexpr std::string_view kStressItems[] = {
    "Drugi przekrój", "Składowa", "Normalne (+)", "Normalne (-)", "Normalne", "Tnące", "Tnące y`", "Tnące z`", "Od skręcania",
    "Rozkład kolorowy", "Wykresy rzędnych", "Model ugięty", "Skala rzędnych", "Strona rzędnych", "Przedział wart..",
    "Odczyt wartości", "Stare odczyty", "Pełna lista", "War.zmienne", "Przebieg naprężeń", "Lista wartości",
    "Stara lista"};
constexpr std::string_view kReactionItems[] = {
    "Reakcje", "Mom.utwier.", "Wykres", "Przebiegi", "Linie wpływu", "Liczby", "Jednostkowe", "Wygląd..", "Składowa",
    "Razem", "RX", "RY", "RZ", "MuX", "MuY", "MuZ", "Wiodąca", "Osobno", "Wg RX", "Wg RY", "Wg RZ", "Wg MuX", "Wg MuY", "Wg MuZ",
    "Model ugięty", "Przedział..", "Odczyt", "Stare odczyty", "Lista", "Stara lista", "Miejsca max."};
constexpr std::string_view kSubgradeItems[] = {
    "Mapy", "Izolinie", "Widoki", "Przebiegi", "Liczby", "Wykresy", "Linie wpływu", "Wspólny układ", "Głębokość",
    "Wygląd..", "Mnożnik..", "Odpór", "Odpór styczny", "Styczny X", "Styczny Y", "Skala..", "Opis izolini", "Bez opisu", "Rzadko",
    "Normalnie", "Gęsto", "Przedział", "Odczyt", "Stare odczyty", "Lista", "Stara lista"};
constexpr std::string_view kMiscItems[] = {
    "Czas obliczeń", "Dane o iteracjach", "Wyłączone cięgna", "Uplastycznienia", "Nieczynne podpory",
    "Podpory nieliniowe", "Podpory z tarciem", "Nieczynne podłoże", "Podłoże nieliniowe", "Podłoże z tarciem"};

constexpr ResultSubmenu kDeflectionSubmenus[] = {
    {"Opis izolini", "Bez opisu", "Gęsto"}, {"Składowe", "XYZ", "Zz"}, {"Wiodąca", "Osobno", "wg  Z"}};
constexpr ResultSubmenu kForceSubmenus[] = {
    {"Składowa", "N", "Mz"}, {"Wiodąca", "Osobno", "Wg Mz"}, {"Strona rzędnych", "Zmiana strony", "Usuń zmiany"}};
constexpr ResultSubmenu kStressSubmenus[] = {{"Składowa", "Normalne (+)", "Od skręcania"}};
constexpr ResultSubmenu kReactionSubmenus[] = {{"Składowa", "Razem", "MuZ"}, {"Wiodąca", "Osobno", "Wg MuZ"}};
constexpr ResultSubmenu kSubgradeSubmenus[] = {{"Opis izolini", "Bez opisu", "Gęsto"}};

struct TopicEntry {
  ResultMenu menu;
  std::string_view topic;
  std::array<std::string_view, 8> items;  // unused entries empty
};

// The prompter topic shown before an item's action.
const TopicEntry kItemTopics[] = {
    {Deflections, "Ugięcia/Widok modelu", {"Widok"}},
    {Deflections, "Animacja", {"Animacja"}},
    {Deflections, "Pokaż/Zarys modelu", {"Zarys modelu"}},
    {Deflections, "Ugięcia/Składowe/Razem", {"XYZ"}},
    {Deflections, "Ugięcia/Składowe/Dwie", {"XY", "YZ", "ZX"}},
    {Deflections, "Ugięcia/Składowe/Jedna", {"X", "Y", "Z"}},
    {Deflections, "Ugięcia/Obwiednia/Wiodąca", {"Osobno", "wg  X", "wg  Y", "wg  Z"}},
    {Deflections, "Ugięcia/Stare odczyty", {"Stare odczyty"}},
    {Deflections, "Ugięcia/Stara lista", {"Stara lista"}},
    {Forces, "Siły wewnętrzne/Składowa", {"N", "T", "Ty", "Tz", "Ms", "Mg", "My", "Mz"}},
    {Forces, "Siły wewnętrzne/Rozkład kolorów", {"Rozkład kolorowy", "Wykresy rzędnych"}},
    {Forces, "Siły wewnętrzne/Model ugięty", {"Model ugięty"}},
    {Forces, "Siły wewnętrzne/Skala rzędnych", {"Skala rzędnych.."}},
    {Forces, "Siły wewnętrzne/Zmiana strony", {"Zmiana strony"}},
    {Forces, "Siły wewnętrzne/Dwie strony", {"Dwie strony"}},
    {Forces, "Siły wewnętrzne/Odczyt", {"Odczyt"}},
    {Forces, "Siły wewnętrzne/Stare odczyty", {"Stare odczyty"}},
    {Forces, "Siły wewnętrzne/Przebieg", {"Przebieg"}},
    {Forces, "Siły wewnętrzne/Lista", {"Lista"}},
    {Forces, "Siły wewnętrzne/Stara lista", {"Stara lista"}},
    {Stresses, "Naprężenia/Normalne", {"Normalne (+)", "Normalne (-)"}},
    {Stresses, "Naprężenia/Tnące", {"Tnące", "Tnące y`", "Tnące z`", "Od skręcania"}},
    {Stresses, "Naprężenia/Rozkład kolorów", {"Rozkład kolorowy", "Wykresy rzędnych"}},
    {Stresses, "Naprężenia/Skala rzędnych", {"Skala rzędnych"}},
    {Stresses, "Naprężenia/Zmiana strony", {"Strona rzędnych"}},
    {Stresses, "Naprężenia/Odczyt", {"Odczyt wartości"}},
    {Stresses, "Naprężenia/Przebieg", {"Przebieg naprężeń"}},
    {Stresses, "Naprężenia/Lista", {"Lista wartości"}},
    {Stresses, "Naprężenia/Stara lista", {"Stara lista"}},
    {Reactions, "Reakcje/Reakcje", {"Reakcje"}},
    {Reactions, "Reakcje/Momenty utwierdzenia", {"Mom.utwier."}},
    {Reactions, "Reakcje/Wartości liczbowe", {"Liczby"}},
    {Reactions, "Reakcje/Razem", {"Razem"}},
    {Reactions, "Reakcje/Składowa", {"RX", "RY", "RZ", "MuX", "MuY", "MuZ"}},
    {Reactions, "Reakcje/Model ugięty", {"Model ugięty"}},
    {Reactions, "Reakcje/Odczyt", {"Odczyt"}},
    {Reactions, "Reakcje/Stare odczyty", {"Stare odczyty"}},
    {Reactions, "Reakcje/Lista", {"Lista"}},
    {Reactions, "Reakcje/Stara lista", {"Stara lista"}},
    {Subgrade, "Odpór styczny", {"Odpór styczny", "Styczny X", "Styczny Y"}},
    {Subgrade, "Reakcje/Stare odczyty", {"Stare odczyty"}},
    {Subgrade, "Siły wewnętrzne/Lista", {"Lista"}},
    {Misc, "Pokaż/Cięgna", {"Wyłączone cięgna"}},
    {Misc, "Pokaż/Nieczynne podpory", {"Nieczynne podpory", "Podpory nieliniowe"}},
    {Misc, "Pokaż/Podpory z tarciem", {"Podpory z tarciem"}},
    {Misc, "Pokaż/Nieczynne podłoże", {"Nieczynne podłoże"}},
    {Misc, "Pokaż/Podłoże nieliniowe", {"Podłoże nieliniowe"}},
    {Misc, "Pokaż/Podłoże z tarciem", {"Podłoże z tarciem"}},
};

constexpr std::string_view kDeflectionStyles[] = {"Widok", "Mapa", "Izolinie"};
constexpr std::string_view kDeflectionComponents[] = {"XYZ", "XY", "YZ", "ZX", "X", "Y", "Z", "Xx", "Yy", "Zz"};
constexpr std::string_view kDeflectionLeads[] = {"Osobno", "wg  X", "wg  Y", "wg  Z"};
constexpr std::string_view kForceComponents[] = {"N", "T", "Ty", "Tz", "Ms", "Mg", "My", "Mz"};
constexpr int kForceCodes[] = {1, 2, 2, 3, 4, 6, 5, 6};
constexpr std::string_view kForceLeads[] = {"Osobno", "Wg N", "Wg T", "Wg Ty", "Wg Tz", "Wg Ms", "Wg Mg", "Wg My", "Wg Mz"};
constexpr int kForceLeadCodes[] = {0, 1, 2, 2, 3, 4, 6, 5, 6};
constexpr std::string_view kSides[] = {"Zmiana strony", "Jedna strona", "Dwie strony"};
constexpr std::string_view kStressComponents[] = {"Normalne (+)", "Normalne (-)", "Normalne", "Tnące", "Tnące y`", "Tnące z`",
                                     "Od skręcania"};
constexpr int kStressCodes[] = {1, 2, 1, 3, 3, 4, 5};
constexpr std::string_view kReactionKinds[] = {"Reakcje", "Mom.utwier."};
constexpr std::string_view kReactionComponents[] = {"Razem", "RX", "RY", "RZ", "MuX", "MuY", "MuZ"};
constexpr std::string_view kReactionLeads[] = {"Osobno", "Wg RX", "Wg RY", "Wg RZ", "Wg MuX", "Wg MuY", "Wg MuZ"};
constexpr std::string_view kSubgradeKinds[] = {"Odpór", "Odpór styczny", "Styczny X", "Styczny Y"};

// The item each composition button stands for, by mode.
constexpr std::string_view kButtonItems[4][10] = {
    {"XYZ", "XY", "YZ", "ZX", "X", "Y", "Z", "Xx", "Yy", "Zz"},
    {"N", "T", "Ty", "Tz", "Ms", "Mg", "My", "Mz", "", ""},
    {"Normalne (+)", "Normalne (-)", "Normalne", "Tnące", "Tnące y`", "Tnące z`", "Od skręcania", "", "", ""},
    {"Razem", "RX", "RY", "RZ", "MuX", "MuY", "MuZ", "", "", ""},
};

int indexIn(Group group, std::string_view caption) {
  int k = 0;
  for (std::string_view g : group) {
    if (g == caption) return k;
    ++k;
  }
  return -1;
}

ResultMenus& menusOf(ResultsState& state) { return state.resultMenus; }

void check(ResultsState& state, ResultMenu menu, Group group, std::string_view caption) {
  for (std::string_view g : group) menusOf(state).item(menu, g).checked = g == caption;
}

bool checked(const ResultsState& state, ResultMenu menu, std::string_view caption) {
  return state.resultMenus.item(menu, caption).checked;
}
bool visible(const ResultsState& state, ResultMenu menu, std::string_view caption) {
  return state.resultMenus.item(menu, caption).visible;
}

void repaint(ResultsContext& context) { context.view.repaint(); }

bool envelopeCurrent(const ResultsState& state) { return state.variants.CurrentVariant[0] == 0; }
int kind(const ResultsState& state) { return state.JobHeader.modelKind; }
bool kindIn(const ResultsState& state, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind(state)) != kinds.end();
}

void endWithOldList(ResultsState& state, ResultsContext& context, PendingAction action) {
  state.pick.flag(action) = true;
  // The items of the last read-out are the read-out subsystem's; none yet.
  switch (action) {
    case PendingAction::DeflectionList: ListDeflections(state); break;
    case PendingAction::ForceList: ListBarForces(state, true); break;
    case PendingAction::StressList: ListBarForces(state, false); break;
    case PendingAction::ReactionList: ListReactions(state); break;
    default: ListSubgradeReactions(state); break;
  }
  state.pick.flag(action) = false;
  ZakonczWyborClick(state, context);
}

// Reaction "Przebiegi" and "Liczby": the one component shown alone.
std::string_view singleReactionComponent(const ResultsState& state) {
  if (checked(state, Reactions, "Mom.utwier.")) {
    for (std::string_view c : {"MuX", "MuY", "MuZ"})
      if (visible(state, Reactions, c)) return c;
    return "MuZ";
  }
  return kindIn(state, {2, 5, 6, 9, 10}) ? "RZ" : "RY";
}

void reactionKind(ResultsState& state, ResultsContext& context, bool moments) {
  ClearResultModes(state, context, false);
  state.modes.ReactionMode = true;
  check(state, Reactions, kReactionKinds, moments ? "Mom.utwier." : "Reakcje");
  state.options.reactionForces = !moments;
  state.options.reactionMoments = moments;
  const auto& fixed = state.model.FixedComponentMask;
  auto& mask = state.model.ReactionComponentMask;
  const std::size_t first = moments ? 3 : 0;
  const char* shown[2][3] = {{"RX", "RY", "RZ"}, {"MuX", "MuY", "MuZ"}};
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
  check(state, Reactions, kReactionComponents, "Razem");
  state.options.reactionsTogether = true;
  SetupComponentButtons(state);
  ComputeScaleMaxima(state);
  repaint(context);
}

void colourSwitch(ResultsState& state, ResultsContext& context, ResultMenu menu) {
  ModeMenuItem& colour = menusOf(state).item(menu, "Rozkład kolorowy");
  colour.checked = !colour.checked;
  menusOf(state).item(menu, "Wykresy rzędnych").checked = !colour.checked;
  if (menu == Forces) state.modes.forceColourDistribution = colour.checked;
  else state.modes.stressColourDistribution = colour.checked;
  menusOf(state).LegendShown = colour.checked;
  if (!colour.checked && state.modes.DeflectedView) {
    state.modes.DeflectedView = false;
    refit(state, context.ui);
  }
  if (colour.checked && envelopeCurrent(state) && state.options.envelopeExtent == EnvelopeExtent::Together) {
    state.options.envelopeExtent = EnvelopeExtent::OnlyMaximum;
    if (menu == Stresses) ComputeScaleMaxima(state);
  }
  ShowVariantStatus(state);
  repaint(context);
}

ModeOutcome deflectionItem(ResultsState& state, ResultsContext& context, std::string_view c) {
  ModeOutcome out;
  if (const int k = indexIn(kDeflectionComponents, c); k >= 0) {
    check(state, Deflections, kDeflectionComponents, c);
    static constexpr std::array<bool, 3> kMasks[] = {{1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1},
                                                     {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (k < 7) state.modes.DeflectionComponentMask = kMasks[k];
    // A mode shape's colour map and isolines show the single component
    // chosen here; the map values are read with the mode shape.
    if (k >= 4 && k <= 8) {
      state.modes.dynamicMapComponent = k - 3;
      if (state.dynamics && (state.modes.deflectionColourMap || state.modes.deflectionIsolines)) {
        state.shown.ShownDisplacements.clear();
        LoadVariantResults(state, context);
      }
    }
    if (k < 7) SetDeflectionScale(state, context);
    else repaint(context);
    SetupComponentButtons(state);
  } else if (const int lead = indexIn(kDeflectionLeads, c); lead >= 0) {
    check(state, Deflections, kDeflectionLeads, c);
    state.JobHeader.displacementEnvelopeLead = static_cast<std::uint8_t>(lead);
    state.variants.CurrentVariant[0] = 1;
    SwitchToEnvelope(state, context);
  } else if (c == "Widok") {
    ClearResultModes(state, context, false);
    state.modes.DeflectionMode = true;
    check(state, Deflections, kDeflectionStyles, c);
    state.modes.deflectionColourMap = state.modes.deflectionIsolines = false;
    for (std::string_view r : {"Xx", "Yy", "Zz"})
      if (checked(state, Deflections, r)) check(state, Deflections, kDeflectionComponents, kind(state) == 9 ? "Z" : "XYZ");
    state.modes.DeflectedView = true;
    state.shown.ShownDisplacements.clear();
    LoadVariantResults(state, context);
    repaint(context);
  } else if (c == "Mapa" || c == "Izolinie") {
    check(state, Deflections, kDeflectionStyles, c);
    state.modes.deflectionColourMap = c == "Mapa";
    state.modes.deflectionIsolines = c == "Izolinie";
    if (state.dynamics) {
      state.shown.ShownDisplacements.clear();
      LoadVariantResults(state, context);
    }
    repaint(context);
  } else if (c == "Skala ugięć..") {
    out.openDeflectionScaleDialog = true;
  } else if (c == "Dodaj wektor..") {
    out.openVectorDialog = true;
  } else if (c == "Przedział..") {
    out.openRangeDialog = true;
  } else if (c == "Stara lista") {
    endWithOldList(state, context, PendingAction::DeflectionList);
  } else if (c == "Linia zerowa" || c == "Zarys modelu") {
    ModeMenuItem& i = menusOf(state).item(Deflections, c);
    i.checked = !i.checked;
    repaint(context);
  }
  return out;
}

ModeOutcome forceItem(ResultsState& state, ResultsContext& context, std::string_view c) {
  ModeOutcome out;
  if (const int k = indexIn(kForceComponents, c); k >= 0) {
    check(state, Forces, kForceComponents, c);
    state.modes.ForceComponent = kForceCodes[k];
    ComputeScaleMaxima(state);
    repaint(context);
    SetupComponentButtons(state);
  } else if (const int lead = indexIn(kForceLeads, c); lead >= 0) {
    check(state, Forces, kForceLeads, c);
    state.JobHeader.forceEnvelopeLead = static_cast<std::uint8_t>(kForceLeadCodes[lead]);
    state.variants.CurrentVariant[0] = 1;
    SwitchToEnvelope(state, context);
  } else if (c == "Rozkład kolorowy" || c == "Wykresy rzędnych") {
    colourSwitch(state, context, Forces);
  } else if (c == "Model ugięty") {
    state.modes.DeflectedView = !state.modes.DeflectedView;
    repaint(context);
  } else if (c == "Skala rzędnych..") {
    out.openScaleDialog = true;
  } else if (c == "Zmiana strony") {
    check(state, Forces, kSides, c);
    StartDiagramFlip(state, context);
  } else if (c == "Jedna strona" || c == "Dwie strony") {
    check(state, Forces, kSides, c);
    state.options.twoSides = c == "Dwie strony";
    repaint(context);
  } else if (c == "Usuń zmiany") {
    RemoveDiagramSideChanges(state, context);
    check(state, Forces, kSides, "Dwie strony");
  } else if (c == "Przedział wart..") {
    out.openRangeDialog = true;
  } else if (c == "Stara lista") {
    endWithOldList(state, context, PendingAction::ForceList);
  }
  return out;
}

ModeOutcome stressItem(ResultsState& state, ResultsContext& context, std::string_view c) {
  ModeOutcome out;
  if (const int k = indexIn(kStressComponents, c); k >= 0) {
    check(state, Stresses, kStressComponents, c == "Normalne" ? "Normalne (+)" : c);
    state.modes.StressComponent = kStressCodes[k];
    ComputeScaleMaxima(state);
    repaint(context);
    if (c != "Normalne") SetupComponentButtons(state);
  } else if (c == "Rozkład kolorowy" || c == "Wykresy rzędnych") {
    colourSwitch(state, context, Stresses);
  } else if (c == "Model ugięty") {
    state.modes.DeflectedView = !state.modes.DeflectedView;
    repaint(context);
  } else if (c == "Skala rzędnych") {
    out.openScaleDialog = true;
  } else if (c == "Strona rzędnych") {
    ModeMenuItem& i = menusOf(state).item(Stresses, c);
    i.checked = !i.checked;
    if (i.checked) forceItem(state, context, "Zmiana strony");
    repaint(context);
  } else if (c == "Przedział wart..") {
    out.openRangeDialog = true;
  } else if (c == "Stara lista") {
    endWithOldList(state, context, PendingAction::StressList);
  }
  return out;
}

ModeOutcome reactionItem(ResultsState& state, ResultsContext& context, std::string_view c) {
  ModeOutcome out;
  if (c == "Reakcje" || c == "Mom.utwier.") {
    reactionKind(state, context, c == "Mom.utwier.");
  } else if (c == "Razem") {
    check(state, Reactions, kReactionComponents, c);
    state.options.reactionsTogether = true;
    state.model.ReactionComponentMask = state.model.FixedComponentMask;
    if (!state.options.fullMenu) SetReactionComponentMask(state);
    ComputeScaleMaxima(state);
    repaint(context);
    SetupComponentButtons(state);
  } else if (const int k = indexIn(kReactionComponents, c); k > 0) {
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
  } else if (c == "Liczby") {
    const bool was = checked(state, Reactions, c);
    ClearResultModes(state, context, false);
    state.modes.ReactionMode = true;
    menusOf(state).item(Reactions, c).checked = !was;
    if (!was && checked(state, Reactions, "Razem")) {
      const std::string_view one = singleReactionComponent(state);
      check(state, Reactions, kReactionComponents, one);
      state.options.reactionsTogether = false;
      SetReactionComponentMask(state);
      menusOf(state).item(Reactions, "Razem").visible = false;
    } else if (was) {
      int shown = 0;
      for (std::string_view r : {"RX", "RY", "RZ"}) shown += visible(state, Reactions, r);
      menusOf(state).item(Reactions, "Razem").visible = shown > 1;
    }
    SetupComponentButtons(state);
    repaint(context);
  } else if (c == "Jednostkowe") {
    ModeMenuItem& i = menusOf(state).item(Reactions, c);
    i.checked = !i.checked;
    menusOf(state).reactionUnit =
        std::string(checked(state, Reactions, "Reakcje") ? "kN" : "kNm") + (i.checked ? "/m" : "");
    repaint(context);
  } else if (c == "Stare odczyty") {
    ModeMenuItem& i = menusOf(state).item(Reactions, c);
    i.checked = !i.checked;
    state.pick.flag(PendingAction::ReactionReadout) = i.checked;
    if (!state.panel.readoutsExist && readWallNodes(state)) state.pick.wallAverages = true;
    repaint(context);
  } else if (c == "Przedział..") {
    out.openRangeDialog = true;
  } else if (c == "Stara lista") {
    endWithOldList(state, context, PendingAction::ReactionList);
  }
  return out;
}

ModeOutcome subgradeItem(ResultsState& state, ResultsContext& context, std::string_view c) {
  ModeOutcome out;
  if (indexIn(kSubgradeKinds, c) >= 0) {
    check(state, Subgrade, kSubgradeKinds, c);
    ResetReadoutModes(state, context);
    repaint(context);
  } else if (c == "Skala..") {
    out.openScaleDialog = true;
  } else if (c == "Przedział") {
    out.openRangeDialog = true;
  } else if (c == "Stara lista") {
    endWithOldList(state, context, PendingAction::SubgradeList);
  }
  return out;
}

ModeOutcome miscItem(ResultsState& state, ResultsContext& context, std::string_view c) {
  ModeOutcome out;
  if (c == "Czas obliczeń") {
    ShowComputingTime(state, context.ui);
  } else if (c == "Dane o iteracjach") {
    out.openIterationList = true;
  } else if (c != "Uplastycznienia") {
    ModeMenuItem& i = menusOf(state).item(Misc, c);
    i.checked = !i.checked;
    state.pick.CurrentPrompt = i.checked ? std::string(c == "Wyłączone cięgna" ? "Wyłączone cięgna" : c) : "";
    repaint(context);
  }
  return out;
}

}  // namespace

ResultMenus::ResultMenus() {
  for (std::size_t m = 0; m < menus.size(); ++m)
    for (std::string_view c : resultMenuCaptions(static_cast<ResultMenu>(m))) menus[m][std::string(c)];
  for (const auto& [menu, caption] : {std::pair{Deflections, "XYZ"}, {Deflections, "Osobno"}, {Deflections, "Widok"},
                                      {Deflections, "Zarys modelu"}, {Deflections, "Zarys druciany"},
                                      {Forces, "N"}, {Forces, "Osobno"}, {Forces, "Wykresy rzędnych"},
                                      {Forces, "Dwie strony"}, {Stresses, "Normalne (+)"},
                                      {Stresses, "Wykresy rzędnych"}, {Reactions, "Reakcje"}, {Reactions, "Razem"},
                                      {Reactions, "Osobno"}, {Reactions, "Miejsca max."}, {Subgrade, "Odpór"}})
    item(menu, caption).checked = true;
  for (std::string_view c : {"MuX", "MuY", "MuZ"}) item(Reactions, c).visible = false;
  item(Misc, "Uplastycznienia").visible = false;
}

ModeMenuItem& ResultMenus::item(ResultMenu menu, std::string_view caption) {
  auto& m = menus[static_cast<std::size_t>(menu)];
  auto it = m.find(caption);
  assert(it != m.end());
  return it->second;
}

const ModeMenuItem& ResultMenus::item(ResultMenu menu, std::string_view caption) const {
  const auto& m = menus[static_cast<std::size_t>(menu)];
  auto it = m.find(caption);
  assert(it != m.end());
  return it->second;
}

std::span<const std::string_view> resultMenuCaptions(ResultMenu menu) {
  switch (menu) {
    case Deflections: return kDeflectionItems;
    case Forces: return kForceItems;
    case Stresses: return kStressItems;
    case Reactions: return kReactionItems;
    case Subgrade: return kSubgradeItems;
    default: return kMiscItems;
  }
}

std::span<const ResultSubmenu> resultSubmenus(ResultMenu menu) {
  switch (menu) {
    case Deflections: return kDeflectionSubmenus;
    case Forces: return kForceSubmenus;
    case Stresses: return kStressSubmenus;
    case Reactions: return kReactionSubmenus;
    case Subgrade: return kSubgradeSubmenus;
    default: return {};
  }
}

std::string_view resultItemTopic(ResultMenu menu, std::string_view caption) {
  for (const TopicEntry& e : kItemTopics)
    if (e.menu == menu && !caption.empty() && std::find(e.items.begin(), e.items.end(), caption) != e.items.end()) return e.topic;
  return {};
}

std::string_view modeButtonTopic(ResultMenu menu) {
  switch (menu) {
    case Forces: return "Siły wewnętrzne";
    case Reactions: return "Reakcje";
    case Subgrade: return "Odpory";
    default: return {};
  }
}

void ClearResultModes(ResultsState& state, ResultsContext& context, bool clearReadouts) {
  if (state.JobHeader.analysisKind == 5) state.variants.CurrentVariant[0] = 1;
  context.view.hideCompositionPanel();
  context.view.hideLegend();
  state.resultMenus.sklad.visible = false;
  const bool numbered = (!state.dynamics && state.variantCount() > 1) || state.dynamics;
  state.options.variantNumberShown = numbered;
  state.panel[PanelControl::NrWar].visible = numbered;
  menusOf(state).item(Reactions, "Stare odczyty").checked = false;
  state.later.CoursePickActive = false;
  state.pick.panning = false;
  state.modes.DeflectionMode = state.modes.ForceMode = state.modes.StressMode = false;
  state.modes.ReactionMode = state.modes.SubgradeMode = false;
  state.panel[PanelControl::Sily].blue = true;  // the forces are no longer shown
  if (state.pick.flag(PendingAction::CriticalForces)) state.pick.flag(PendingAction::CriticalForces) = false;
  state.later.PathNodes.clear();
  state.later.PathSegments.clear();
  if (clearReadouts) state.panel.readoutsExist = false;
  state.pick.CurrentPrompt.clear();
}

void ResetReadoutModes(ResultsState& state, ResultsContext& context) {
  context.view.setBusy(true);
  for (PendingAction a : {PendingAction::DeflectionReadout, PendingAction::ForceReadout, PendingAction::StressReadout,
                          PendingAction::ReactionReadout, PendingAction::SubgradeReadout})
    state.pick.flag(a) = false;
  for (ResultMenu m : {Deflections, Forces, Stresses, Reactions, Subgrade})
    menusOf(state).item(m, "Stare odczyty").checked = false;
  state.panel.readoutsExist = false;
  LoadVariantResults(state, context);
  context.view.setBusy(false);
}

void ShowDeflectionsMenu(ResultsState& state, ResultsContext& context) {
  context.view.hideCompositionPanel();
  if (!state.modes.DeflectionMode) {
    ClearResultModes(state, context, true);
    state.modes.DeflectionMode = true;
  }
  SetupComponentButtons(state);
}

void ShowForcesMenu(ResultsState& state, ResultsContext& context) {
  const bool entering = !state.modes.ForceMode;
  state.shown.ShownReactions.clear();
  state.shown.ShownSubgrade.clear();
  if (entering) ClearResultModes(state, context, true);
  state.modes.ForceMode = true;
  if (entering) {
    static constexpr std::string_view kColourItems[] = {"Rozkład kolorowy", "Wykresy rzędnych"};
    check(state, Forces, kColourItems, "Wykresy rzędnych");
    state.modes.forceColourDistribution = false;
    menusOf(state).LegendShown = true;
    ResetReadoutModes(state, context);
    state.modes.DeflectionComponentMask = {true, true, true};
  }
  ShowVariantStatus(state);
  if (checked(state, Forces, "Wykresy rzędnych")) state.modes.DeflectedView = false;
  if (entering) repaint(context);
  ResetPanelButtonColours(state);
  state.panel[PanelControl::Sily].blue = false;  // purple while the forces are shown
  state.modes.DeflectedView = state.modes.DeflectedView && state.options.fullMenu;

  const bool full = state.options.fullMenu;
  const int k = kind(state);
  auto& m = menusOf(state);
  m.item(Forces, "Linie wpływu").visible = state.JobHeader.movingLoadKind != 0 && full;
  m.item(Forces, "Usuń zmiany").visible = state.job.exists("ZKB");
  m.item(Forces, "Składowa").visible = k > 2;
  m.item(Forces, "Wiodąca").visible = envelopeCurrent(state) && k > 2;
  const bool shown[] = {k != 5,         k >= 3 && k <= 5, k == 6 || k == 10, k == 6 || k == 10,
                        kindIn(state, {5, 6, 10}), k >= 3 && k <= 5, k == 6 || k == 10, k == 6 || k == 10};
  int n = 0;
  for (std::string_view c : kForceComponents) m.item(Forces, c).visible = shown[n++];
  const int lead = state.JobHeader.forceEnvelopeLead;
  const bool space = k == 6 || k == 10;
  const bool leadChecked[] = {lead == 0,          lead == 1,          lead == 2 && !space, lead == 2 && space,
                              lead == 3 && space, lead == 4,          lead == 6 && !space, lead == 5 && space,
                              lead == 6 && space};
  n = 0;
  for (std::string_view c : kForceLeads) {
    if (n > 0) m.item(Forces, c).visible = m.item(Forces, kForceComponents[n - 1]).visible;
    m.item(Forces, c).checked = leadChecked[n++];
  }
  const bool diagrams = !checked(state, Forces, "Rozkład kolorowy") && full;
  m.item(Forces, "Strona rzędnych").visible = diagrams;
  m.item(Forces, "Skala rzędnych..").visible = diagrams;
  m.item(Forces, "Model ugięty").visible = checked(state, Forces, "Rozkład kolorowy") && full && !envelopeCurrent(state);
  m.item(Forces, "Model ugięty").checked = state.modes.DeflectedView;
  m.item(Forces, "Przedział wart..").visible = full;
  const bool readable = !(state.modes.DeflectedView && k > 2);
  m.item(Forces, "Odczyt").visible = readable;
  m.item(Forces, "Lista").visible = readable;
  m.item(Forces, "Stare odczyty").visible = readable && state.panel.readoutsExist;
  m.item(Forces, "Stara lista").visible = readable && state.panel.readoutsExist;
  m.item(Forces, "Pełna lista").visible = k < 3 && state.schemeCount() > 1 && full;
  m.item(Forces, "War.zmienne").visible =
      k < 3 && envelopeCurrent(state) && state.options.envelopeRule == EnvelopeRule::Summation && full;
  m.item(Forces, "Przebieg").visible = (kindIn(state, {3, 4, 5, 6, 10})) && full && !state.modes.DeflectedView;
  SetupComponentButtons(state);
}

void ShowStressesMenu(ResultsState& state, ResultsContext& context) {
  if (!state.modes.StressMode) {
    ClearResultModes(state, context, true);
    state.modes.StressMode = true;
  }
  SetupComponentButtons(state);
}

void ShowReactionsMenu(ResultsState& state, ResultsContext& context) {
  if (!state.modes.ReactionMode) {
    ClearResultModes(state, context, true);
    state.modes.ReactionMode = true;
  }
  const int lead = state.JobHeader.reactionEnvelopeLead;
  int n = 0;
  for (std::string_view c : kReactionLeads) menusOf(state).item(Reactions, c).checked = n++ == lead;
  menusOf(state).item(Reactions, "Stare odczyty").visible =
      state.panel.readoutsExist || !state.WallNodes.empty() || state.job.exists("SSC");
  SetupComponentButtons(state);
}

void ShowSubgradeMenu(ResultsState& state, ResultsContext& context) {
  if (!state.modes.SubgradeMode) {
    ClearResultModes(state, context, true);
    state.modes.SubgradeMode = true;
  }
  ComputeScaleMaxima(state);
}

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

void ShowMiscMenu(ResultsState& state) {
  auto& m = menusOf(state);
  m.item(Misc, "Czas obliczeń").visible = state.JobHeader.staticTime > 0;
  m.sklad.visible = false;
  constexpr std::string_view kSupportItems[] = {"Nieczynne podpory", "Podpory nieliniowe", "Podpory z tarciem",
                                                "Nieczynne podłoże", "Podłoże nieliniowe", "Podłoże z tarciem"};
  m.item(Misc, "Uplastycznienia").visible = false;
  for (std::string_view c : kSupportItems) m.item(Misc, c).visible = false;
  if (state.dynamics) {
    m.iterationItemCaption = "Lista częstości";
    m.item(Misc, "Wyłączone cięgna").visible = false;
    return;
  }
  m.iterationItemCaption = "Dane o iteracjach";
  const bool variant = !envelopeCurrent(state);
  bool cables = false;
  for (const TBarRec& bar : state.model.CalcBars) cables = cables || bar.kind == 2 || bar.kind == 3;
  m.item(Misc, "Wyłączone cięgna").visible = state.JobHeader.analysisKind == 3 && variant && cables;
  if (state.JobHeader.analysisKind != 3 || !variant) return;
  const auto block = static_cast<std::size_t>(state.variants.CurrentVariant[0] - 1);
  if (state.job.exists("NPD")) {
    const auto n = static_cast<std::size_t>(std::max(0, state.JobHeader.elasticSupportCount));
    if (auto records = state.job.typed(files::kSWR).readRange(block * n, n); records.isOk())
      for (const TReactionRec& r : *records)
        for (std::size_t k = 0; k < 6; ++k) {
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
          if (r.states[k] != 0 && r.forces[k] == 0) m.item(Misc, kSupportItems[3]).visible = true;
          if (r.states[k] == 2) m.item(Misc, kSupportItems[4]).visible = true;
          if (r.states[k] == 3) m.item(Misc, kSupportItems[5]).visible = true;
        }
  }
}

void SetReactionComponentMask(ResultsState& state) {
  auto& mask = state.model.ReactionComponentMask;
  if (checked(state, Reactions, "Razem")) {
    mask = state.model.FixedComponentMask;
    return;
  }
  const char* names[] = {"RX", "RY", "RZ", "MuX", "MuY", "MuZ"};
  for (std::size_t k = 0; k < 6; ++k) mask[k] = checked(state, Reactions, names[k]) ? 1 : 0;
}

void SetupComponentButtons(ResultsState& state) {
  CompositionPanel& p = state.resultMenus.sklad;
  for (CompositionButton& b : p.buttons) b = CompositionButton{};
  const int k = kind(state);
  int mode = -1;
  ResultMenu menu = Deflections;
  if (state.modes.DeflectionMode) {
    mode = 0;
    p.allowed = !(k == 9 && checked(state, Deflections, "Widok"));
  } else if (state.modes.ForceMode) {
    mode = 1, menu = Forces;
    p.allowed = k > 2;
  } else if (state.modes.StressMode) {
    mode = 2, menu = Stresses;
    p.allowed = k > 2;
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
    for (int b = 0; b < 10; ++b) {
      const std::string_view itemCaption = kButtonItems[mode][b];
      if (itemCaption.empty()) continue;
      CompositionButton& button = p.buttons[static_cast<std::size_t>(b)];
      const ModeMenuItem& i = state.resultMenus.item(menu, itemCaption);
      button.caption = std::string(mode == 2 ? kStressCaptions[b] : itemCaption);
      button.visible = i.visible;
      button.down = i.checked;
      if (mode == 0) button.blue = b >= 8;
      if (mode == 1) button.hint = std::string(kForceHints[b]);
      if (mode == 3) {
        if (b == 0) button.caption = kindIn(state, {1, 4}) ? "XZ" : k == 3 ? "XY" : "XYZ";
        const bool forces = checked(state, Reactions, "Reakcje");
        button.down = b == 0 ? i.checked : i.checked && (b <= 3 ? forces : !forces);
      }
      if (button.visible) height += 22;
    }
  }
  p.frameHeight = height;
  p.visible = p.allowed && height > 22 - 1 && mode >= 0;
}

ModeOutcome resultItemClick(ResultsState& state, ResultsContext& context, ResultMenu menu, std::string_view caption) {
  switch (menu) {
    case Deflections: return deflectionItem(state, context, caption);
    case Forces: return forceItem(state, context, caption);
    case Stresses: return stressItem(state, context, caption);
    case Reactions: return reactionItem(state, context, caption);
    case Subgrade: return subgradeItem(state, context, caption);
    default: return miscItem(state, context, caption);
  }
}

ModeOutcome compositionButtonClick(ResultsState& state, ResultsContext& context, int button) {
  if (button < 1 || button > 10) return {};
  int mode = -1;
  ResultMenu menu = Deflections;
  if (state.modes.DeflectionMode) mode = 0;
  else if (state.modes.ForceMode) mode = 1, menu = Forces;
  else if (state.modes.StressMode) mode = 2, menu = Stresses;
  else if (state.modes.ReactionMode) mode = 3, menu = Reactions;
  if (mode < 0 || kButtonItems[mode][button - 1].empty()) return {};
  return resultItemClick(state, context, menu, kButtonItems[mode][button - 1]);
}

}  // namespace tarvo
