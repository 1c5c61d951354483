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
};

// In the order the flags are tested.
constexpr std::array<BuilderRow, kListKindCount> kBuilderRows{{
    {ListKind::VariantComponents, nullptr},
    {ListKind::Deflections, reading<ListDeflectionTable>},
    {ListKind::DeflectionArrow, reading<ListDeflectionArrowTable>},
    {ListKind::BarForces, reading<ListBarForceTable>},
    {ListKind::Courses, reading<ListCourseTable>},
    {ListKind::Reactions, reading<ListReactionTable>},
    {ListKind::Subgrade, ListSubgradeTable},
    {ListKind::Multipliers, nullptr},
    {ListKind::ExclusionGroup, nullptr},
    {ListKind::GoverningVariants, nullptr},
    {ListKind::FullForceReadout, nullptr},
    {ListKind::AllDeflections, nullptr},
    {ListKind::AllForces, nullptr},
    {ListKind::AllStresses, nullptr},
    {ListKind::AllReactions, nullptr},
    {ListKind::FullReactionReadout, nullptr},
    {ListKind::AllSubgrade, nullptr},
    {ListKind::ChartPairs, reading<ListChartPairs>},
    {ListKind::InfluenceChart, reading<ListChartValues>},
    {ListKind::VariableVariantValues, nullptr},
    {ListKind::Frequencies, reading<ListFrequencies>},
    {ListKind::Iterations, reading<ListIterations>},
}};

}  // namespace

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
