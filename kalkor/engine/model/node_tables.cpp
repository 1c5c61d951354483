/*
 * Loads the calculation nodes with their coordinates, equation numbers and own axes, and answers
 * questions about those axes. ReadNodeTables fills the node map first, because every later
 * assignment of axes goes through it. The axes index then receives user systems, generated systems
 * and turned plate supports in that order, each overwriting the one before at the same node. The
 * lookups turn an index into a matrix on demand, using the node's coordinates.
 */
#include "kalkor/engine/model/node_tables.h"
#include "jobfiles/bound_files.h"

#include <cmath>
#include <numbers>
#include <string>

#include "common/geometry/bar_transformation.h"
#include "jobfiles/calc_model_records.h"
#include "jobfiles/support_records.h"

namespace tarvo {

namespace {

constexpr double kPointZero = 1e-10;

Status recordError(const JobFiles& job, std::string_view ext, std::size_t record, const std::string& what) {
  return Status::damaged(job.path(ext).string() + ", rekord " + std::to_string(record + 1) + ": " + what);
}

// An absent file and a failed read both return nothing; only `status` tells them apart, so the
// caller must test it after each call.
std::optional<std::vector<TDirectionPointRec>> readPoints(const JobFiles& job, std::string_view ext,
                                                          Status& status) {
  if (!job.exists(ext)) return std::nullopt;
  auto points = job.typed<TDirectionPointRec>(ext).readAll();
  if (!points) {
    status = points.status();
    return std::nullopt;
  }
  for (auto& p : *points)
    for (double* c : {&p.x, &p.y, &p.z})
      if (std::fabs(*c) < kPointZero) *c = 0;
  return std::move(*points);
}

// The rows are the turned axes in global components. About Z by 90 degrees, the first row is (0,
// 1, 0) and the second (-1, 0, 0), up to rounding.
Mat3 rotationAbout(int axis, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  switch (axis) {
    case 0: return Mat3::fromRows({1, 0, 0}, {0, c, s}, {0, -s, c});
    case 1: return Mat3::fromRows({c, 0, -s}, {0, 1, 0}, {s, 0, c});
    default: return Mat3::fromRows({c, s, 0}, {-s, c, 0}, {0, 0, 1});
  }
}

}  // namespace

std::int32_t NodeTables::calcNodeOf(std::int32_t node) const {
  if (node < 1 || static_cast<std::size_t>(node) > NodeMap.size()) return 0;
  return NodeMap[node - 1];
}

std::optional<Mat3> NodeTables::nodeAxes(std::int32_t c) const {
  if (!NodeAxesIndex || c < 1 || static_cast<std::size_t>(c) > NodeAxesIndex->size()) return std::nullopt;
  const std::int32_t i = (*NodeAxesIndex)[c - 1];
  if (i < 1 || static_cast<std::size_t>(i) > nodalSystems.size()) return std::nullopt;
  // The matrix is formed at each call, since the axes of a system given by points depend on where
  // the node lies.
  return nodalSystemAxes(nodalSystems[i - 1], CalcNodeCoords[c - 1]);
}

EndNodeAxes NodeTables::endNodeAxes(std::int32_t first, std::int32_t second) const {
  return {nodeAxes(first), nodeAxes(second)};
}

Mat3 NodeTables::GetNodeAxesMatrix(std::int32_t c, const Mat3& barAxes) const {
  const auto axes = nodeAxes(c);
  return axes ? multiplyTransposed(barAxes, *axes) : barAxes;
}

Mat3 nodalSystemAxes(const TNodalSystemRec& system, const Vec3& node) {
  if (system.kind == static_cast<std::uint8_t>(NodalSystemKind::Rotated)) {
    const float angles[3] = {system.angleX, system.angleY, system.angleZ};
    // The first non-zero angle ends the search, so angles about later axes have no effect.
    for (int axis = 0; axis < 3; ++axis)
      if (angles[axis] != 0) return rotationAbout(axis, angles[axis]);
    return Mat3::identity();
  }
  // Both points are taken relative to the node, so one system record yields different axes at
  // different nodes.
  const auto axes = BuildBarTransformation(toVec3(system.axisPoint) - node, toVec3(system.planePoint) - node);
  return axes.value_or(Mat3::identity());
}

Result<NodeTables> ReadNodeTables(const JobFiles& job, const TJobHeaderRec& header) {
  NodeTables t;
  // Widened to 64 bits before adding, so that two large counts cannot overflow.
  const std::int64_t extendedNodes = std::int64_t{header.nodeCount} + header.auxNodeCount;
  const std::int32_t calcNodes = header.calcNodeCount;
  if (extendedNodes < 0 || calcNodes < 0) return Status::damaged(job.path("OGL").string() + ": ujemna liczba węzłów");
  t.NodeMap.assign(static_cast<std::size_t>(extendedNodes), 0);

  auto wes = job.readFirstRequired<TEquationNodeRec>("WES", calcNodes);
  if (!wes) return wes.status();
  t.CalcNodeCoords.reserve(wes->size());
  for (std::size_t k = 0; k < wes->size(); ++k) {
    const auto& rec = (*wes)[k];
    if (rec.node < 1 || rec.node > extendedNodes)
      return recordError(job, "WES", k, "węzeł " + std::to_string(rec.node) + " poza tablicą węzłów");
    // Positions are stored from 1, which leaves 0 free to mean that no calculation node belongs to
    // this one. The lookup below relies on that.
    t.NodeMap[rec.node - 1] = static_cast<std::int32_t>(k + 1);
    t.CalcNodeCoords.push_back({rec.x, rec.y, rec.z});
  }

  // Node axes: user systems, replaced by generated ones of the same node.
  auto ensureIndex = [&] {
    if (!t.NodeAxesIndex) t.NodeAxesIndex.emplace(static_cast<std::size_t>(calcNodes), 0);
  };
  auto assign = [&](std::int32_t node, std::int32_t index) {
    // The index must exist before this runs, hence the ensureIndex call in each branch. Nodes
    // without a calculation node are passed over.
    if (const std::int32_t c = t.calcNodeOf(node); c > 0) (*t.NodeAxesIndex)[c - 1] = index;
  };
  if (job.exists("KIW")) {
    auto kiw = job.typed(files::kKIW).readAll();
    if (!kiw) return kiw.status();
    ensureIndex();
    t.NodalSystemCount = static_cast<std::int32_t>(kiw->size());
    t.nodalSystems = *kiw;
    for (std::size_t i = 0; i < kiw->size(); ++i) assign((*kiw)[i].node, static_cast<std::int32_t>(i + 1));
  }
  const std::int32_t generated = std::max(header.kigCount, 0);
  if (generated > 0) {
    auto kig = job.readFirstRequired<TNodalSystemRec>("KIG", generated);
    if (!kig) return kig.status();
    ensureIndex();
    // Appending after the user systems keeps entry i - 1 in step with index i; the offset by
    // NodalSystemCount below depends on it.
    t.nodalSystems.insert(t.nodalSystems.end(), kig->begin(), kig->end());
    for (std::int32_t i = 0; i < generated; ++i) assign((*kig)[i].node, t.NodalSystemCount + i + 1);
  }
  if (header.kind() == ModelKind::Plate && job.exists("POD")) {
    auto pod = job.readFirstRequired<TSupportRec>("POD", header.supportCount);
    if (!pod) return pod.status();
    ensureIndex();
    const std::int32_t base = t.NodalSystemCount + generated;
    for (std::size_t i = 0; i < pod->size(); ++i) {
      TNodalSystemRec turned;
      turned.node = (*pod)[i].node;
      turned.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
      turned.angleZ = (*pod)[i].angle;
      // Every support adds a system, turned or not, so that its index follows from its record
      // number. With two user systems and one generated, base is 3 and the second support has
      // index 5, which is entry 4 of the list.
      t.nodalSystems.push_back(turned);
      // Only turned supports claim their node; the others leave axes assigned earlier in place.
      if ((*pod)[i].turned) assign((*pod)[i].node, base + static_cast<std::int32_t>(i + 1));
    }
    bool any = false;
    for (std::int32_t index : *t.NodeAxesIndex) any = any || index > 0;
    // Dropping an index that holds only zeros makes the model count as one without node axes.
    if (!any) t.NodeAxesIndex.reset();
  }

  Status pointStatus;
  t.DirectionPoints = readPoints(job, "KIE", pointStatus);
  if (!pointStatus) return pointStatus;
  t.TaperPoints = readPoints(job, "KIZ", pointStatus);
  if (!pointStatus) return pointStatus;

  // One record per calculation node in the same order as the coordinates, so both tables share an
  // index.
  auto nur = job.readFirstRequired<TEquationNumbersRec>("NUR", calcNodes);
  if (!nur) return nur.status();
  t.equationNumbers.reserve(nur->size());
  for (const auto& rec : *nur) t.equationNumbers.push_back(rec.equations);
  return t;
}

}  // namespace tarvo
