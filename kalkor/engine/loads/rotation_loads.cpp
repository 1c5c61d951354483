#include "kalkor/engine/loads/rotation_loads.h"

#include <cmath>
#include <numbers>

#include "jobfiles/load_type_records.h"
#include "kalkor/engine/loads/temperature_loads.h"

namespace tarvo {

namespace {

constexpr double kOnAxis = 1e-6;      // [m], a point this close to the centre takes no load

}  // namespace

std::vector<double> NodeMass(const CalcModel& model, const SelfWeightProperties& properties,
                             const std::vector<TMassRec>& masses) {
  std::vector<double> mass(model.calcNodeCount(), 0.0);
  for (const CalcBar& bar : model.bars) {
    const TBarRec& b = bar.bar;
    const double L = norm(model.barAxis(bar));
    double m = L * properties.unitWeight(b.material) / kGravity * properties.area(b.section);
    if (HasSecondLayer(bar))
      m += L * properties.unitWeight(b.secondMaterial) / kGravity * properties.area(b.secondSection);
    mass[static_cast<std::size_t>(b.firstNode - 1)] += m / 2;
    mass[static_cast<std::size_t>(b.secondNode - 1)] += m / 2;
  }
  for (const TMassRec& r : masses)
    if (const std::int32_t c = model.calcNode(r.node)) mass[static_cast<std::size_t>(c - 1)] += r.mass / 1000.0;
  return mass;
}

Vec3 RotationForce(const TLoadSchemeRec& scheme, const Vec3& point, double m) {
  const double n = scheme.rotationSpeed, eps = scheme.angularAcceleration;
  const double omega2 = n > 0 ? std::pow(n * std::numbers::pi / 30, 2) : 0;
  const Vec3 p1 = toVec3(scheme.rotationAxisPoint1);
  if (scheme.rotationAxisPointCount == 1) {
    // The axis is parallel to Z: only the part of the radius in the XY plane
    // turns about it.
    const Vec3 r{point.x - p1.x, point.y - p1.y, 0};
    const double d = norm(r);
    if (d <= kOnAxis) return {};
    if (omega2 > 0) return omega2 * m * r;
    return m * eps * Vec3{r.y, -r.x, 0};
  }
  const std::optional<Mat3> T = BuildBarTransformation(toVec3(scheme.rotationAxisPoint2) - p1, point - p1);
  if (!T) return {};
  // y' points from the axis to the point, z' = x' x y' along the motion of a
  // positive turn about x'.
  const Vec3 radial{(*T)(1, 0), (*T)(1, 1), (*T)(1, 2)};
  const Vec3 tangent{(*T)(2, 0), (*T)(2, 1), (*T)(2, 2)};
  const double K = dot(point - p1, radial);
  if (omega2 > 0) return omega2 * m * K * radial;
  return -m * K * eps * tangent;
}

void ApplyMassLoads(const CalcModel& model, const TLoadSchemeRec& scheme, const CaseSwitches& switches,
                    const std::vector<double>& nodeMass, CaseLoads& loads) {
  if (!(scheme.rotationSpeed > 0) && !(scheme.angularAcceleration > 0)) return;
  for (std::size_t k = 0; k < nodeMass.size() && k < model.calcNodeCount(); ++k) {
    const std::int32_t c = static_cast<std::int32_t>(k + 1);
    if (!(nodeMass[k] > 0) || !switches.isNodeActive(c)) continue;
    const Vec3 force = RotationForce(scheme, model.coord(c), nodeMass[k]);
    loads.addNodeForce(c, force);
    loads.addSumForce(force);
  }
}

}  // namespace tarvo
