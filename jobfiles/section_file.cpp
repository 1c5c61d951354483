/*
 * Reads a section file, checks its numbers, and condenses it into the section record of a job.
 * Record 0 carries the properties and the records after it the figures. The figures are moved to
 * the centroid and turned into the principal axes; the points farthest out on the four sides of
 * those axes then become the record's outline. The contour functions rely on the reader having
 * limited the point counts and refused numbers that are not finite.
 */
#include "jobfiles/section_file.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/record_file.h"

namespace tarvo {

namespace {

// The stored count comes from the file and may not fit the array: a negative one gives no points,
// one above kSectionSlots gives all the slots.
std::vector<SectionPoint> usedPoints(const std::array<SectionPoint, kSectionSlots>& slots, std::int32_t storedCount) {
  const auto count = std::clamp<std::int32_t>(storedCount, 0, kSectionSlots);
  return {slots.begin(), slots.begin() + count};
}

SectionFigure figureOf(const TSectionFileRec& r) {
  return {usedPoints(r.Outline, r.OutlineCount), usedPoints(r.Hole, r.HoleCount), r.ThicknessG, r.ThicknessT};
}

// Keeps the lowest eight bits, so 258 becomes 2.
std::uint8_t lowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

constexpr std::int32_t kCompositePage = 7;    // only the second figure is the drawn outline
constexpr std::int32_t kOpenOutlinePage = 6;  // the outline has no closing point
constexpr std::int32_t kTimberPage = 8;

bool finitePoints(const std::vector<SectionPoint>& points) {
  return std::all_of(points.begin(), points.end(),
                     [](const SectionPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// The reals of record 0 that the editor, the solver and the results program
// take over: a damaged file must not bring a NaN into a job's sections.
bool finiteProperties(const TSectionPropsRec& p) {
  const double values[] = {p.A,   p.Avx, p.Avy, p.J1,  p.J2,    p.Jt,    p.Wcx,           p.Wtx,
                           p.Wcy, p.Wty, p.Wt,  p.Xc,  p.Yc,    p.Alpha, p.PerimeterOuter, p.HeightGradient,
                           p.AuxValue};
  return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

}  // namespace

// The number is appended to the whole base name and no extension is replaced: base A.B with
// section 7 gives A.B.007. Numbers of four digits or more are written in full.
std::filesystem::path MakeSectionFileName(const std::filesystem::path& jobBase, int sectionNumber) {
  std::string digits = std::to_string(sectionNumber);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::filesystem::path name = jobBase;
  name += "." + digits;
  return name;
}

Result<SectionFileData> readSectionFile(const std::filesystem::path& file) {
  const TypedFile<TSectionFileRec> records(file);
  // Checked before reading so that the caller can tell a missing file from one that fails to read.
  if (!records.exists()) return Status::notFound("Brak pliku " + file.filename().string());
  auto head = records.read(0);
  if (!head) return head.status();
  auto figures = records.readRange(1, head->FigureCount);
  if (!figures) return figures.status();

  const TSectionFileRec& r = *head;
  bool finite = finiteProperties(r.Props);
  // Only points within the stored counts are tested; what lies in the slots behind them does not
  // make the file damaged. An empty contour passes.
  for (const TSectionFileRec& figure : *figures)
    finite = finite && finitePoints(figureOf(figure).outline) && finitePoints(figureOf(figure).hole);
  if (!finite) return Status::damaged("Plik " + file.filename().string() + " zawiera niewłaściwe liczby");
  SectionFileData data;
  data.figureCount = r.FigureCount;
  data.pointCount = r.OutlineCount;
  data.page = r.Page;
  data.choice1 = r.Family;
  data.choice2 = r.Variant;
  data.choice3 = r.Option3;
  // Option3 is handed out twice: whole as choice3 and by its low byte as the third timber class.
  data.timberClasses = {lowByte(r.Option1), lowByte(r.Option2), lowByte(r.Option3)};
  data.predrilled = {r.ListIndex2 == 1, r.ListIndex3 == 1};
  std::copy(r.Params.begin(), r.Params.end(), data.parameters.begin());
  std::copy_n(r.Props.Dim.begin(), data.dimensions.size(), data.dimensions.begin());
  data.timberDimension = r.Props.Dim[7];
  data.centroidX = r.Props.Xc;
  data.centroidY = r.Props.Yc;
  data.principalAngle = r.Props.Alpha;
  data.fastenerSpacings = {r.ThicknessG, r.ThicknessT};
  for (const TSectionFileRec& figure : *figures) data.figures.push_back(figureOf(figure));
  // The move must stay last, since r refers to the same record and the lines above read through
  // it.
  data.record = std::move(*head);
  return data;
}

SectionContours sectionContoursOf(const SectionFileData& data, int quarterTurns) {
  // The remainder of a negative number is negative in C++, so 4 is added before the second
  // remainder: -1 becomes 3 quarter turns, or 270 degrees.
  const double phi = (((quarterTurns % 4) + 4) % 4) * std::numbers::pi / 2;
  const double alpha = data.principalAngle + phi;
  const double c = std::cos(alpha), s = std::sin(alpha);
  // Gives the point's coordinates in axes turned by alpha about the centroid. At 90 degrees an
  // offset of (1, 0) becomes (0, -1).
  auto turn = [&](const SectionPoint& p) {
    const double dx = p.x - data.centroidX, dy = p.y - data.centroidY;
    return SectionPoint{dx * c + dy * s, -dx * s + dy * c};
  };
  SectionContours contours;
  for (std::size_t f = 0; f < data.figures.size(); ++f) {
    // A composite section with fewer than two figures therefore yields no contour.
    if (data.page == kCompositePage && f != 1) continue;
    const SectionFigure& figure = data.figures[f];
    // The reader keeps at most 37 points of either contour, never a negative count.
    std::size_t outlineCount = figure.outline.size();
    // The last outline point only closes the figure, so five stored points give four corners. Hole
    // points are all kept.
    if (data.page != kOpenOutlinePage && outlineCount > 0) --outlineCount;
    SectionContour contour;
    for (std::size_t i = 0; i < outlineCount; ++i) contour.outline.push_back(turn(figure.outline[i]));
    for (const SectionPoint& p : figure.hole) contour.hole.push_back(turn(p));
    contours.push_back(std::move(contour));
  }
  return contours;
}

// Works in two passes: the first finds the extreme coordinate, the second collects the points
// lying on it. Of those, the two ends across the axis are returned, or the same point twice when
// there is only one.
std::optional<ExtremeFibrePoints> FindExtremeFibrePoints(const SectionContours& contours, FibreAxis axis,
                                                         FibreSide side) {
  const bool first = axis == FibreAxis::Axis1;
  const auto along = [first](const SectionPoint& p) { return first ? p.x : p.y; };
  const auto across = [first](const SectionPoint& p) { return first ? p.y : p.x; };
  const auto forEachPoint = [&contours](const auto& visit) {
    for (const SectionContour& c : contours) {
      for (const SectionPoint& p : c.outline) visit(p);
      for (const SectionPoint& p : c.hole) visit(p);
    }
  };
  // The search starts at 0, the axis through the centroid, so a side with no point beyond it
  // yields points on the axis itself or, if there are none, nullopt.
  double extreme = 0;
  forEachPoint([&](const SectionPoint& p) {
    extreme = side == FibreSide::Maximum ? std::max(extreme, along(p)) : std::min(extreme, along(p));
  });
  std::vector<SectionPoint> onExtreme;
  forEachPoint([&](const SectionPoint& p) {
    // Exact comparison works because extreme is a copy of one of these same values, or the
    // starting 0.
    if (along(p) == extreme) onExtreme.push_back(p);
  });
  if (onExtreme.empty()) return std::nullopt;
  if (onExtreme.size() == 1) return ExtremeFibrePoints{onExtreme[0], onExtreme[0]};
  SectionPoint a, b;
  double highest = -1e20, lowest = 1e20;
  for (const SectionPoint& p : onExtreme) {
    if (across(p) > highest) highest = across(p), a = p;
    if (across(p) < lowest) lowest = across(p), b = p;
  }
  // Both on one side of the other axis: only the end farther from it counts.
  if (across(a) * across(b) > 0) {
    // Ends at 2 and 5 both become the point at 5, while ends at -3 and 5 stay as they are. An end
    // at exactly 0 makes the product 0, so both stay too.
    const SectionPoint farther = std::fabs(across(a)) > std::fabs(across(b)) ? a : b;
    a = b = farther;
  }
  return ExtremeFibrePoints{a, b};
}

TSectionRec ConvertSectionFileToRecord(const SectionFileData& data) {
  const TSectionPropsRec& p = data.record.Props;
  TSectionRec r;
  r.name = p.Name;
  r.area = p.A;
  // The section file names its axes the other way round: its second shear
  // area and moment belong to the bar's y' axis.
  r.shearAreaY = p.Avy;
  r.shearAreaZ = p.Avx;
  r.torsionConstant = p.Jt;
  r.inertiaY = p.J2;
  r.inertiaZ = p.J1;
  r.furtherConstant96 = p.Wt;
  r.furtherConstant104 = p.Wcx >= p.Wtx ? p.Wty : p.Wcy;
  r.furtherConstant112 = p.Wcy >= p.Wty ? p.Wtx : p.Wcx;
  r.perimeter = p.PerimeterOuter / 10;
  r.furtherConstants128 = {p.Xc, p.Yc, p.Alpha};
  r.hasOutline = 1;
  r.varying = p.HeightGradient != 0 ? 1 : 0;
  r.slope = p.HeightGradient;
  r.furtherConstant160 = p.AuxValue;
  // Timber shapes 2..6 (from "Teowy") with mechanical fasteners.
  r.timberKind = data.page == kTimberPage && data.choice1 >= 2 && data.choice1 <= 6 && data.choice2 == 1 ? 1 : 0;

  const SectionContours contours = sectionContoursOf(data, 0);
  const auto add = [&r](const SectionPoint& p) {
    // Corners shared by two sides are stored once, and points beyond the array's capacity are
    // dropped.
    if (r.outlinePointCount >= TSectionRec::kMaxOutlinePoints) return;
    for (int i = 0; i < r.outlinePointCount; ++i)
      if (r.outline[static_cast<std::size_t>(i)].x == p.x && r.outline[static_cast<std::size_t>(i)].y == p.y) return;
    r.outline[static_cast<std::size_t>(r.outlinePointCount++)] = {p.x, p.y};
  };
  const std::pair<FibreAxis, FibreSide> order[] = {{FibreAxis::Axis1, FibreSide::Maximum},
                                                   {FibreAxis::Axis2, FibreSide::Maximum},
                                                   {FibreAxis::Axis1, FibreSide::Minimum},
                                                   {FibreAxis::Axis2, FibreSide::Minimum}};
  // For a rectangle centred on the axes with half sides 2 and 1, the four sides offer eight
  // points, of which (2, -1), (2, 1), (-2, 1) and (-2, -1) are stored, in that order. Adding b
  // before a is what makes them follow one another round the outline.
  for (const auto& [axis, side] : order)
    if (auto points = FindExtremeFibrePoints(contours, axis, side)) {
      add(points->b);
      add(points->a);
    }
  return r;
}

}  // namespace tarvo
