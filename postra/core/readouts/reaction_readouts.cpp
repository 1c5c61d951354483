// The labels of the reaction read-out and the sum of the read-out
// reactions ("Suma odczytanych").

#include <bit>
#include <cmath>
#include <numbers>

#include "postra/core/model/bar_axes.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/readouts/readout_text.h"
#include "postra/core/results/bar_values.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/state/file_faults.h"

namespace tarvo {

namespace {

constexpr const char* kLocalNames[] = {"x`", "y`", "z`", "x`x`", "y`y`", "z`z`"};

// Forces take the prefix R and moments M, so c = 4 read locally gives "My`y`"; c must stay below
// 6, the length of the name table.
std::string componentName(const ResultsState& s, std::size_t c, bool local) {
  return std::string(c < 3 ? "R" : "M") + (local ? std::string(kLocalNames[c]) : s.AxisLabels[c]);
}

const char* unitOf(std::size_t c) { return c < 3 ? "kN" : "kNm"; }

}  // namespace

// Looks for the axes in order of precedence: an angle stored in the support record wins, then the
// nodal system of the node, then the global axes. Sums and labels both come through here, so
// changing the order changes both.
SupportAxes supportAxesOf(const ResultsState& s, const TReactionRec& record) {
  SupportAxes out;
  const float angle = std::bit_cast<float>(record.supportWord);
  // The angle is the raw word read as a float. Zero means no turn, and a bit pattern that reads as
  // infinity or NaN is passed over the same way, so the search goes on to the nodal system.
  if (angle != 0 && std::isfinite(angle)) {
    TNodalSystemRec turned;
    turned.node = record.node;
    turned.kind = static_cast<std::uint8_t>(NodalSystemKind::Rotated);
    turned.angleZ = angle;
    out.own = BuildNodalSystemAxes(s.model, turned, out.axes);
    return out;
  }
  if (const TNodalSystemRec* system = nodalSystemOfNode(s.model.NodalSystems, record.node);
      system && system->kind != 0)
    out.own = BuildNodalSystemAxes(s.model, *system, out.axes);
  if (!out.own) out.axes = Mat3::identity();
  return out;
}

std::array<double, 12> reactionSums(const ResultsState& s) {
  std::array<double, 12> sums{};
  const auto& table = s.shown.ShownReactions;
  // The table holds count records of maxima (or of the variant) and, in an envelope, the minima of
  // the same supports in the same order after them. The cap keeps the loop inside the table when
  // the header names more supports than it holds.
  const std::size_t count = std::min<std::size_t>(countOf(s.JobHeader.elasticSupportCount), table.size());
  const bool envelope = envelopeShown(s);
  const ValueSpan range = shownRangeOf(s);
  const auto& mask = s.model.ReactionComponentMask;
  for (std::size_t r = 0; r < count; ++r) {
    const int node = s.model.calcNodeOf(table[r].node);
    if (node < 0 || static_cast<std::size_t>(node) >= s.model.NodeVisible.size() || !s.model.NodeVisible[static_cast<std::size_t>(node)])
      continue;
    // The columns of N are the support's axes, so N times a stored vector gives global components:
    // with x` along global Y, a stored force (5, 0, 0) adds 5 to the Y sum.
    const Mat3 N = supportAxesOf(s, table[r]).axes;
    for (const std::size_t block : {std::size_t{0}, std::size_t{1}}) {
      if (block == 1 && (!envelope || count + r >= table.size())) continue;
      const auto& v = table[block * count + r].reactions;
      const Vec3 force = N * Vec3{v[0], v[1], v[2]}, moment = N * Vec3{v[3], v[4], v[5]};
      double* sum = sums.data() + 6 * block;
      sum[0] += force.x, sum[1] += force.y, sum[2] += force.z;
      const double global[] = {moment.x, moment.y, moment.z};
      for (std::size_t c = 0; c < 3; ++c) {
        const double m = v[3 + c];
        if (mask[3 + c] && m != 0 && m >= range.minimum && m <= range.maximum) sum[3 + c] += global[c];
      }
    }
  }
  return sums;
}

ReadoutMarks reactionReadoutMarks(const ResultsState& s, const TReadoutOptionsRec& o) {
  ReadoutMarks marks;
  const ReadoutText t(s);
  const auto& table = s.shown.ShownReactions;
  const std::size_t count = std::min<std::size_t>(countOf(s.JobHeader.elasticSupportCount), table.size());
  Values6 sumMax{}, sumMin{};
  std::optional<std::size_t> previous;
  for (const TReadoutPlaceRec& p : s.later.ReadoutPlaces) {
    if (p.node < 1 || static_cast<std::size_t>(p.node) > s.model.NodeVisible.size() ||
        !s.model.NodeVisible[static_cast<std::size_t>(p.node - 1)])
      continue;
    std::optional<std::size_t> record;
    for (std::size_t r = 0; r < count && !record; ++r)
      if (s.model.calcNodeOf(table[r].node) == p.node - 1) record = r;
    if (!record) continue;
    const SupportAxes support = supportAxesOf(s, table[*record]);
    const bool local = support.own && o.nodalAxes;
    // Reactions are stored in the support's axes; read globally they are
    // turned back into the global axes.
    const Mat3 toGlobal = transpose(support.axes);
    Values6 max, min;
    GoverningTables governing;
    if (!GetNodeReactions(s, support.own && !o.nodalAxes ? &toGlobal : nullptr, *record, max, min, &governing))
      continue;
    const ReadoutAnchor at{AnchorKind::Node, p.node - 1, 0, false};
    // The label carries just the node number here, yet the reactions read above still enter the
    // sum below.
    if (o.fullList || o.mode == kFullReadoutMode) {
      marks.labels.push_back({at, {std::to_string(table[*record].node)}, true, true, true});
    } else {
      std::vector<std::string> lines;
      int lastWritten = 0;
      for (std::size_t c = 0; c < 6; ++c) {
        const bool fixes = table[*record].states[c] != 0;
        // A support with its own axes read globally shows each ticked component, since one held
        // only along a slanted x` has a part in two global directions: 10 kN at 45 degrees reads
        // as about 7.07 in each.
        const bool shown = support.own && !o.nodalAxes ? true : fixes;
        if (!o.components[c] || !shown) continue;
        lines.push_back(cut(componentName(s, c, local) + "=" + t.pair(max[c], min[c]) + unitOf(c)));
        lastWritten = static_cast<int>(c) + 1;
      }
      // The governing variant of the lead component, or of the one
      // component written.
      const int lead = s.JobHeader.reactionEnvelopeLead;
      // With lead 0 and only the third component written, lastWritten is 3 and the line names the
      // variants of column 3. Several lines without a lead have no single column to name, so they
      // get none.
      if (lines.size() == 1 || lead != 0) {
        if (std::string line = governingVariantLine(s, governing, lead != 0 ? lead : lastWritten); !line.empty())
          lines.push_back(cut(line));
      }
      if (!lines.empty()) marks.labels.push_back({at, std::move(lines), false, true, true});
    }
    // Two places in a row at the same support count once: records 4, 4, 7 add two supports. A
    // place skipped above leaves previous as it was.
    if (previous != record) {
      for (std::size_t c = 0; c < 6; ++c) sumMax[c] += max[c], sumMin[c] += min[c];
    }
    previous = record;
  }
  std::string sums;
  for (std::size_t c = 0; c < 6; ++c) {
    if (!o.components[c]) continue;
    if (!sums.empty()) sums += "; ";
    sums += componentName(s, c, o.nodalAxes) + "=" + t.pair(sumMax[c], sumMin[c]) + unitOf(c);
  }
  if (!s.later.ReadoutPlaces.empty()) marks.sumText = "Suma odczytanych: " + sums;
  return marks;
}

}  // namespace tarvo
