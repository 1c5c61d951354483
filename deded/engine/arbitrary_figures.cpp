#include "deded/engine/arbitrary_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "deded/engine/contour_sums.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/section_moduli.h"

namespace tarvo::deded {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr int kFarAway = 1000;  // pixels: farther than any node
constexpr double kLeastLength = 1;  // mm

void setFlags(SectionResultFlags& flags, std::initializer_list<int> which) {
  for (int flag : which) flags.flags[static_cast<std::size_t>(flag)] = 1;
}

int lastFigure(const SectionState& state) {
  return std::min<int>(state.FigureCount, static_cast<int>(state.SectionFigures.size()) - 1);
}

// Record 0's perimeters into props.
void setPerimeters(SectionState& state, TSectionPropsRec& props) {
  const TSectionFileRec& rec = state.SectionFigures[0];
  if (rec.OutlineCount > 0) props.PerimeterOuter = ComputeContourPerimeter(state, Contour::Outer);
  if (rec.HoleCount > 0) props.PerimeterInner = ComputeContourPerimeter(state, Contour::Hole);
}

// The whole section from figures 1..FigureCount, named "Dowolna" when there
// are several.
void sumFigures(SectionState& state) {
  if (state.FigureCount > 1) {
    state.CurrentProps = TSectionPropsRec{};
    state.CurrentProps.Name = "Dowolna";
    SumComposite(state, RightAngle::Swap, state.CurrentProps);
  }
  FindPlasticAxes(state, 1, state.FigureCount, state.CurrentProps);
}

int nearestIndex(int count, int pixel, auto pixelOfIndex) {
  int best = 0, bestDistance = kFarAway;
  for (int k = 0; k < count; ++k) {
    const int distance = std::abs(pixel - pixelOfIndex(k));
    if (distance < bestDistance) best = k, bestDistance = distance;
  }
  return best;
}

}  // namespace

bool isHoleFigure(const TSectionFileRec& rec) { return rec.OutlineCount == 0 && rec.HoleCount > 0; }

