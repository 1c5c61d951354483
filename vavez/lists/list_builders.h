#pragma once
// The builders of each family of lists and what they share.

#include <string>
#include <unordered_map>
#include <vector>

#include "vavez/core/model_store.h"
#include "vavez/lists/list_input.h"
#include "common/core/list_table.h"

namespace tarvo::lists {

// FormatResultValue with the list decimals of header byte +405.
std::string value(const ListInput& in, double v);
// Column 0 of a picked row: the own number when header +410 is 1.
std::string rowNumber(const ListInput& in, std::size_t index);
ModelKind modelKind(const ListInput& in);
// Plane trusses and frames drawn in the XZ plane.
bool planeInXZ(const ListInput& in);
std::array<std::string, 6> componentNames(const ListInput& in);
// The coordinates (0 X, 1 Y, 2 Z) a point of the model has: plane trusses
// and frames in XZ show X and Z.
std::vector<int> pointAxes(const ListInput& in);

// Entry index by number, built once over the whole table: the last entry of
// a number wins.
template <typename T, typename Key>
std::unordered_map<std::int32_t, std::size_t> indexBy(const std::vector<T>& table, Key key) {
  std::unordered_map<std::int32_t, std::size_t> index;
  index.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) index[key(table[i])] = i;
  return index;
}

template <typename T>
const T* entry(const std::unordered_map<std::int32_t, std::size_t>& index, const std::vector<T>& table,
               std::int32_t number) {
  auto it = index.find(number);
  return it == index.end() ? nullptr : &table[it->second];
}

// One row per picked item, numbered by rowNumber, its cells from `cells`.
template <typename Cells>
std::vector<ListRow> pickedRows(const ListInput& in, Cells cells) {
  std::vector<ListRow> rows;
  rows.reserve(in.picked.size());
  for (std::size_t i = 0; i < in.picked.size(); ++i) {
    ListRow row;
    row.number = rowNumber(in, i);
    cells(in.picked[i], row);
    rows.push_back(std::move(row));
  }
  return rows;
}

Result<BuiltList> nodeList(ListInput& in);
Result<BuiltList> barList(ListInput& in);
Result<BuiltList> sectionList(ListInput& in);
Result<BuiltList> supportList(ListInput& in);
Result<BuiltList> supportTypeList(ListInput& in);
Result<BuiltList> hingeList(ListInput& in);
Result<BuiltList> massList(ListInput& in);
Result<BuiltList> removedDofList(ListInput& in);
Result<BuiltList> dependentNodeList(ListInput& in);
Result<BuiltList> subsoilTypeList(ListInput& in);
Result<BuiltList> subsoilList(ListInput& in);

Result<BuiltList> nodalForceList(ListInput& in);
Result<BuiltList> lineLoadTypeList(ListInput& in);
Result<BuiltList> lineLoadList(ListInput& in);
Result<BuiltList> temperatureList(ListInput& in);
Result<BuiltList> incrementList(ListInput& in);
Result<BuiltList> shrinkageList(ListInput& in);
Result<BuiltList> tensioningList(ListInput& in);
Result<BuiltList> displacementList(ListInput& in);
Result<BuiltList> schemeSumsList(ListInput& in);
Result<BuiltList> movingForceList(ListInput& in, bool fromFile);

Result<BuiltList> reportList(ListInput& in);
Result<BuiltList> movingLoadReport(ListInput& in);

}  // namespace tarvo::lists
