#pragma once
// A pressure on a plane of space-frame bars turned into line loads, without
// windows: the plane through three nodes, the nodes of the chosen region,
// and the conversion of the bars of one direction into bar lines, each with
// its tributary width and its own line-load type.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/geometry/vec3.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_type_records.h"
#include "platform/core/status.h"

namespace tarvo {

// The plane through I, J and K: e1 from I to J, e3 the normal, e2 in the
// plane on the side of K; L the length of I-J, w the distance of K from it.
struct PressurePlane {
  Vec3 origin{}, e1{}, e2{}, e3{};
  double L = 0, w = 0;
};
// Nothing when the three points do not span a plane.
std::optional<PressurePlane> pressurePlane(const Vec3& i, const Vec3& j, const Vec3& k);

// A node's coordinates in the plane: d1 along I-J, d2 across it, d3 off the plane.
struct PressurePoint {
  double d1 = 0, d2 = 0, d3 = 0;
};
PressurePoint planeCoordinates(const PressurePlane& plane, const Vec3& p);

// The nodes inside the region: per node (index n - 1) its plane coordinates
// (d1, d2), nothing outside. The limits bound d1 to [0, L] and d2 to [0, w];
// every bound and the distance from the plane admit `tolerance` (m).
struct PressureRegion {
  std::vector<std::optional<std::array<double, 2>>> nodes;
};
struct RegionLimits {
  bool limitIJ = false, limitJK = false;
  double tolerance = 0;
};
PressureRegion pressureRegion(const PressurePlane& plane, std::span<const TNodeRec> nodes,
                              std::span<const std::uint8_t> nodeVisible, const RegionLimits& limits);

// The bars perpendicular to I-J (lines at constant d1) or parallel to it
// (lines at constant d2).
enum class PressureDirection { Perpendicular = 1, Parallel = 2 };

struct PressureTarget {
  std::span<const TBarRec> bars;
  std::span<const std::uint8_t> barVisible;
  std::int32_t scheme = 0;
  std::vector<TLineLoadRec>* list = nullptr;  // the open scheme's bar line loads
};

// What one direction's conversion did: no bar of the direction lay in the
// region (the user is told), or the types it used.
struct PressureConversion {
  bool noBars = false;
  std::vector<std::int32_t> types;
};

// Every bar line of the direction gets `templ` times its tributary width
// times `factor` as a type of its own (found or appended in .TYL, named
// before its "("), and its bars line loads of that type: factors 1 and 1
// for a constant pressure, else the d2 of the bar's two nodes, so the
// solver's interpolation gives the pressure at each end's distance from
// I-J. A bar's existing line load is overwritten.
Result<PressureConversion> ConvertPressureToLineLoads(const JobFiles& job, const TJobHeaderRec& header,
                                                      PressureDirection direction, const PressureRegion& region,
                                                      const TLineLoadTypeRec& templ, double factor,
                                                      const PressureTarget& target);

// The factor a snow template takes on the bars parallel to I-J: the length
// of the Y components of the two plane axes other than the one the snow's
// direction numbers (1 for other kinds and without a start value).
double snowFactor(const PressurePlane& plane, const TLineLoadTypeRec& templ);

}  // namespace tarvo
