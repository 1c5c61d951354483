#include "deded/engine/figure_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "deded/engine/contour_builder.h"
#include "deded/engine/number_text.h"
#include "deded/engine/torsion.h"

namespace tarvo::deded {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr std::size_t kParamCharacters = 10;
constexpr std::size_t kNameCharacters = 20;

std::string number(double value) { return FormatValue(kAutomaticDecimals, "", value); }

SectionPoint onCircle(double radius, double angleDeg) {
  return {radius * std::cos(angleDeg * kDegree), radius * std::sin(angleDeg * kDegree)};
}

// Clears the record and writes what every shape has: its kind, the two
// dimension texts and the name.
void startFigure(TSectionFileRec& rec, FigureShape shape, const std::string& name, double first, double second) {
  rec = TSectionFileRec{};
  rec.Page = pageCode(SectionPage::Arbitrary);
  rec.Family = static_cast<std::int32_t>(shape);
  rec.Params[0] = firstCharacters(number(first), kParamCharacters);
  rec.Params[1] = second == 0 ? std::string() : firstCharacters(number(second), kParamCharacters);
  rec.Props.Name = firstCharacters(name, kNameCharacters);
}

// An outer figure takes its outline slots as given (the closing slot
// included); a hole takes its own vertex list.
void setContour(TSectionFileRec& rec, FigureSide side, const std::vector<SectionPoint>& outline,
                const std::vector<SectionPoint>& hole) {
  const std::vector<SectionPoint>& points = side == FigureSide::Outer ? outline : hole;
  auto& slots = side == FigureSide::Outer ? rec.Outline : rec.Hole;
  const std::size_t count = std::min<std::size_t>(points.size(), kSectionSlots);
  std::copy_n(points.begin(), count, slots.begin());
  (side == FigureSide::Outer ? rec.OutlineCount : rec.HoleCount) = static_cast<std::int32_t>(count);
}

std::vector<SectionPoint> closed(std::vector<SectionPoint> points) {
  points.push_back(points.front());
  return points;
}

// Points of the circle of `radius` at `count` angles from `startDeg` on in
// steps of `stepDeg`.
std::vector<SectionPoint> arcPoints(double radius, double startDeg, double stepDeg, int count) {
  std::vector<SectionPoint> points;
  for (int k = 0; k < count; ++k) points.push_back(onCircle(radius, startDeg + stepDeg * k));
  return points;
}

}  // namespace

int arcChordCount(double angleDeg) { return std::clamp(static_cast<int>(std::lround(angleDeg / 10)), 4, 34); }

void BuildHexagonFigure(TSectionFileRec& rec, double side, FigureSide figureSide) {
  startFigure(rec, FigureShape::Hexagon, "6K " + number(side), side, 0);
  const std::vector<SectionPoint> corners = arcPoints(side, 0, 60, 6);
  setContour(rec, figureSide, closed(corners), corners);
}

void BuildRectangleFigure(TSectionFileRec& rec, double width, double height, FigureSide figureSide) {
  startFigure(rec, FigureShape::Rectangle, "Pr " + number(width) + "x" + number(height), width, height);
  const double b = width, h = height;
  setContour(rec, figureSide, {{0, 0}, {b, 0}, {b, h}, {0, h}, {0, 0}}, {{0, 0}, {0, h}, {b, h}, {b, 0}});
}

void BuildTriangleFigure(TSectionFileRec& rec, double base, double height, double angleDeg, int kind,
                         FigureSide figureSide) {
  startFigure(rec, FigureShape::Triangle, "Tr " + number(base) + "_" + number(height), base, height);
  rec.Variant = kind;
  const double a = angleDeg * kDegree;
  const SectionPoint apex{height * std::cos(a) / std::sin(a), height};
  setContour(rec, figureSide, {{0, 0}, {base, 0}, apex, {0, 0}}, {{base, 0}, {0, 0}, apex});
}

void BuildCircleFigure(TSectionFileRec& rec, double radius, FigureSide figureSide) {
  startFigure(rec, FigureShape::Circle, "R " + number(radius), radius, 0);
  setContour(rec, figureSide, closed(arcPoints(radius, 0, 10, 36)), arcPoints(radius, 0, -10, 36));
}

