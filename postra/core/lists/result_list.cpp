// The choice of the builder of the list window: the flags are tested in a
// fixed order and the first that is set decides.

#include <array>

#include "postra/core/lists/result_tables.h"

namespace tarvo {

namespace {

using Builder = ResultTable (*)(ResultsState&, const TextMeasurer&);

template <ResultTable (*F)(const ResultsState&, const TextMeasurer&)>
ResultTable reading(ResultsState& s, const TextMeasurer& m) {
  return F(s, m);
}

template <ListKind K>
ResultTable allVariants(ResultsState& s, const TextMeasurer& m) {
  return ListAllVariantsTable(s, m, K);
}

struct BuilderRow {
  ListKind kind;
  Builder build;
  const char* topic = "";      // the prompter's topic of the table, also shown when it opens
  const char* helpTopic = "";  // the topic of "?" where the table has none of its own
};

// In the order the flags are tested.
constexpr std::array<BuilderRow, kListKindCount> kBuilderRows{{
    {ListKind::VariantComponents, reading<ListVariantComponentsTable>, "Wariant dodany/Składniki"},
    {ListKind::Deflections, reading<ListDeflectionTable>, "Ugięcia/Lista"},
    {ListKind::DeflectionArrow, reading<ListDeflectionArrowTable>, "Ugięcia/Strzałka/Lista"},
    {ListKind::BarForces, reading<ListBarForceTable>, "", "Siły wewnętrzne/Lista"},
    {ListKind::Courses, reading<ListCourseTable>, "Przebieg/Lista"},
    {ListKind::Reactions, reading<ListReactionTable>, "", "Reakcje/Lista"},
    {ListKind::Subgrade, ListSubgradeTable, "", "Odpory/Lista"},
    {ListKind::Multipliers, reading<ListMultipliersTable>, "Lista/Atrybuty"},
    {ListKind::ExclusionGroup, reading<ListExclusionGroupTable>, "", "Lista/Grupa wykluczeń"},
    {ListKind::GoverningVariants, reading<ListGoverningVariantsTable>, "", "Lista/Warianty decydujące"},
    {ListKind::FullForceReadout, reading<ListFullReadoutTable>, "Obwiednia/Pełny odczyt"},
    {ListKind::AllDeflections, allVariants<ListKind::AllDeflections>, "Odczyt/Pełna lista"},
    {ListKind::AllForces, allVariants<ListKind::AllForces>, "Odczyt/Pełna lista"},
    {ListKind::AllStresses, allVariants<ListKind::AllStresses>, "", "Odczyt/Pełna lista"},
    {ListKind::AllReactions, allVariants<ListKind::AllReactions>, "Odczyt/Pełna lista"},
    {ListKind::FullReactionReadout, reading<ListFullReactionReadoutTable>, "", "Obwiednia/Pełny odczyt"},
    {ListKind::AllSubgrade, allVariants<ListKind::AllSubgrade>, "", "Odczyt/Pełna lista"},
    {ListKind::ChartPairs, reading<ListChartPairs>, "", "Wykresy/Lista"},
    {ListKind::InfluenceChart, reading<ListChartValues>, "", "Linia wpływu/Lista"},
    {ListKind::VariableVariantValues, reading<ListVariantValuesTable>, "Obwiednia/Lista wartości"},
    {ListKind::Frequencies, reading<ListFrequencies>, "", "Częstości drgań własnych"},
    {ListKind::Iterations, reading<ListIterations>, "", "Dane o iteracjach"},
}};

// The dialogs of the combination set open their lists by a mode of their
// own; the counter of the influence-line lists stands for its flag.
bool flagSet(const ResultsState& state, ListKind kind) {
  const ListState& l = state.lists;
  switch (kind) {
    case ListKind::Multipliers: return l.flag(kind) || state.later.AttributeListMode;
    case ListKind::ExclusionGroup: return l.flag(kind) || state.later.GroupListMode;
    case ListKind::InfluenceChart: return l.flag(kind) || l.InfluenceChartCount > 0;
    default: return l.flag(kind);
  }
}

}  // namespace

std::string_view resultListTopic(const ResultsState& state) {
  for (const BuilderRow& row : kBuilderRows)
    if (flagSet(state, row.kind)) return row.topic;
  return {};
}

std::string_view resultListHelpTopic(const ResultsState& state) {
  for (const BuilderRow& row : kBuilderRows) {
    if (!flagSet(state, row.kind)) continue;
    if (*row.topic) return row.topic;
    // One builder lists forces and stresses, one the curves of every chart.
    if (row.kind == ListKind::BarForces && state.modes.StressMode) return "Naprężenia/Lista";
    if (row.kind == ListKind::ChartPairs && state.later.InfluenceLineMode > 0) return "Linia wpływu/Lista";
    return row.helpTopic;
  }
  return {};
}

ResultTable BuildResultList(ResultsState& state, const TextMeasurer& measurer) {
  ListState& l = state.lists;
  l.ListColumnHeads = {};
  l.ListColumnHeads[0] = "Nr";
  ResultTable out;
  out.table.titles[0] = "Nr";
  for (const BuilderRow& row : kBuilderRows) {
    if (!flagSet(state, row.kind)) continue;
    out = row.build(state, measurer);
    break;
  }
  for (std::size_t k = 0; k < kListColumnCount; ++k) {
    l.ListColumnHeads[k] = out.table.titles[k];
    l.ListColumnWidths[k] = out.table.widths[k];
  }
  out.lowerShown = l.ListPairMode;
  if (!out.lowerShown) out.lowerLines.clear();
  return out;
}

}  // namespace tarvo
