/*
 * Turns rows gathered by add and addRule into finished list text: finish settles the column widths
 * over the rows of both lists, then lays out the lines in the order they were added.
 * ListNumberText takes its number format from the job once, at construction. The other functions
 * translate calculation indices back into the model's own numbers.
 */
#include "postra/core/lists/table_columns.h"

#include <algorithm>

namespace tarvo {

ResultTable TableColumns::finish(const TextMeasurer& measurer) const {
  ResultTable out;
  BuiltList& t = out.table;
  const std::size_t n = std::min<std::size_t>(heads_.size(), kListColumnCount);
  for (std::size_t k = 0; k < n; ++k) {
    t.titles[k] = heads_[k];
    t.widths[k] = start_[k];
  }
  // With no start width, cells "7" and "125" ask for width 4; the extra place keeps neighbouring
  // columns apart.
  for (const Row& row : rows_)
    for (std::size_t k = 0; k < n && k < row.cells.size(); ++k)
      t.widths[k] = std::max(t.widths[k], static_cast<int>(characterCount(row.cells[k])) + 1);
  FitListColumns(t, static_cast<int>(n), measurer);
  for (std::size_t k = 0; k < n; ++k) t.sections[k].leftAligned = left_[k];
  std::size_t longest = 0;
  for (const Row& row : rows_) {
    // Text lines of both lists count towards the longest: after lines of 20 and 24 characters, a
    // rule with extra 2 has 26 dashes. Before any line, only its extra remains.
    if (row.rule) {
      const std::string dashes(longest + static_cast<std::size_t>(std::max(row.extra, 0)), '-');
      t.lines.push_back(dashes);
      if (row.lower) out.lowerLines.push_back(dashes);
      continue;
    }
    std::string line;
    for (std::size_t k = 0; k < n; ++k) {
      const std::string cell = k < row.cells.size() ? row.cells[k] : std::string();
      line += left_[k] ? padRight(" " + cell, t.widths[k]) : padLeft(cell, t.widths[k]);
    }
    longest = std::max(longest, characterCount(line));
    (row.lower ? out.lowerLines : t.lines).push_back(std::move(line));
  }
  return out;
}

ListNumberText::ListNumberText(const ResultsState& state)
    : decimals_(NumberFormat::decimalsFromHeaderByte(state.JobHeader.listDecimals)) {
  format_.decimals = decimals_;
  format_.minimumNumber = state.JobHeader.minimumNumber;
  format_.decimalPoint = state.settings.DecimalPoint;
}

std::string ListNumberText::operator()(double value) const { return FormatResultValue(decimals_, value, format_); }

std::int32_t ownNodeNumber(const ResultsState& state, std::int32_t calcNode) {
  const auto& index = state.model.NodeIndexOfNumber;
  // Number 0 is unused, and a stored 0 marks a number without a calculation node, so calcNode must
  // be at least 1.
  for (std::size_t n = 1; n < index.size(); ++n)
    if (index[n] == calcNode) return static_cast<std::int32_t>(n);
  return 0;
}

std::int32_t ownBarNumber(const ResultsState& state, std::int32_t calcBar) {
  const auto& numbers = state.model.CalcBarNumbers;
  if (calcBar >= 1 && static_cast<std::size_t>(calcBar) <= numbers.size())
    return numbers[static_cast<std::size_t>(calcBar - 1)];
  return calcBar;
}

bool hasNodalSystem(const ResultsState& state, std::int32_t calcNode) {
  // Nodal system records name model nodes, so the index must be translated before comparing.
  const std::int32_t own = ownNodeNumber(state, calcNode);
  if (own < 1) return false;
  return std::any_of(state.model.NodalSystems.begin(), state.model.NodalSystems.end(),
                     [own](const TNodalSystemRec& r) { return r.node == own; });
}

}  // namespace tarvo