void BuildHalfCircleFigure(TSectionFileRec& rec, double radius, FigureSide figureSide) {
  startFigure(rec, FigureShape::HalfCircle, "R " + number(radius), radius, 0);
  setContour(rec, figureSide, closed(arcPoints(radius, 0, 10, 19)), arcPoints(radius, 180, -10, 19));
}

void BuildSectorFigure(TSectionFileRec& rec, double radius, double angleDeg, FigureSide figureSide) {
  startFigure(rec, FigureShape::Sector, "R/a " + number(radius) + "/" + number(angleDeg), radius, angleDeg);
  const int n = arcChordCount(angleDeg);
  std::vector<SectionPoint> outline = arcPoints(radius, 90 - angleDeg / 2, angleDeg / n, n + 1);
  outline.push_back({0, 0});
  std::vector<SectionPoint> hole = arcPoints(radius, 90 + angleDeg / 2, -angleDeg / n, n + 1);
  hole.push_back({0, 0});
  setContour(rec, figureSide, closed(outline), hole);
}

void BuildSegmentFigure(TSectionFileRec& rec, double radius, double angleDeg, FigureSide figureSide) {
  startFigure(rec, FigureShape::Segment, "R/a " + number(radius) + "/" + number(angleDeg), radius, angleDeg);
  const int n = arcChordCount(angleDeg);
  setContour(rec, figureSide, closed(arcPoints(radius, 90 - angleDeg / 2, angleDeg / n, n + 1)),
             arcPoints(radius, 90 + angleDeg / 2, -angleDeg / n, n + 1));
}

double sectorTorsionFactor(double angleDeg) {
  static constexpr std::array<double, 6> kAngles{0, 45, 90, 180, 270, 360};
  static constexpr std::array<double, 6> kFactors{0, 0.0181, 0.0823, 0.2976, 0.5725, 0.8781};
  for (std::size_t k = 0; k + 1 < kAngles.size(); ++k)
    if (angleDeg >= kAngles[k] && angleDeg <= kAngles[k + 1])
      return kFactors[k] + (angleDeg - kAngles[k]) * (kFactors[k + 1] - kFactors[k]) / (kAngles[k + 1] - kAngles[k]);
  return 0;
}

void setShapeTorsion(const TSectionFileRec& rec, TSectionPropsRec& props, SectionResultFlags& flags) {
  const double a = ParseReal(rec.Params[0]);
  const double b = ParseReal(rec.Params[1]);
  const double a4 = a * a * a * a / 10000;
  auto noTorsionValues = [&flags] { flags.flags[1] = flags.flags[2] = 1; };
  switch (static_cast<FigureShape>(rec.Family)) {
    case FigureShape::Hexagon:
      props.Jt = 1.035 * a4;
      props.Wt = 0.567 * std::sqrt(3.0) * a * a * a / 1000;
      break;
    case FigureShape::Rectangle: {
      double wt = props.Wt;
      props.Jt = ComputeRectangleTorsion(wt, a, b) / 10000;
      props.Wt = wt;
      props.Avx = props.Avy = 0.9 * props.A;
      break;
    }
    case FigureShape::Triangle:
      if (rec.Variant == 0) {
        props.Jt = std::sqrt(3.0) * a4 / 80;
        props.Wt = a * a * a / 20 / 1000;
      } else {
        noTorsionValues();
      }
      break;
    case FigureShape::Circle:
      // A hole's moments are negative; its shape's torsion is not.
      props.Jt = 2 * std::fabs(props.J1);
      props.Wt = props.Jt / (a / 10);
      props.Avx = props.Avy = props.A;
      break;
    case FigureShape::HalfCircle:
      props.Jt = 0.2976 * a4;
      props.Wt = props.Jt / (0.85 * a / 10);
      break;
    case FigureShape::Sector:
      props.Jt = sectorTorsionFactor(b) * a4;
      if (b == 180) props.Wt = props.Jt / (0.85 * a / 10);
      break;
    case FigureShape::Segment:
      if (b >= 180) {
        const double t = (1 + std::sin((b / 2 - 90) * kDegree)) * a;
        props.Jt = a4 * (2.5952 * t / (2 * a) - 1);
        props.Wt = props.Jt / ((0.3 * t / (2 * a) + 0.7) * a) * 10;
      } else {
        noTorsionValues();
      }
      break;
    case FigureShape::Polygon: break;
  }
}

}  // namespace tarvo::deded
