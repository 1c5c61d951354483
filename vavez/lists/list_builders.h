#pragma once
// The builders of each family of lists and what they share.

#include <string>

#include "vavez/lists/list_build.h"
#include "vavez/core/model_store.h"

namespace tarvo::lists {

// FormatResultValue with the list decimals of header byte +405.
std::string value(const ListInput& in, double v);
// Column 0 of a picked row: the own number when header +410 is 1.
std::string rowNumber(const ListInput& in, std::size_t index);
int modelKind(const ListInput& in);
// Plane trusses and frames drawn in the XZ plane.
bool planeInXZ(const ListInput& in);
std::array<std::string, 6> componentNames(const ListInput& in);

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
