#pragma once
// The tables of the list window: which builder a table's flag selects, the
// builders of the places a pick collected and of the run summaries and
// chart values, and the column mechanics they share. A builder only
// formats: the command that wanted the table filled the buffers of
// ResultsState::lists. Every number goes through FormatResultValue with
// the job's list decimals (header byte 405).

#include <string>
#include <string_view>
#include <vector>

#include "common/core/list_table.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

struct ResultTable {
  // Heads 1..10 (titles), widths in characters, header sections, and the
  // lines of the upper list.
  BuiltList table;
  std::vector<std::string> lowerLines;
  bool lowerShown = false;  // the pair layout: the lower list is part of every output
  // The labels under the list of the run summaries; empty ones stay hidden.
  std::string labelCzas, labelIter, labelBlad;
  // The upper list is shortened by this many heights of the text "1".
  double shrinkTextHeights = 0;
  // A result file that could not be read; the list is then empty.
  std::string unreadableFile;
};

// Clears the heads, sets head 1 to "Nr", and runs the builder of the first
// flag of ListKindFlags that is set (every value-list builder that is set
// for the variable-variant values). No flag: an empty table. The heads and
// widths are kept in ListColumnHeads and ListColumnWidths.
ResultTable BuildResultList(ResultsState& state, const TextMeasurer& measurer);

// The prompter's topic of the table BuildResultList builds (of the
// multipliers while AttributeListMode is set); empty for tables without one.
std::string_view resultListTopic(const ResultsState& state);

ResultTable ListDeflectionTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListDeflectionArrowTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListBarForceTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListCourseTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListReactionTable(const ResultsState& state, const TextMeasurer& measurer);
// May change ListPairMode (the "Razem" option of a plate's list).
ResultTable ListSubgradeTable(ResultsState& state, const TextMeasurer& measurer);

// Reads <job>.ITD, <job>.ITE through the file system in use.
ResultTable ListFrequencies(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListIterations(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListChartPairs(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListChartValues(const ResultsState& state, const TextMeasurer& measurer);

// "Czas obliczeń: " with m:ss or h:mm:ss; "Brak zapisu czasu obliczeń"
// for no time.
std::string computingTimeLabel(long seconds);

}  // namespace tarvo