namespace {

// Whether p lies inside the polygon of the vertices (crossings of a ray
// towards +x).
bool insidePolygon(SectionPoint p, std::span<const SectionPoint> polygon) {
  bool inside = false;
  for (std::size_t k = 0, j = polygon.size() - 1; k < polygon.size(); j = k++) {
    const SectionPoint a = polygon[k], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::optional<SectionPoint> holeCentroid(const TSectionFileRec& rec) {
  const AreaMoments m = areaMoments(polygonSums(holeVertices(rec)));
  if (m.area == 0) return std::nullopt;
  return SectionPoint{m.sy / m.area, m.sx / m.area};
}

bool givesTorsion(const TSectionFileRec& rec) { return !isHoleFigure(rec) && rec.Props.Jt > 0; }

double perimeterOf(std::span<const SectionPoint> polygon) {
  double length = 0;
  for (std::size_t k = 0, j = polygon.size() - 1; k < polygon.size(); j = k++)
    length += std::hypot(polygon[k].x - polygon[j].x, polygon[k].y - polygon[j].y);
  return length;
}

// A wall whose mean thickness is at most this part of the mean width its
// mid-line encloses twists as a thin closed wall.
constexpr double kThinWall = 0.1;

// A solid figure with one hole figure in it is one closed cell. Its wall is
// taken as the outline offset inward by a uniform thickness to the hole,
// which fixes every mid-line quantity from the two polygons alone (mm):
// s = (Po + Ph)/2, t = (Ao − Ah)/s and Am = (Ao + Ah)/2 − (Po − Ph)·t/8
// (exact for any convex outline so offset). Bredt's Jt = 4·Am²·t/s bounds
// the cell of a thin wall from above; a thick wall adds its open-wall part
// s·t³/3. The solid's Jt less the hole's, exact only for concentric circles,
// overrates a thin box by far (a 100 x 200 x 10 box by 14 %), so the
// smaller of the two is taken.
struct ClosedCell {
  double jt = 0;  // cm⁴
  double wt = 0;  // cm³, Bredt's 2·Am·t where Bredt's value is taken
};

ClosedCell closedCell(const TSectionFileRec& solid, const TSectionFileRec& hole) {
  const std::span<const SectionPoint> outer = outlineVertices(solid), inner = holeVertices(hole);
  const double ao = std::fabs(areaMoments(polygonSums(outer)).area);
  const double ah = std::fabs(areaMoments(polygonSums(inner)).area);
  const double po = perimeterOf(outer), ph = perimeterOf(inner);
  const double solidLessHole = std::max(solid.Props.Jt - std::fabs(hole.Props.Jt), 0.0);
  const double s = (po + ph) / 2;
  if (s <= 0 || ao <= ah) return {solidLessHole, 0};
  const double t = (ao - ah) / s;
  const double am = (ao + ah) / 2 - (po - ph) * t / 8;
  if (am <= 0) return {solidLessHole, 0};
  const double thin = 4 * am * am * t / s / 10000;
  const bool thinWall = t <= kThinWall * 4 * am / s;
  const double cell = thinWall ? thin : thin + s * t * t * t / 3 / 10000;
  if (cell >= solidLessHole) return {solidLessHole, 0};
  return {cell, 2 * am * t / 1000};
}

}  // namespace

std::optional<FigureTorsion> figureTorsionSums(const SectionState& state) {
  const int last = lastFigure(state);
  // The hole figures in each solid figure that gives a Jt.
  std::vector<std::vector<int>> holesIn(static_cast<std::size_t>(last) + 1);
  for (int h = 1; h <= last; ++h) {
    const TSectionFileRec& hole = state.SectionFigures[static_cast<std::size_t>(h)];
    const std::optional<SectionPoint> centre = isHoleFigure(hole) ? holeCentroid(hole) : std::nullopt;
    if (!centre) continue;
    for (int f = 1; f <= last; ++f) {
      const TSectionFileRec& rec = state.SectionFigures[static_cast<std::size_t>(f)];
      const std::span<const SectionPoint> outline = outlineVertices(rec);
      if (givesTorsion(rec) && outline.size() >= 3 && insidePolygon(*centre, outline)) {
        holesIn[static_cast<std::size_t>(f)].push_back(h);
        break;
      }
    }
  }

  FigureTorsion sum;
  int solids = 0;
  bool known = false;
  for (int f = 1; f <= last; ++f) {
    const TSectionFileRec& rec = state.SectionFigures[static_cast<std::size_t>(f)];
    if (!givesTorsion(rec)) continue;
    known = true;
    ++solids;
    const std::vector<int>& holes = holesIn[static_cast<std::size_t>(f)];
    // Several cells in one figure share walls that no sum of figures knows.
    if (holes.size() > 1) return std::nullopt;
    if (holes.size() == 1) {
      const ClosedCell cell = closedCell(rec, state.SectionFigures[static_cast<std::size_t>(holes[0])]);
      sum.jt += cell.jt, sum.jtRefined += cell.jt, sum.wt = cell.wt;
      continue;
    }
    // A profile built on a shape page brings both of its values; a shape
    // of this page brings its one, which is no code rule's.
    sum.jt += rec.Props.Jt;
    sum.jtRefined += rec.Props.JtRefined > 0 ? rec.Props.JtRefined : rec.Props.Jt;
  }
  if (!known) return std::nullopt;
  if (solids != 1) sum.wt = 0;
  return sum;
}

std::optional<double> figureTorsionSum(const SectionState& state) {
  const std::optional<FigureTorsion> sums = figureTorsionSums(state);
  if (!sums) return std::nullopt;
  return sums->jt;
}

void setFigureTorsion(const SectionState& state, TSectionPropsRec& props, SectionResultFlags& flags) {
  const std::optional<FigureTorsion> sums = figureTorsionSums(state);
  props.Jt = sums ? sums->jt : 0;
  props.JtRefined = sums ? sums->jtRefined : 0;
  if (!sums) props.Wt = 0;
  if (sums && sums->wt > 0) props.Wt = sums->wt;
  // One value for both where the figures give no code rule's value of
  // their own: nothing to choose between, and no "(PN)" on it.
  if (props.JtRefined == props.Jt) props.WtRefined = props.Wt;
  flags.flags[SectionResultFlags::kNoTorsionValues] = sums ? 0 : 1;
}

EngineResult FinishArbitraryFigure(SectionState& state, FigurePlacement placement) {
  if (placement == FigurePlacement::Add && state.FigureCount >= kMaxFigures)
    return EngineResult::failure(MessageId::TooManyFigures);
  state.CurrentProps = TSectionPropsRec{};
  state.ResultFlags.clear();
  TSectionFileRec& rec = state.SectionFigures[0];
  state.CurrentProps.Name = rec.Props.Name;
  const EngineResult integrated = ComputeFigureProperties(state, state.CurrentProps);
  if (!integrated.failed) {
    setShapeTorsion(rec, state.CurrentProps, state.ResultFlags);
    setPerimeters(state, state.CurrentProps);
  }
  setFlags(state.ResultFlags, {0, 3, 4, 5});
  rec.Props = state.CurrentProps;
  if (integrated.failed) {
    // The figure is kept with zero properties but its name.
    rec.Props = TSectionPropsRec{};
    rec.Props.Name = state.CurrentProps.Name;
    state.CurrentProps = rec.Props;
  }

  if (placement == FigurePlacement::Add) {
    ++state.FigureCount;
    state.ActiveFigure = state.FigureCount;
  }
  state.SectionFigures.resize(std::max<std::size_t>(state.SectionFigures.size(),
                                                    static_cast<std::size_t>(state.FigureCount) + 1));
  // The resize may have moved record 0.
  if (state.ActiveFigure >= 1 && state.ActiveFigure <= state.FigureCount)
    state.SectionFigures[static_cast<std::size_t>(state.ActiveFigure)] = state.SectionFigures[0];

  if (state.FigureCount == 1) {
    setFlags(state.ResultFlags, {SectionResultFlags::kNoInnerPerimeter});
  } else if (state.FigureCount > 1) {
    setFlags(state.ResultFlags, {2});
    sumFigures(state);
    setFigureTorsion(state, state.CurrentProps, state.ResultFlags);
    return integrated;
  }
  setFigureTorsion(state, state.CurrentProps, state.ResultFlags);
  FindPlasticAxes(state, 1, state.FigureCount, state.CurrentProps);
  return integrated;
}

int DrawingGrid::rowPixel(int row) const {
  return roundPixel(static_cast<double>(boxHeight) / (cells + 1) * (row + 0.5));
}

int DrawingGrid::columnPixel(int column) const { return rowPixel(column); }

int DrawingGrid::nearestRow(int y) const {
  return nearestIndex(rows(), y, [this](int k) { return rowPixel(k); });
}

int DrawingGrid::nearestColumn(int x) const {
  return nearestIndex(columns(), x, [this](int k) { return columnPixel(k); });
}

PixelPoint DrawingGrid::pixelOf(double x, double y) const {
  return {roundPixel(x / scale) + origin.X, origin.Y - roundPixel(y / scale)};
}

DrawingGrid makeDrawingGrid(double areaHeight, double gridStep, int boxHeight) {
  DrawingGrid grid;
  grid.areaHeight = std::max(areaHeight, kLeastLength);
  const double step = std::clamp(gridStep, kLeastLength, grid.areaHeight);
  grid.cells = std::max(1, static_cast<int>(std::lround(grid.areaHeight / step)));
  grid.boxHeight = std::max(boxHeight, 1);
  grid.scale = grid.areaHeight * (grid.cells + 1) / (grid.cells * static_cast<double>(grid.boxHeight));
  grid.origin = {grid.columnPixel(0), grid.rowPixel(grid.cells)};
  return grid;
}

TypedPoint typedPreset(EntryMode mode, EntryAxes axes, double x, double y, SectionPoint previous) {
  if (mode == EntryMode::Relative) x -= previous.x, y -= previous.y;
  if (axes == EntryAxes::Cartesian) return {x, y};
  return {std::hypot(x, y), std::atan2(y, x) / kDegree};
}

SectionPoint pointFromTyped(EntryMode mode, EntryAxes axes, TypedPoint typed, SectionPoint previous) {
  SectionPoint p{typed.first, typed.second};
  if (axes == EntryAxes::Polar)
    p = {typed.first * std::cos(typed.second * kDegree), typed.first * std::sin(typed.second * kDegree)};
  if (mode == EntryMode::Relative) p.x += previous.x, p.y += previous.y;
  return p;
}

void storeDrawnContour(TSectionFileRec& rec, std::span<const DrawnPoint> points, DrawnWith drawnWith,
                       FigureSide side, const DrawingGrid& grid) {
  rec = TSectionFileRec{};
  rec.Page = pageCode(SectionPage::Arbitrary);
  rec.Family = static_cast<std::int32_t>(FigureShape::Polygon);
  rec.Props.Name = side == FigureSide::Outer ? "Wielokąt Z" : "Wielokąt W";
  const std::size_t count = std::min<std::size_t>(points.size(), kSectionSlots);
  const double cell = grid.areaHeight / grid.cells;
  for (std::size_t k = 0; k < count; ++k) {
    const DrawnPoint& p = points[k];
    SectionPoint mm{p.x, p.y};
    if (drawnWith == DrawnWith::Grid)
      mm = side == FigureSide::Outer ? SectionPoint{p.column * cell, grid.areaHeight - p.row * cell}
                                     : SectionPoint{grid.xOf(p.pixel.X), grid.yOf(p.pixel.Y)};
    (side == FigureSide::Outer ? rec.Outline : rec.Hole)[k] = mm;
  }
  (side == FigureSide::Outer ? rec.OutlineCount : rec.HoleCount) = static_cast<std::int32_t>(count);
}

namespace {

SectionPoint* pointOf(SectionState& state, const ReadoutPoint& point) {
  if (point.figure < 1 || point.figure > lastFigure(state)) return nullptr;
  TSectionFileRec& rec = state.SectionFigures[static_cast<std::size_t>(point.figure)];
  if (point.outlinePoint >= 1 && point.outlinePoint <= std::min(rec.OutlineCount, kSectionSlots))
    return &rec.Outline[static_cast<std::size_t>(point.outlinePoint - 1)];
  if (point.holePoint >= 1 && point.holePoint <= std::min(rec.HoleCount, kSectionSlots))
    return &rec.Hole[static_cast<std::size_t>(point.holePoint - 1)];
  return nullptr;
}

}  // namespace

SectionPoint readoutCoordinates(const SectionState& state, const ReadoutPoint& point) {
  const SectionPoint* p = pointOf(const_cast<SectionState&>(state), point);
  return p ? *p : SectionPoint{};
}

void ChangePointCoordinates(SectionState& state, std::span<const ReadoutPoint> points, CoordinateChange kind,
                            double value) {
  for (const ReadoutPoint& point : points) {
    SectionPoint* p = pointOf(state, point);
    if (!p) continue;
    switch (kind) {
      case CoordinateChange::AddX: p->x += value; break;
      case CoordinateChange::AddY: p->y += value; break;
      case CoordinateChange::SetX: p->x = value; break;
      case CoordinateChange::SetY: p->y = value; break;
      case CoordinateChange::None: break;
    }
  }
  for (int f = 1; f <= lastFigure(state); ++f) {
    TSectionFileRec& figure = state.SectionFigures[static_cast<std::size_t>(f)];
    state.SectionFigures[0] = figure;
    state.CurrentProps = TSectionPropsRec{};
    state.CurrentProps.Name = figure.Props.Name;
    // A figure that lost its area keeps zero values; the sum leaves it out.
    (void)ComputeFigureProperties(state, state.CurrentProps);
    setPerimeters(state, state.CurrentProps);
    state.SectionFigures[0].Props = state.CurrentProps;
    figure = state.SectionFigures[0];
  }
  sumFigures(state);
  setFigureTorsion(state, state.CurrentProps, state.ResultFlags);
}

}  // namespace tarvo::deded
