#pragma once
// The small inputs of the list tests: a row of the list buffers from its
// first values, the heads of a built table, and a plane frame whose tables
// they fill.

#include <initializer_list>
#include <string>
#include <vector>

#include "postra/core/lists/result_tables.h"
#include "postra/core/state/results_state.h"

namespace tarvo::test {

inline ListValues listValues(std::initializer_list<double> v) {
  ListValues row{};
  std::size_t i = 0;
  for (double x : v) row[i++] = x;
  return row;
}

// The non-empty heads of a built table.
inline std::vector<std::string> listHeads(const ResultTable& t) {
  std::vector<std::string> out;
  for (const std::string& h : t.table.titles)
    if (!h.empty()) out.push_back(h);
  return out;
}

// A plane frame of three calculation nodes on the X axis, 4 m apart, model
// numbers 5, 7 and 9, showing variant 1, lists with `decimals`.
inline ResultsState listPlaneFrame(std::uint8_t decimals = 2) {
  ResultsState s;
  s.JobHeader.setKind(ModelKind::PlaneFrame);
  s.JobHeader.listDecimals = decimals;
  s.JobHeader.minimumNumber = 1e-9f;
  s.model.NodeIndexOfNumber = {0, 0, 0, 0, 0, 1, 0, 2, 0, 3};
  s.model.CalcNodes = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}};
  s.model.CalcBarNumbers = {11, 12};
  s.variants.CurrentVariant = {1, 1};
  return s;
}

}  // namespace tarvo::test
