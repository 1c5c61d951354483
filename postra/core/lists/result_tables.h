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
// The topic of the list window's "?": the table's own topic, else one that
// explains the table; empty only when no table is set.
std::string_view resultListHelpTopic(const ResultsState& state);

ResultTable ListDeflectionTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListDeflectionArrowTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListBarForceTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListCourseTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListReactionTable(const ResultsState& state, const TextMeasurer& measurer);
// May change ListPairMode (the "Razem" option of a plate's list).
ResultTable ListSubgradeTable(ResultsState& state, const TextMeasurer& measurer);

// The tables of load variants. The components read <job>.DOD of the shown
// added variant; the multipliers and the exclusion group take the current
// set's records when the caller read them (EditedSetRecords), else the
// combination inputs; the group lists the variants of ParsedNumbers, the
// governing variants those of PickedItems.
ResultTable ListVariantComponentsTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListMultipliersTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListExclusionGroupTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListGoverningVariantsTable(const ResultsState& state, const TextMeasurer& measurer);
// "7/2": variant 7 of 5 base variants is the second added one.
std::string variantNumberText(const ResultsState& state, std::int32_t variant);

// The tables of read-out places across the variants. A place is labelled by
// its entry of ListNumbers when the caller gave one per place, else by its
// read-out place; the full lists take the rows of place p (from 0) and
// variant v at p * (B + A) + v - 1. The full reaction read-out has one place
// per entry of ListComponentMarks.
ResultTable ListFullReadoutTable(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListFullReactionReadoutTable(const ResultsState& state, const TextMeasurer& measurer);
// The members of every read-out whose pick is pending, in the order
// deflections, forces, stresses, reactions, subgrade.
ResultTable ListVariantValuesTable(const ResultsState& state, const TextMeasurer& measurer);
// `kind`: AllDeflections, AllForces, AllStresses, AllReactions or AllSubgrade.
ResultTable ListAllVariantsTable(const ResultsState& state, const TextMeasurer& measurer, ListKind kind);

// Reads <job>.ITD, <job>.ITE through the file system in use.
ResultTable ListFrequencies(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListIterations(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListChartPairs(const ResultsState& state, const TextMeasurer& measurer);
ResultTable ListChartValues(const ResultsState& state, const TextMeasurer& measurer);

// "Czas obliczeń: " with m:ss or h:mm:ss; "Brak zapisu czasu obliczeń"
// for no time.
std::string computingTimeLabel(long seconds);

}  // namespace tarvo
