#include "deded/engine/job_section.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "deded/engine/engine_messages.h"
#include "deded/engine/section_build.h"

namespace tarvo::deded {

namespace {

double cross(const OutlinePoint& o, const OutlinePoint& a, const OutlinePoint& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise corners of the convex hull (monotone chain); collinear
// points are dropped.
std::vector<OutlinePoint> convexHull(std::vector<OutlinePoint> points) {
  std::sort(points.begin(), points.end(),
            [](const OutlinePoint& a, const OutlinePoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<OutlinePoint> hull(2 * points.size());
  std::size_t k = 0;
  for (const OutlinePoint& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 1e-9) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 1e-9) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

std::vector<OutlinePoint> principalOutlinePoints(const SectionState& state) {
  const TSectionPropsRec& p = state.CurrentProps;
  const double c = std::cos(p.Alpha), s = std::sin(p.Alpha);
  std::vector<OutlinePoint> points;
  // Element 0 holds a single profile; a section of figures holds them from 1 on.
  const auto figures = static_cast<std::size_t>(std::max(state.FigureCount, 0));
  for (std::size_t f = figures > 0 ? 1 : 0; f <= figures && f < state.SectionFigures.size(); ++f) {
    const TSectionFileRec& rec = state.SectionFigures[f];
    const int count = std::clamp(rec.OutlineCount, 0, kSectionSlots);
    for (int k = 0; k < count; ++k) {
      const double dx = rec.Outline[static_cast<std::size_t>(k)].x - p.Xc;
      const double dy = rec.Outline[static_cast<std::size_t>(k)].y - p.Yc;
      points.push_back({dx * c + dy * s, -dx * s + dy * c});
    }
  }
  return points;
}

}  // namespace

TSectionRec jobSectionRecord(const SectionState& state, std::string_view name) {
  const TSectionPropsRec& p = state.CurrentProps;
  TSectionRec r;
  r.name = std::string(name);
  r.area = p.A;
  // The job names the axes the other way round from the section: the
  // moment about the section's x axis (the strong one of an upright I) and
  // the shear area of the flanges belong to the bar's z' axis, as when the
  // editor takes a section file.
  r.shearAreaY = p.Avy;
  r.shearAreaZ = p.Avx;
  r.torsionConstant = p.Jt;
  r.inertiaY = p.J2;
  r.inertiaZ = p.J1;
  r.furtherConstant96 = p.Wt;
  r.perimeter = (p.PerimeterOuter + p.PerimeterInner) / 10;
  r.furtherConstants128[2] = p.Alpha;
  std::vector<OutlinePoint> hull = convexHull(principalOutlinePoints(state));
  // A hull of more corners loses, one by one, the corner that cuts the
  // least area off it: the rounding of a toe before a flange's tip.
  while (hull.size() > TSectionRec::kMaxOutlinePoints) {
    const std::size_t n = hull.size();
    std::size_t least = 0;
    double leastArea = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const double area = cross(hull[(k + n - 1) % n], hull[k], hull[(k + 1) % n]);
      if (k == 0 || area < leastArea) least = k, leastArea = area;
    }
    hull.erase(hull.begin() + static_cast<std::ptrdiff_t>(least));
  }
  std::copy(hull.begin(), hull.end(), r.outline.begin());
  r.outlinePointCount = static_cast<std::int32_t>(hull.size());
  return r;
}

Result<TSectionRec> buildJobSection(const TSectionDefRec& def, std::string_view name,
                                    const std::filesystem::path& installFolder) {
  SectionState state;
  state.PageState = def.Page;
  state.CurrentDefinition = def;
  state.CurrentDefinition.ForceRebuild = 1;
  copyDefinitionToRecord(def, state.SectionFigures[0]);
  const BuildOutcome outcome = BuildSection(state, standardGenerators(), {.installFolder = installFolder});
  if (!outcome.result.built) {
    const MessageText& m = messageText(outcome.result.message);
    return Status::notFound(std::string(name) + ": " + std::string(m.text) + " " + outcome.result.detail);
  }
  return jobSectionRecord(state, name);
}

Result<TSectionRec> rolledJobSection(std::string_view series, std::string_view size,
                                     const std::filesystem::path& installFolder) {
  // The series of the rolled page's I and H list, by their variant.
  static constexpr std::pair<std::string_view, int> kSeries[] = {
      {"IPE", 1}, {"HEAA", 2}, {"HEA", 3}, {"HEB", 4}, {"HEM", 5}};
  const std::string name = std::string(series) + " " + std::string(size);
  const auto* found = std::find_if(std::begin(kSeries), std::end(kSeries),
                                   [series](const auto& s) { return s.first == series; });
  if (found == std::end(kSeries)) return Status::invalid(name + ": nieznana seria");
  TSectionDefRec def;
  def.Page = pageCode(SectionPage::Rolled);
  def.Family = 0;
  def.Variant = found->second;
  def.Params[0] = std::string(size);
  return buildJobSection(def, name, installFolder);
}

}  // namespace tarvo::deded
