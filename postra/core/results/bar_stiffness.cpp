#include "postra/core/results/bar_stiffness.h"

#include <algorithm>
#include <utility>

#include "jobfiles/bound_files.h"

namespace tarvo {

namespace {

constexpr double kMpaToKpa = 1000;
constexpr double kCm4ToM4 = 1e-8;
constexpr double kCm2ToM2 = 1e-4;

// Moments of inertia (cm⁴) about y' and z' of a section turned by k
// quarter turns.
std::array<double, 2> turnedInertia(const TSectionRec& s, int quarterTurns) {
  if (quarterTurns % 2 == 1) return {s.inertiaZ, s.inertiaY};
  return {s.inertiaY, s.inertiaZ};
}

// A rebuilt circle keeps its moments of inertia in tenths of cm⁴, so that
// its stress points in cm give the stresses of the other shapes.
double rebuiltInertiaFactor(const TSectionShapeRec& shape) { return shape.code == 1 || shape.code == 2 ? 10 : 1; }

template <typename T>
Status readIfPresent(const ResultsState& s, const JobFile<T>& file, std::vector<T>& out) {
  out.clear();
  if (!s.job.exists(file.extension())) return Status::ok();
  auto records = s.job.readAll(file);
  if (!records) return records.status();
  out = std::move(*records);
  return Status::ok();
}

}  // namespace

Status BarStiffnesses::load(const ResultsState& s) {
  if (Status st = readIfPresent(s, files::kPRZ, sections_); !st) return st;
  if (Status st = readIfPresent(s, files::kMAT, materials_); !st) return st;
  if (Status st = readIfPresent(s, files::kZMS, multipliers_); !st) return st;
  shapes_.clear();
  for (const TBarRec& b : s.model.CalcBars) {
    const TSectionRec* r = section(b.section);
    if (!r || !r->isVarying() || shapes_.count(b.section) != 0) continue;
    TSectionShapeRec shape;
    // Without its file the section stays constant, as the stresses take it.
    if (ReadSectionFile(shape, s.job.base(), b.section)) shapes_.emplace(b.section, shape);
  }
  return Status::ok();
}

const TSectionRec* BarStiffnesses::section(int number) const {
  return number >= 1 && static_cast<std::size_t>(number) <= sections_.size() ? &sections_[static_cast<std::size_t>(number - 1)]
                                                                             : nullptr;
}

const TMaterialRec* BarStiffnesses::material(int number) const {
  return number >= 1 && static_cast<std::size_t>(number) <= materials_.size()
             ? &materials_[static_cast<std::size_t>(number - 1)]
             : nullptr;
}

std::optional<BarLoadDeflection> BarStiffnesses::loadDeflectionOf(const ResultsState& s, std::size_t k) const {
  const ResultsModel& m = s.model;
  if (k >= m.CalcBars.size()) return std::nullopt;
  const TBarRec& b = m.CalcBars[k];
  const TSectionRec* first = section(b.section);
  const TMaterialRec* firstMaterial = material(b.material);
  if (!first || !firstMaterial) return std::nullopt;
  const int turns = b.quarterTurns & 3;
  std::array<double, 2> factor = {1, 1};
  if (k < m.CalcBarNumbers.size()) {
    const std::int32_t number = m.CalcBarNumbers[k];
    if (number >= 1 && static_cast<std::size_t>(number) <= multipliers_.size()) {
      const TSegmentStiffnessRec& z = multipliers_[static_cast<std::size_t>(number - 1)];
      factor = {z.aboutY == 0 ? 1.0 : z.aboutY, z.aboutZ == 0 ? 1.0 : z.aboutZ};
    }
  }
  const double e1 = static_cast<double>(firstMaterial->elasticModulus) * kMpaToKpa;
  // A composite bar adds its second layer, constant along the bar.
  std::array<double, 2> second{};
  double secondAxial = 0;
  if (b.secondMaterial != 0 && b.secondSection != 0)
    if (const TSectionRec* r = section(b.secondSection); r)
      if (const TMaterialRec* mat = material(b.secondMaterial); mat) {
        const auto i = turnedInertia(*r, turns);
        const double e2 = static_cast<double>(mat->elasticModulus) * kMpaToKpa;
        second = {e2 * i[0] * kCm4ToM4, e2 * i[1] * kCm4ToM4};
        secondAxial = e2 * r->area * kCm2ToM2;
      }
  // The bending multipliers leave the axial stiffness as it is.
  auto axial = [=](double area) { return e1 * area * kCm2ToM2 + secondAxial; };
  const auto constant = turnedInertia(*first, turns);
  auto stiffness = [=](const std::array<double, 2>& inertia) {
    return std::array<double, 2>{factor[0] * (e1 * inertia[0] * kCm4ToM4 + second[0]),
                                 factor[1] * (e1 * inertia[1] * kCm4ToM4 + second[1])};
  };
  const double length = norm(m.CalcNodes[static_cast<std::size_t>(b.secondNode - 1)] -
                             m.CalcNodes[static_cast<std::size_t>(b.firstNodeNumber() - 1)]);
  const auto shape = first->isVarying() ? shapes_.find(b.section) : shapes_.end();
  if (shape == shapes_.end()) {
    const auto ei = stiffness(constant);
    const double ea = axial(first->area);
    return BarLoadDeflection(
        length, [ei](double) { return ei; }, BarLoadDeflection::Variation::Constant, [ea](double) { return ea; });
  }
  // The section grows with the distance from the taper point, which goes
  // from its value at the first end to the one at the second in proportion,
  // as the stresses take it.
  Vec3 taper;
  if (b.taperPoint >= 1 && static_cast<std::size_t>(b.taperPoint) <= m.BarSecondDirectionPoints.size())
    taper = m.BarSecondDirectionPoints[static_cast<std::size_t>(b.taperPoint - 1)];
  const double l1 = norm(m.CalcNodes[static_cast<std::size_t>(b.firstNodeNumber() - 1)] - taper);
  const double l2 = norm(m.CalcNodes[static_cast<std::size_t>(b.secondNode - 1)] - taper);
  const TSectionRec base = *first;
  const TSectionShapeRec* figure = &shape->second;
  const double tenths = rebuiltInertiaFactor(*figure);
  // The section rebuilt at x, or empty where it cannot be.
  auto rebuilt = [=](double x) -> std::optional<TSectionRec> {
    const double along = length > 0 ? std::clamp(x / length, 0.0, 1.0) : 0.0;
    TSectionRec r = base;
    if (!ComputeSectionStressPoints(*figure, r, base.slope * (l1 + (l2 - l1) * along) / 2)) return std::nullopt;
    return r;
  };
  return BarLoadDeflection(
      length,
      [=](double x) {
        const auto r = rebuilt(x);
        if (!r) return stiffness(constant);
        const auto i = turnedInertia(*r, turns);
        return stiffness({i[0] * tenths, i[1] * tenths});
      },
      BarLoadDeflection::Variation::Varying,
      [=](double x) {
        const auto r = rebuilt(x);
        return axial(r ? r->area : base.area);
      });
}

std::array<double, 2> BarStiffnesses::beamColumnStiffnessOf(const ResultsState& s, std::size_t k) const {
  if (k >= s.model.CalcBars.size() || s.model.CalcBars[k].isCable()) return {};
  const auto d = loadDeflectionOf(s, k);
  return d ? d->equivalentStiffness() : std::array<double, 2>{};
}

}  // namespace tarvo
