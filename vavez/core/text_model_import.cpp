#include "vavez/core/text_model_import.h"

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/model_writers.h"

namespace tarvo {

namespace {

constexpr double kPlaneTolerance = 0.001;  // m
constexpr double kAlongZ = 0.01;           // m
constexpr int kMaxSection = 255;
constexpr std::size_t kSectionNameLength = 40;

double coordinate(const TNodeRec& n, int axis) { return axis == 0 ? n.x : axis == 1 ? n.y : n.z; }

std::pair<double, double> extent(const std::vector<TNodeRec>& nodes, int axis) {
  if (nodes.empty()) return {0, 0};
  double lo = coordinate(nodes[0], axis), hi = lo;
  for (const TNodeRec& n : nodes) {
    lo = std::min(lo, coordinate(n, axis));
    hi = std::max(hi, coordinate(n, axis));
  }
  return {lo, hi};
}

template <typename F>
void forEachPoint(TextImport& import, F f) {
  for (TNodeRec& n : import.geometry.nodes) f(n.x, n.y, n.z);
  for (TDirectionPointRec& p : import.geometry.points) f(p.x, p.y, p.z);
}

Status refusedLine(int line, const std::string& what) {
  return Status::invalid("Plik z opisem belek, wiersz " + std::to_string(line) + ": " + what);
}

TSectionRec stubSection(int n) {
  TSectionRec s;
  s.name = ("Nr: " + std::to_string(n)).substr(0, kSectionNameLength);
  s.area = s.torsionConstant = s.inertiaY = s.inertiaZ = n;
  return s;
}

}  // namespace

std::optional<std::string> planeTestMessage(ModelKind kind, const std::vector<TNodeRec>& nodes) {
  if (isPlaneBarModel(kind)) {
    const auto [lo, hi] = extent(nodes, 1);
    if (hi - lo > kPlaneTolerance) return "Węzły muszą być w płaszczyźnie XZ";
  } else if (kind == ModelKind::Grillage || kind == ModelKind::Axisymmetric || kind == ModelKind::Plate) {
    const auto [lo, hi] = extent(nodes, 2);
    if (hi - lo > kPlaneTolerance) return "Węzły muszą być w płaszczyźnie XY";
  }
  return std::nullopt;
}

NodeBarFit checkNodesAgainstBars(const TextImport& import) {
  std::int32_t highest = 0;
  for (const TBarRec& b : import.bars.bars) highest = std::max({highest, b.firstNode, b.secondNode});
  const auto count = static_cast<std::int32_t>(import.geometry.nodes.size());
  return count < highest ? NodeBarFit::TooFew : count > highest ? NodeBarFit::TooMany : NodeBarFit::Enough;
}

std::string rangeLabel(char axis, const std::vector<TNodeRec>& nodes, RangeEnd end, const NumberFormat& format) {
  const auto [lo, hi] = extent(nodes, axis - 'X');
  return std::string(1, axis) + " - (" + FormatReal(RealMode::Variable, 0, lo, kVariableDecimals, format) + " / " +
         FormatReal(RealMode::Variable, 0, hi, kVariableDecimals, format) + (end == RangeEnd::Metres ? ")m" : ")");
}

std::string originRangeLabel(char axis, const std::vector<TNodeRec>& nodes, RangeEnd end, const NumberFormat& format) {
  const auto [lo, hi] = extent(nodes, axis - 'X');
  return std::string(1, axis) + " - (0 / " + FormatReal(RealMode::Variable, 0, hi - lo, kVariableDecimals, format) +
         (end == RangeEnd::Metres ? ")m" : ")");
}

void shiftImport(TextImport& import, int axis, double by) {
  forEachPoint(import, [&](double& x, double& y, double& z) { (axis == 0 ? x : axis == 1 ? y : z) += by; });
}

void divideImportByTen(TextImport& import) {
  forEachPoint(import, [](double& x, double& y, double& z) {
    x /= 10;
    y /= 10;
    z /= 10;
  });
}

void moveImportToOrigin(TextImport& import) {
  const double x0 = extent(import.geometry.nodes, 0).first, y0 = extent(import.geometry.nodes, 1).first,
               z0 = extent(import.geometry.nodes, 2).first;
  forEachPoint(import, [&](double& x, double& y, double& z) {
    x -= x0;
    y -= y0;
    z -= z0;
  });
}

Status appendTextImport(ModelStore& store, const TextImport& import) {
  const auto N0 = static_cast<std::int32_t>(store.NodeTable().size());
  const auto P0 = static_cast<std::int32_t>(store.DirectionPoints().size());
  const std::int32_t S0 = store.header.sectionCount;
  const auto pointCount = static_cast<std::int32_t>(import.geometry.points.size());
  const TextBars& in = import.bars;
  const auto nodeCount = static_cast<std::int64_t>(import.geometry.nodes.size());
  for (std::size_t i = 0; i < in.bars.size(); ++i) {
    for (const std::int32_t node : {in.bars[i].firstNode, in.bars[i].secondNode})
      if (node < 1 || node > nodeCount)
        return refusedLine(in.lineNumbers[i], "nie ma węzła " + std::to_string(node));
    const int section = in.sections[i];
    if (section < 0 || (section != 0 && section + S0 > kMaxSection))
      return refusedLine(in.lineNumbers[i], "przekrój " + std::to_string(section) + " poza zakresem 1.." +
                                                 std::to_string(kMaxSection - S0));
    const std::int32_t point = in.bars[i].directionPoint;
    if (point < 0 || point > pointCount)
      return refusedLine(in.lineNumbers[i], "nie ma punktu kierunkowego " + std::to_string(point));
  }

  ModelStore before = store;
  for (const TNodeRec& n : import.geometry.nodes) store.appendNode(n);
  std::vector<TDirectionPointRec> points = store.DirectionPoints();
  points.insert(points.end(), import.geometry.points.begin(), import.geometry.points.end());
  store.setDirectionPoints(std::move(points));
  const bool axisCodes = store.header.kind() >= ModelKind::StraightBeam;
  for (std::size_t i = 0; i < in.bars.size(); ++i) {
    TBarRec bar = in.bars[i];
    bar.firstNode += N0;
    bar.secondNode += N0;
    if (bar.directionPoint >= 1) bar.directionPoint += P0;
    const int section = in.sections[i] == 0 ? 0 : in.sections[i] + S0;
    bar.section = static_cast<std::uint8_t>(section);
    store.header.sectionCount = std::max(store.header.sectionCount, section);
    if (axisCodes && bar.directionPoint == 0) {
      const TNodeRec& a = store.node(bar.firstNode);
      const TNodeRec& b = store.node(bar.secondNode);
      const bool alongZ = std::abs(a.x - b.x) < kAlongZ && std::abs(a.y - b.y) < kAlongZ;
      bar.axisCode = alongZ ? 1 : 3;
    }
    store.appendBar(bar);
  }
  for (std::int32_t n = 1; n <= static_cast<std::int32_t>(store.NodeTable().size()); ++n) store.setNodeVisible(n, true);

  FileSetCommit commit;
  if (!in.bars.empty()) {
    std::vector<TSectionRec> sections;
    if (store.job.exists("PRZ")) {
      auto read = store.job.readAll(files::kPRZ);
      if (!read) {
        store = std::move(before);
        return read.status();
      }
      sections = std::move(*read);
    }
    for (auto n = static_cast<int>(sections.size()) + 1; n <= store.header.sectionCount; ++n)
      sections.push_back(stubSection(n));
    commit.replace(store.job.path("PRZ"), encodeRecords(sections));
    stageBarFile(store, commit);
  }
  stageNodeFiles(store, commit);
  store.setModelChanged();
  stageJobHeader(store, commit);
  if (Status s = commit.commit(); !s) {
    store = std::move(before);
    return s;
  }
  return Status::ok();
}

}  // namespace tarvo
