// The labels of the subgrade read-out: the reactions of the subsoil
// elements at the kept places, or the values of a layered subsoil at the
// picked nodes.

#include <cmath>

#include "postra/core/lists/table_columns.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/readouts/readout_text.h"
#include "postra/core/results/path_ranges.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

// Nodes count from 1, so a place inside a bar, whose node is 0, is never visible here.
bool nodeVisible(const ResultsState& s, std::int32_t node) {
  return node >= 1 && static_cast<std::size_t>(node) <= s.model.NodeVisible.size() &&
         s.model.NodeVisible[static_cast<std::size_t>(node - 1)] != 0;
}

// The box sides of a label quadrant: 1 below right, 2 below left, 3 above
// right, 4 above left.
void placeInQuadrant(ReadoutLabel& label, int quadrant) {
  // Quadrant 3, for example, sets right and clears below.
  label.right = quadrant == 1 || quadrant == 3;
  label.below = quadrant <= 2;
}

// The limit grows with the values: for 100 and 100.0001 it is about 0.0002, so they are equal,
// while 100 and 100.001 differ. Two zeros are equal; opposite values have a limit of 0 and so
// differ.
bool differs(double a, double b) { return std::fabs(a - b) > std::fabs(a + b) * 1e-6; }

bool differs(const Values3& a, const Values3& b) {
  for (std::size_t c = 0; c < 3; ++c)
    if (differs(a[c], b[c])) return true;
  return false;
}

std::array<std::uint8_t, 40> shownMask(const TReadoutOptionsRec& o) {
  std::array<std::uint8_t, 40> mask{};
  for (std::size_t c = 0; c < 3; ++c) mask[c] = o.components[c] ? 1 : 0;
  return mask;
}

// The calculation bar (0-based) of subsoil element row `e`, if shown.
std::optional<std::size_t> elementBar(const ResultsState& s, std::size_t e) {
  // `e` must be below the size of ShownSubgrade; the callers limit their loops to that.
  const int bar = s.model.calcBarOf(s.shown.ShownSubgrade[e].bar);
  if (bar < 0 || static_cast<std::size_t>(bar) >= s.model.CalcBars.size()) return std::nullopt;
  return static_cast<std::size_t>(bar);
}

ReadoutMarks layeredMarks(const ResultsState& s) {
  ReadoutMarks marks;
  auto values = layeredSubgradeNodeValues(s);
  // A failed read gives no labels and no message, as this function has no user interface to report
  // to.
  if (!values) return marks;
  const ReadoutText t(s);
  for (const TReadoutPlaceRec& p : s.later.ReadoutPlaces) {
    if (!nodeVisible(s, p.node) || static_cast<std::size_t>(p.node) > values->size()) continue;
    const double v = (*values)[static_cast<std::size_t>(p.node - 1)];
    marks.labels.push_back({{AnchorKind::Node, p.node - 1, 0, false}, {cut(t.number(v) + "kPa")}, false, false, false});
  }
  return marks;
}

}  // namespace

std::vector<std::string> subgradeLabelLines(const ResultsState& s, const Values3& first, const Values3& minima) {
  const int kind = static_cast<int>(s.JobHeader.kind());
  const bool space = s.JobHeader.kind() == ModelKind::SpaceFrame;
  const std::size_t count = kind >= 7 ? 2 : 3;
  const ReadoutText t(s);
  std::vector<std::string> lines;
  for (std::size_t c = 0; c < count; ++c) {
    // A component that is zero in both sets gets no line, so the result can be empty. The middle
    // component is the one without a prefix.
    if (first[c] == 0 && minima[c] == 0) continue;
    std::string prefix;
    if (space && c == 0) prefix = "Stx=";
    else if (space && c == 2) prefix = "Stz=";
    else if (!space && c == 0) prefix = "St=";
    lines.push_back(cut(prefix + t.pair(first[c], minima[c]) + " kPa"));
  }
  return lines;
}

ReadoutMarks subgradeReadoutMarks(const ResultsState& s, const TReadoutOptionsRec& o) {
  // The layered subsoil is settled before the kind is checked, so its labels don't depend on the
  // kind limit below.
  if (s.job.exists("WGR")) return layeredMarks(s);
  ReadoutMarks marks;
  const int kind = static_cast<int>(s.JobHeader.kind());
  if (kind < 1 || kind > 6) return marks;
  const auto mask = shownMask(o);
  const std::size_t E = std::min(countOf(s.JobHeader.subsoilElementCount), s.shown.ShownSubgrade.size());
  auto add = [&](ReadoutAnchor at, const Values3& first, const Values3& minima, int quadrant) {
    ReadoutLabel label{at, subgradeLabelLines(s, first, minima), false, false, false};
    // A node has four label corners, so a fifth differing label is dropped. Empty labels go too,
    // though their corner is already used up.
    if (label.lines.empty() || quadrant > 4) return;
    placeInQuadrant(label, quadrant);
    marks.labels.push_back(std::move(label));
  };
  for (const TReadoutPlaceRec& p : s.later.ReadoutPlaces) {
    if (p.node > 0 && p.bar == 0) {
      if (!nodeVisible(s, p.node)) continue;
      // Adjacent elements with equal values at the node give one label.
      int count = 0;
      std::optional<Values3> previous;
      for (std::size_t e = 0; e < E; ++e) {
        const auto bar = elementBar(s, e);
        if (!bar) continue;
        const TBarRec& b = s.model.CalcBars[*bar];
        if (b.firstNode != p.node && b.secondNode != p.node) continue;
        Values3 first, minima;
        if (!GetSubgradeReaction(s, e, ownNodeNumber(s, p.node), first, minima, mask, 0)) continue;
        // Only the first values are compared, and only with those accepted last: A, A, B give two
        // labels, A, B, A three. Skipped elements don't advance the corner count.
        if (previous && !differs(*previous, first)) continue;
        previous = first;
        add({AnchorKind::Node, p.node - 1, 0, false}, first, minima, ++count);
      }
    } else if (p.node == 0 && p.bar >= 1 && static_cast<std::size_t>(p.bar) <= s.model.CalcBars.size() &&
               IsBarShown(s.model, static_cast<std::size_t>(p.bar))) {
      for (std::size_t e = 0; e < E; ++e) {
        // An element without a bar is an empty optional, which never equals a bar index, so it is
        // passed over.
        if (elementBar(s, e) != static_cast<std::size_t>(p.bar - 1)) continue;
        Values3 first, minima;
        if (GetSubgradeReaction(s, e, 0, first, minima, mask, p.position))
          add({AnchorKind::BarPoint, p.bar - 1, p.position, false}, first, minima, 3);
        // The first element on the bar settles the place, even when reading it fails or gives no
        // lines.
        break;
      }
    }
  }
  return marks;
}

}  // namespace tarvo
