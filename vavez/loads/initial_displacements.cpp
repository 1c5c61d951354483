/*
 * Turns typed-in values and ground-deformation shapes into initial displacements of nodes, and
 * keeps the type file in step with them. A shape is worked out in two stages: one of the segment
 * or plane functions gives a list of values in mm per node, and storeDeformation puts that list
 * into one translation component of the entries. Entries are found by node number; one whose node
 * is 0 counts as deleted but keeps its place in the list. The type functions change the header in
 * memory only, after their file work has succeeded.
 */
#include "vavez/loads/initial_displacements.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/view_bar_axes.h"
#include "jobfiles/bound_files.h"
#include "vavez/loads/nodal_forces.h"

namespace tarvo {

namespace {

Vec3 pointOf(const TNodeRec& n) { return {n.x, n.y, n.z}; }

// Node numbers count from 1: with 5 nodes, 1 to 5 pass while 0 and 6 do not. The shape functions
// ask this before they call at(), which does no check of its own.
bool inTable(std::int32_t node, std::span<const TNodeRec> nodes) {
  return node >= 1 && static_cast<std::size_t>(node) <= nodes.size();
}
Vec3 at(std::span<const TNodeRec> nodes, std::int32_t node) {
  return pointOf(nodes[static_cast<std::size_t>(node - 1)]);
}

// The index runs from 0 to 5 and is not checked. The pointer leads into the record itself, so it
// must not be kept across a push_back on the list that holds the record.
float* component(TInitialDisplacementRec& e, std::size_t i) {
  float* fields[] = {&e.ux, &e.uy, &e.uz, &e.rx, &e.ry, &e.rz};
  return fields[i];
}

// The plane of the three clicked points: origin P1, x towards P2, P3 in xy.
struct PlaneAxes {
  Vec3 origin, x, y, z;
};
// Without axes from the three points the result is nullopt, which both plane shapes turn into an
// empty list of values.
std::optional<PlaneAxes> planeOf(const std::array<Vec3, 3>& p) {
  Mat3 axes;
  if (!BuildAxesFromPoints(p[0], p[1], p[2], axes)) return std::nullopt;
  return PlaneAxes{p[0], axes.column(0), axes.column(1), axes.column(2)};
}

// The chord of a bulge or hollow and the height of its centre over it; nullopt
// when the chord is longer than the radius.
std::optional<double> centreHeight(double chord, double radius) {
  if (chord > radius) return std::nullopt;
  // With the chord no longer than the radius the root's argument is at least three quarters of the
  // squared radius, so it cannot be negative. Chord 6 and radius 10 give sqrt(100 - 9) = 9.539.
  return std::sqrt(radius * radius - chord * chord / 4);
}

// Both heights are in m, and the factor 1000 gives mm. With radius 10 and chord 6 the middle has w
// = 10 and h = 9.539, so a bulge gives about 461 and a hollow -461; at the chord's ends w equals h
// and the value is 0.
double arcValue(double w, double h, bool hollow) { return (hollow ? h - w : w - h) * 1000; }

}  // namespace

DisplacementValues valuesOf(const TInitialDisplacementRec& e) { return {e.ux, e.uy, e.uz, e.rx, e.ry, e.rz}; }

void setValues(TInitialDisplacementRec& e, const DisplacementValues& v) {
  for (std::size_t i = 0; i < 6; ++i) *component(e, i) = v[i];
}

std::vector<std::int32_t> displacementIndex(const std::vector<TInitialDisplacementRec>& list,
                                            std::int32_t nodeCount) {
  return firstEntryIndex(list, nodeCount);
}

std::array<std::uint8_t, 6> fixedComponentsAt(const std::vector<TSupportRec>& supports,
                                              const std::vector<std::int32_t>& nodes) {
  // Starts with nothing allowed, so nodes without a support leave all six components closed.
  std::array<std::uint8_t, 6> allowed{};
  for (const TSupportRec& s : supports)
    if (std::find(nodes.begin(), nodes.end(), s.node) != nodes.end())
      for (std::size_t i = 0; i < 6; ++i)
        if (s.fixed[i] != 0) allowed[i] = 1;
  return allowed;
}

bool assignDisplacements(std::vector<TInitialDisplacementRec>& list, const std::vector<std::int32_t>& nodes,
                         const DisplacementValues& values, const std::array<std::uint8_t, 6>& allowed,
                         std::int32_t scheme, std::int32_t nodeCount) {
  std::vector<std::int32_t> index = displacementIndex(list, nodeCount);
  bool anyValue = false;
  for (float v : values) anyValue = anyValue || v != 0;
  bool appended = false;
  for (std::int32_t n : nodes) {
    if (n < 1 || n > nodeCount) continue;
    // A reference to the index slot: it is updated after an append, so a node that occurs twice in
    // `nodes` finds the entry just made instead of getting a second one.
    std::int32_t& at = index[static_cast<std::size_t>(n)];
    if (at < 0) {
      if (!anyValue) continue;
      TInitialDisplacementRec e;
      e.node = n;
      e.scheme = scheme;
      list.push_back(e);
      at = static_cast<std::int32_t>(list.size() - 1);
      appended = true;
    }
    // Taken after the push_back above, which may move the records and would leave an earlier
    // reference dangling.
    TInitialDisplacementRec& e = list[static_cast<std::size_t>(at)];
    for (std::size_t i = 0; i < 6; ++i)
      if (allowed[i]) *component(e, i) = values[i];
  }
  return appended;
}

void cleanUpDisplacements(std::vector<TInitialDisplacementRec>& list, const std::vector<TSupportRec>& supports,
                          CleanUp which) {
  // The enum's number is the loop bound: Translations looks at components 0 to 2 and leaves the
  // rotations as they are, AllComponents looks at 0 to 5.
  const std::size_t count = static_cast<std::size_t>(which);
  for (const TSupportRec& s : supports)
    for (TInitialDisplacementRec& e : list)
      if (e.node == s.node)
        for (std::size_t i = 0; i < count; ++i)
          if (s.fixed[i] == 0) *component(e, i) = 0;
}

void deleteDisplacementsAt(std::vector<TInitialDisplacementRec>& list, const std::vector<std::int32_t>& nodes) {
  for (std::int32_t n : nodes) {
    // Deleted entries carry node 0, so a 0 among the picked nodes would match them.
    if (n <= 0) continue;
    for (TInitialDisplacementRec& e : list)
      if (e.node == n) {
        // The record stays in the list, so the positions of the other entries do not shift.
        e.node = 0;
        break;
      }
  }
}

std::vector<DeformationValue> linearAlongSegment(const std::vector<std::int32_t>& picked,
                                                 std::span<const TNodeRec> nodes, double start, double end) {
  std::vector<std::int32_t> valid;
  for (std::int32_t n : picked)
    if (inTable(n, nodes)) valid.push_back(n);
  if (valid.size() < 2) return {};
  // The straight distance between the end nodes, while s below adds up the path from node to node.
  // The last node gets `end` when the nodes lie in order on one line.
  const double d = norm(at(nodes, valid.back()) - at(nodes, valid.front()));
  // Fewer than two distinct nodes: the line has no length to spread over.
  if (d == 0) return {};
  std::vector<DeformationValue> out;
  double s = 0;
  for (std::size_t i = 0; i < valid.size(); ++i) {
    // From 10 to 30 over 10 m, a node 4 m along gets 10 + 20 * 4 / 10 = 18.
    const double v = start + (end - start) * s / d;
    if (v != 0) out.push_back({valid[i], v, false});
    if (i + 1 < valid.size()) s += norm(at(nodes, valid[i + 1]) - at(nodes, valid[i]));
  }
  return out;
}

std::vector<DeformationValue> linearInPlane(const PlanePickInput& in, std::span<const TNodeRec> nodes,
                                            double start, double end) {
  const auto plane = planeOf(in.clicked);
  if (!plane) return {};
  // The value is `start` on the line through P1 and P2 and `end` at the height of P3, and it goes
  // on growing beyond P3. From 10 to 30 with y3 = 5, a node at y = 2 gets 18 and one at y = 6 gets
  // 34.
  const double y3 = dot(in.clicked[2] - plane->origin, plane->y);
  if (y3 == 0) return {};
  std::vector<DeformationValue> out;
  for (std::int32_t n : in.supported) {
    if (!inTable(n, nodes)) continue;
    const Vec3 r = at(nodes, n) - plane->origin;
    // The bound itself is outside, so a tolerance of 0 takes no node at all.
    if (std::fabs(dot(r, plane->z)) >= in.tolerance) continue;
    out.push_back({n, start + (end - start) * dot(r, plane->y) / y3, false});
  }
  return out;
}

std::optional<std::vector<DeformationValue>> arcAlongSegment(const std::vector<std::int32_t>& picked,
                                                             std::span<const TNodeRec> nodes, double radius,
                                                             bool hollow) {
  std::vector<std::int32_t> valid;
  for (std::int32_t n : picked)
    if (inTable(n, nodes)) valid.push_back(n);
  if (valid.size() < 2) return std::vector<DeformationValue>{};
  const Vec3 a = at(nodes, valid.front()), b = at(nodes, valid.back());
  const auto h = centreHeight(norm(b - a), radius);
  if (!h) return std::nullopt;
  const Vec3 m = 0.5 * (a + b);
  std::vector<DeformationValue> out;
  // The two end nodes are skipped: they lie on the chord's ends, where the arc has the value 0.
  // The nodes between are marked `always`, so they get an entry even for 0.
  for (std::size_t i = 1; i + 1 < valid.size(); ++i) {
    const double r = norm(at(nodes, valid[i]) - m);
    // Beyond the radius the circle has no point over the node.
    if (r > radius) continue;
    out.push_back({valid[i], arcValue(std::sqrt(radius * radius - r * r), *h, hollow), true});
  }
  return out;
}

std::optional<std::vector<DeformationValue>> arcInPlane(const PlanePickInput& in, std::span<const TNodeRec> nodes,
                                                        double radius, bool hollow) {
  // The arc spans the plane's y axis from 0 to this length with its middle at half of it; x has no
  // influence on the value. With chord 6 and radius 10 a node at y = 3 has off = 0 and gets the
  // full 461 mm.
  const double chord = norm(in.clicked[2] - in.clicked[1]);
  const auto h = centreHeight(chord, radius);
  if (!h) return std::nullopt;
  const auto plane = planeOf(in.clicked);
  if (!plane) return std::vector<DeformationValue>{};
  std::vector<DeformationValue> out;
  for (std::int32_t n : in.supported) {
    if (!inTable(n, nodes)) continue;
    const Vec3 r = at(nodes, n) - plane->origin;
    if (std::fabs(dot(r, plane->z)) >= in.tolerance) continue;
    const double off = dot(r, plane->y) - chord / 2;
    if (std::fabs(off) > radius) continue;
    out.push_back({n, arcValue(std::sqrt(radius * radius - off * off), *h, hollow), false});
  }
  return out;
}

bool storeDeformation(std::vector<TInitialDisplacementRec>& list, const std::vector<DeformationValue>& values,
                      std::uint8_t axis, std::int32_t scheme, std::int32_t type, std::int32_t nodeCount) {
  // Only the three translations can take a shape's value; another axis leaves the list untouched.
  if (axis < 1 || axis > 3) return false;
  std::vector<std::int32_t> index = displacementIndex(list, nodeCount);
  bool appended = false;
  for (const DeformationValue& v : values) {
    if (v.node < 1 || v.node > nodeCount) continue;
    std::int32_t& at = index[static_cast<std::size_t>(v.node)];
    if (at < 0) {
      // A 0 makes no new entry unless it is marked `always`, but it does overwrite the component
      // of an entry already there.
      if (v.value == 0 && !v.always) continue;
      TInitialDisplacementRec e;
      e.node = v.node;
      e.scheme = scheme;
      e.displacementType = type;
      list.push_back(e);
      at = static_cast<std::int32_t>(list.size() - 1);
      appended = true;
    }
    *component(list[static_cast<std::size_t>(at)], axis - 1u) = static_cast<float>(v.value);
  }
  return appended;
}

namespace {
bool linearIsCalledLiniowe(ModelKind kind) { return kind == ModelKind::Grillage || kind == ModelKind::Plate; }
}  // namespace

std::string deformationCaption(std::uint8_t shape, ModelKind kind) {
  switch (shape) {
    case TDisplacementTypeRec::kBulge: return "Wybrzuszenie";
    case TDisplacementTypeRec::kHollow: return "Wklęśnięcie";
    default: return linearIsCalledLiniowe(kind) ? "Liniowe" : "Rozpełzanie";
  }
}

std::string deformationSchemeName(std::uint8_t shape, ModelKind kind) {
  // The bulge's scheme name is spelled so in stored jobs.
  if (shape == TDisplacementTypeRec::kBulge) return "Wybrzuszanie";
  return deformationCaption(shape, kind);
}

std::string deformationLabel(const TDisplacementTypeRec& t, ModelKind kind, const NumberFormat& format) {
  const char* axes[] = {"X=", "Y=", "Z="};
  // An axis outside 1 to 3 is labelled as X, which keeps the array index in range.
  const std::size_t a = t.axis >= 1 && t.axis <= 3 ? t.axis - 1u : 0;
  auto number = [&](double v) { return FormatReal(RealMode::Variable, 0, v, kVariableDecimals, format); };
  std::string label = deformationCaption(t.shape, kind) + " (";
  // A linear type shows its two end values; the other shapes show `start` alone, as the radius.
  if (t.shape == TDisplacementTypeRec::kLinear) return label + axes[a] + number(t.start) + "/" + number(t.end) + "m)";
  return label + "R" + axes[a] + number(t.start) + "m)";
}

Result<std::int32_t> SaveDisplacementType(const JobFiles& job, TJobHeaderRec& header,
                                          const TDisplacementTypeRec& type) {
  const auto file = job.typed(files::kTYW);
  std::vector<TDisplacementTypeRec> records;
  // The header's count decides here, not the presence of the file: with a count of 0 the list
  // starts empty and the rewrite replaces what .TYW held.
  if (header.displacementTypeCount > 0) {
    auto existing = job.readFirstRequired(files::kTYW, header.displacementTypeCount);
    if (!existing) return existing.status();
    records = std::move(*existing);
  }
  records.push_back(type);
  if (Status s = file.rewrite(records); !s) return s;
  // Changed only after the rewrite succeeded, so a failure leaves the old count. The new count is
  // also the number of the new record: with two types stored before, it is 3.
  header.displacementTypeCount = static_cast<std::int32_t>(records.size());
  return header.displacementTypeCount;
}

Status deleteDisplacementTypes(const JobFiles& job, TJobHeaderRec& header,
                               std::vector<TInitialDisplacementRec>& openList) {
  // The references go before the types: if a step fails, .TYW may be left with types that no
  // record names, but no record in .PRW names a type already deleted.
  if (job.exists(files::kPRW.extension())) {
    auto records = job.readAll(files::kPRW);
    if (!records) return records.status();
    for (TInitialDisplacementRec& r : *records) r.displacementType = 0;
    if (Status s = job.typed(files::kPRW).rewrite(*records); !s) return s;
  }
  if (job.exists(files::kTYW.extension()))
    if (Status s = job.remove(files::kTYW.extension()); !s) return s;
  header.displacementTypeCount = 0;
  for (TInitialDisplacementRec& e : openList) e.displacementType = 0;
  return Status::ok();
}

}  // namespace tarvo
