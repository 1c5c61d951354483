#pragma once
// The column mechanics every builder of the list window follows: the
// widths grow over all rows (each cell with one leading blank), the heads
// widen their columns, and only then the lines are laid out, so the upper
// and the lower list share one layout.

#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "postra/core/lists/result_tables.h"

namespace tarvo {

class TableColumns {
 public:
  // Heads of columns 1..n; an empty head is a column without a head.
  explicit TableColumns(std::vector<std::string> heads) : heads_(std::move(heads)), start_(heads_.size(), 0),
                                                          left_(heads_.size(), false) {}
  void setStartWidth(std::size_t column, int width) { start_[column] = width; }
  // A text column: padded on the right, its head left-justified.
  void setLeftAligned(std::size_t column) { left_[column] = true; }
  // cells[0] is the number cell; missing cells are blank.
  void add(std::vector<std::string> cells, bool lower = false) { rows_.push_back({std::move(cells), lower, false}); }
  // A line of "-" as long as the longest line before it and `extra` more,
  // in the upper list and, when asked, in the lower one.
  void addRule(bool lowerToo, int extra = 0) { rows_.push_back({{}, lowerToo, true, extra}); }

  ResultTable finish(const TextMeasurer& measurer) const;

 private:
  struct Row {
    std::vector<std::string> cells;
    bool lower = false;
    bool rule = false;
    int extra = 0;
  };
  std::vector<std::string> heads_;
  std::vector<int> start_;
  std::vector<bool> left_;
  std::vector<Row> rows_;
};

// FormatResultValue with the job's list decimals.
class ListNumberText {
 public:
  explicit ListNumberText(const ResultsState& state);
  std::string operator()(double value) const;
  // "-" for a negative distance.
  std::string distance(double value) const { return value < 0 ? "-" : (*this)(value); }

 private:
  int decimals_;
  NumberFormat format_;
};

// The model's own number of a 1-based calculation node (the smallest model
// number that maps to it), 0 when none does.
std::int32_t ownNodeNumber(const ResultsState& state, std::int32_t calcNode);
// The .BES number of a 1-based calculation bar, the index itself when the
// table does not hold it.
std::int32_t ownBarNumber(const ResultsState& state, std::int32_t calcBar);
// True when a nodal system is defined at the 1-based calculation node.
bool hasNodalSystem(const ResultsState& state, std::int32_t calcNode);

}  // namespace tarvo
