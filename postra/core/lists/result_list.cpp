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

struct BuilderRow {
  ListKind kind;
  Builder build;  // null: the table's builder belongs to a later part of the lists
  const char* topic = "";  // the prompter's topic of the table
};

// In the order the flags are tested.
constexpr std::array<BuilderRow, kListKindCount> kBuilderRows{{
    {ListKind::VariantComponents, nullptr, "Wariant dodany/Składniki"},
    {ListKind::Deflections, reading<ListDeflectionTable>, "Ugięcia/Lista"},
    {ListKind::DeflectionArrow, reading<ListDeflectionArrowTable>, "Ugięcia/Strzałka/Lista"},
    {ListKind::BarForces, reading<ListBarForceTable>},
    {ListKind::Courses, reading<ListCourseTable>, "Przebieg/Lista"},
    {ListKind::Reactions, reading<ListReactionTable>},
    {ListKind::Subgrade, ListSubgradeTable},
    {ListKind::Multipliers, nullptr, "Lista/Atrybuty"},
    {ListKind::ExclusionGroup, nullptr},
    {ListKind::GoverningVariants, nullptr},
    {ListKind::FullForceReadout, nullptr, "Obwiednia/Pełny odczyt"},
    {ListKind::AllDeflections, nullptr, "Odczyt/Pełna lista"},
    {ListKind::AllForces, nullptr, "Odczyt/Pełna lista"},
    {ListKind::AllStresses, nullptr},
    {ListKind::AllReactions, nullptr, "Odczyt/Pełna lista"},
    {ListKind::FullReactionReadout, nullptr},
    {ListKind::AllSubgrade, nullptr},
    {ListKind::ChartPairs, reading<ListChartPairs>},
    {ListKind::InfluenceChart, reading<ListChartValues>},
    {ListKind::VariableVariantValues, nullptr, "Obwiednia/Lista wartości"},
    {ListKind::Frequencies, reading<ListFrequencies>},
    {ListKind::Iterations, reading<ListIterations>},
}};

}  // namespace

std::string_view resultListTopic(const ResultsState& state) {
  const ListState& l = state.lists;
  // The multipliers are listed by their dialog, which sets only its mode.
  if (state.later.AttributeListMode) return "Lista/Atrybuty";
  for (const BuilderRow& row : kBuilderRows) {
    const bool set = row.kind == ListKind::InfluenceChart ? l.flag(row.kind) || l.InfluenceChartCount > 0
                                                          : l.flag(row.kind);
    if (set) return row.topic;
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
    const bool set = row.kind == ListKind::InfluenceChart ? l.flag(row.kind) || l.InfluenceChartCount > 0
                                                          : l.flag(row.kind);
    if (!set) continue;
    if (row.build) out = row.build(state, measurer);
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
