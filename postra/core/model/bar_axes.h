#pragma once
// Local axes of the results program's calculation bars and nodal systems,
// by the view mathematics the editor uses, on the calculation tables
// (CalcNodes, CalcBars, BarDirectionPoints).

#include <cstddef>

#include "common/geometry/mat3.h"
#include "jobfiles/geometry_records.h"
#include "postra/core/model/results_model.h"

namespace tarvo {

// Calculation bar k (1-based); the columns of `axes` are x', y', z'. False
// when the axes cannot be formed (`axes` is then the identity).
bool GetBarLocalAxes(const ResultsModel& model, std::size_t bar, Mat3& axes);

// The system's node is a model node number, turned into a calculation node.
// True for the angle kind, else whether the points span a plane.
bool BuildNodalSystemAxes(const ResultsModel& model, const TNodalSystemRec& system, Mat3& axes);

// Components of a global vector along the columns of `axes`, and back.
Vec3 toLocal(const Mat3& axes, const Vec3& global);
Vec3 toGlobal(const Mat3& axes, const Vec3& local);

}  // namespace tarvo
