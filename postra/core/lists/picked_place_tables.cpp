// The tables of the places a pick collected: displacements, the deflection
// arrow, bar forces and stresses, the course along one bar, support
// reactions and subgrade reactions.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "postra/core/lists/result_tables.h"
#include "postra/core/lists/table_columns.h"
#include "postra/core/results/component_masks.h"
#include "postra/core/results/reader_support.h"

namespace tarvo {

namespace {

// The heads of both the displacement and the reaction table come from these names; the units are
// added there.
constexpr const char* kDisplacementNames[6] = {"X", "Y", "Z", "Xx", "Yy", "Zz"};
constexpr const char* kSpaceForceNames[6] = {"N", "Ty", "Tz", "Ms", "My", "Mz"};
// Slots 1 and 2 share a name, as do 4 and 5. With extremes asked for, a plane frame shows slots 0,
// 1 and 5 and a grillage 2, 3 and 4, so the shared names do not meet in one table.
constexpr const char* kPlaneForceNames[6] = {"N", "T", "T", "Ms", "Mg", "Mg"};

bool spaceKind(ModelKind k) { return k == ModelKind::SpaceFrame || k == ModelKind::Solid; }

// True when each row of maxima is followed by its row of minima. The reaction and subgrade tables
// test the extent themselves.
bool twinRows(const ResultsState& s) {
  return envelopeShown(s) && s.options.envelopeExtent == EnvelopeExtent::Together;
}

// The components to list: the ticks of the profile with the full menu, otherwise the default set
// for the list and the model kind. Slots beyond the profile's length stay false.
template <std::size_t N>
std::array<bool, 6> activeOf(ResultList list, const ResultsState& s, const std::array<bool, N>& profile) {
  std::array<bool, 6> out{};
  if (s.options.fullMenu) {
    for (std::size_t c = 0; c < 6 && c < N; ++c) out[c] = profile[c];
    return out;
  }
  const auto mask = GetActiveComponents(list, s.JobHeader.kind());
  for (std::size_t c = 0; c < 6; ++c) out[c] = mask[c] != 0;
  return out;
}

// Null stands for a row that is not there, so a shorter list of minima is never read past its end;
// callers leave the row out or write dashes.
const ListValues* rowOf(const std::vector<ListValues>& rows, std::size_t r) {
  return r < rows.size() ? &rows[r] : nullptr;
}

// A missing number reads as 0, which the displacement and bar tables treat as a place without a
// number.
std::int32_t numberOf(const ListState& l, std::size_t r) {
  return r < l.ListNumbers.size() ? l.ListNumbers[r] : 0;
}

// The solution leaves round-off at fixed freedoms (a few millionths of a
// millimetre at a clamp, single precision of the largest values) that the
// variable format would write with its sign and four digits. A value below
// this share of the largest of its kind in the variant, or in the list, is
// listed as the 0 it is.
constexpr double kRoundOffShare = 1e-5;

// The largest translation (mm in statics) and rotation (degrees) of the
// shown displacements and of the listed rows.
std::array<double, 2> largestDisplacements(const ResultsState& s, double factor) {
  std::array<double, 2> out{};
  // c / 3 sorts components 0 to 2 into the translations and 3 to 5 into the rotations. These
  // values are compared as they stand, while the listed rows below are converted first.
  for (const auto& row : s.shown.ShownDisplacements)
    for (std::size_t c = 0; c < 6; ++c) out[c / 3] = std::max(out[c / 3], std::fabs(static_cast<double>(row[c])));
  for (const auto* rows : {&s.lists.ListRowsMax, &s.lists.ListRowsMin})
    for (const ListValues& row : *rows) {
      // The same factor and the same turn from radians to degrees as in the table, so that the
      // limit and the listed values share a unit.
      for (std::size_t c = 0; c < 3; ++c) out[0] = std::max(out[0], std::fabs(row[c] * factor));
      for (std::size_t c = 3; c < 6; ++c) out[1] = std::max(out[1], std::fabs(row[c] * 180.0 / std::numbers::pi));
    }
  return out;
}

std::array<double, 6> firstSix(const ListValues& row) {
  std::array<double, 6> out{};
  for (std::size_t c = 0; c < 6; ++c) out[c] = row[c];
  return out;
}

}  // namespace

// Builds the heads first, then one row per place with its cells in the same order. The heads and
// the cells test the same conditions; a change to one needs the same change in the other, or the
// columns shift.
ResultTable ListDeflectionTable(const ResultsState& s, const TextMeasurer& measurer) {
  const ListState& l = s.lists;
  const TListProfileRec& profile = l.DeflectionListProfile;
  const std::array<bool, 6> shown = activeOf(ResultList::Displacements, s, profile.components);
  const bool statics = !s.dynamics;
  // Static displacements are listed in millimetres. In dynamics the values keep their scale and
  // the translation heads carry no unit.
  const double factor = statics ? 1000.0 : 1.0;
  const bool distance = profile.distanceKind != 0 && !l.ListPathDistances.empty();
  std::vector<std::string> heads{"Nr"};
  if (distance) heads.push_back("L[m]");
  bool first = true;
  for (std::size_t c = 0; c < 6; ++c) {
    if (!shown[c]) continue;
    std::string name = kDisplacementNames[c];
    // For an axisymmetric model the first component shown is headed R, whichever slot it comes
    // from.
    if (first && s.JobHeader.kind() == ModelKind::Axisymmetric) name = "R";
    first = false;
    heads.push_back(c < 3 ? name + (statics ? "[mm]" : "") : name + "[°]");
  }
  TableColumns table(heads);
  const ListNumberText text(s);
  const bool twins = twinRows(s);
  const std::array<double, 2> largest = largestDisplacements(s, factor);
  // With a largest translation of 50 mm the limit is 0.0005 mm, so 0.0003 is listed as 0.
  // Rotations are measured against their own largest value.
  auto shownValue = [&](double v, std::size_t kind) { return std::fabs(v) < kRoundOffShare * largest[kind] ? 0.0 : v; };
  int counted = 0;
  for (std::size_t r = 0; r < l.ListRowsMax.size(); ++r) {
    const std::int32_t item = numberOf(l, r);
    std::string number;
    if (item >= 1) {
      ++counted;
      // The counter moves only on places with a number, so unnumbered places leave no gap: items
      // 4, 0, 9 are listed as 1, blank, 2.
      const std::int32_t shownNumber = s.settings.listNumbering ? ownNodeNumber(s, item) : counted;
      // A node with its own system is marked "w" when the profile asks for values in that system
      // and "g" otherwise; other nodes get no letter.
      if (hasNodalSystem(s, item)) number = profile.nodalSystems ? "w" : "g";
      number += std::to_string(shownNumber);
    }
    auto cells = [&](const ListValues& values) {
      std::vector<std::string> out{number};
      if (distance) out.push_back(text(r < l.ListPathDistances.size() ? l.ListPathDistances[r] : 0));
      for (std::size_t c = 0; c < 6; ++c) {
        if (!shown[c]) continue;
        if (c < 3) out.push_back(text(shownValue(values[c] * factor, 0)));
        else if (item < 0) out.push_back("-");
        else out.push_back(text(shownValue(values[c] * 180.0 / std::numbers::pi, 1)));
      }
      return out;
    };
    table.add(cells(l.ListRowsMax[r]));
    // The minima repeat the number and the distance of the row above; true marks the row as one of
    // the lower list.
    if (twins)
      if (const ListValues* min = rowOf(l.ListRowsMin, r)) table.add(cells(*min), true);
  }
  return table.finish(measurer);
}

ResultTable ListDeflectionArrowTable(const ResultsState& s, const TextMeasurer& measurer) {
  const ListState& l = s.lists;
  TableColumns table({"Nr", "L[m]", "f[mm]"});
  const ListNumberText text(s);
  const std::size_t n = s.pick.PickedItems.size();
  const bool twins = twinRows(s);
  // With three places picked, row 1 takes its maximum from pair 1 and its minimum from pair 4. The
  // length comes from the first pair for both.
  for (std::size_t r = 0; r < n && r < l.ArrowValues.size(); ++r) {
    const std::string number = std::to_string(r + 1);
    const std::string length = text(l.ArrowValues[r].second);
    table.add({number, length, text(l.ArrowValues[r].first)});
    if (twins && n + r < l.ArrowValues.size()) table.add({number, length, text(l.ArrowValues[n + r].first)}, true);
  }
  return table.finish(measurer);
}

// Serves forces and stresses alike. StressMode picks the profile, the heads and the number of
// slots; trusses leave early with their single value per row.
ResultTable ListBarForceTable(const ResultsState& s, const TextMeasurer& measurer) {
  const ListState& l = s.lists;
  const bool forces = !s.modes.StressMode;
  const TListProfileRec& profile = forces ? l.ForceListProfile : l.StressListProfile;
  // Stress lists take the rows at the places whatever the extremes box says.
  const bool extremum = forces && profile.extremum;
  const ModelKind kind = s.JobHeader.kind();
  const ListNumberText text(s);
  const bool twins = twinRows(s);
  if (isTruss(kind)) {
    // For a truss the distance column depends on the profile alone; a row without a stored
    // distance shows 0.
    const bool distance = profile.distanceKind != 0;
    std::vector<std::string> heads{"Nr"};
    if (distance) heads.push_back("L[m]");
    heads.push_back(forces ? "N[kN]" : "s[MPa]");
    TableColumns table(heads);
    for (std::size_t r = 0; r < l.ListRowsMax.size(); ++r) {
      // Without the user's numbering, the position in the list serves as the number.
      const std::string number = std::to_string(
          s.settings.listNumbering ? ownBarNumber(s, numberOf(l, r)) : static_cast<std::int32_t>(r + 1));
      auto cells = [&](const ListValues& values) {
        std::vector<std::string> out{number};
        if (distance) out.push_back(text(r < l.ListPathDistances.size() ? l.ListPathDistances[r] : 0));
        out.push_back(text(values[0]));
        return out;
      };
      table.add(cells(l.ListRowsMax[r]));
      if (twins)
        if (const ListValues* min = rowOf(l.ListRowsMin, r)) table.add(cells(*min), true);
    }
    return table.finish(measurer);
  }

  const bool space = spaceKind(kind);
  std::array<bool, 6> shown =
      activeOf(forces ? ResultList::Forces : ResultList::Stresses, s, profile.components);
  // The ticks of the profile are replaced here, since the rows follow a fixed cycle of components
  // that the "Wg" column has to match.
  if (extremum) {
    // Each row holds the extreme of one component, taken in turn.
    switch (kind) {
      case ModelKind::StraightBeam: case ModelKind::PlaneFrame: shown = {true, true, false, false, false, true}; break;
      case ModelKind::Grillage: shown = {false, false, true, true, true, false}; break;
      default: shown = {true, true, true, true, true, true}; break;
    }
  }
  std::vector<std::size_t> order;
  for (std::size_t c = 0; c < 6; ++c)
    if (shown[c] && (forces || c < 5)) order.push_back(c);
  const bool distance = profile.distanceKind != 0 && !l.ListPathDistances.empty();
  std::vector<std::string> heads{"Nr"};
  if (distance) heads.push_back("L[m]");
  std::size_t wgColumn = 0;
  if (extremum) {
    // Taken before the head is added, so it is the index of the "Wg" column: 1 without distances,
    // 2 with them.
    wgColumn = heads.size();
    heads.push_back("Wg");
  }
  const char* const forceHeads[6] = {"N[kN]", space ? "Ty[kN]" : "T[kN]", space ? "Tz[kN]" : "T[kN]",
                                     "Ms[kNm]", space ? "My[kNm]" : "Mg[kNm]", space ? "Mz[kNm]" : "Mg[kNm]"};
  const char* const stressHeads[5] = {"n(+)[MPa]", "n(-)[MPa]", space ? "ty[MPa]" : "t[MPa]",
                                      space ? "tz[MPa]" : "t[MPa]", "ts[MPa]"};
  for (std::size_t c : order) heads.push_back(forces ? forceHeads[c] : stressHeads[c]);
  TableColumns table(heads);
  if (extremum) table.setStartWidth(wgColumn, 2);

  const bool byWindow = s.later.selectionTool == static_cast<int>(SelectionTool::Window);
  // In these two cases the items are listed as they are or counted row by row; otherwise they are
  // node numbers, and neighbouring rows can share one.
  const bool plainNumbers = byWindow || profile.atNodeDistance == -1;
  int counted = 0;
  std::int32_t previous = 0;
  for (std::size_t r = 0; r < l.ListRowsMax.size(); ++r) {
    const std::int32_t item = numberOf(l, r);
    std::string number = "-";
    if (item >= 1) {
      if (plainNumbers) {
        ++counted;
        number = std::to_string(s.settings.listNumbering ? item : counted);
      } else if (s.settings.listNumbering) {
        number = std::to_string(ownNodeNumber(s, item));
      } else {
        // Neighbouring rows of the same node share a number: items 7, 7, 9 are listed as 1, 1, 2.
        if (counted == 0 || item != previous) ++counted;
        number = std::to_string(counted);
      }
      // Not reached for a row without a number, so a "-" between two rows of one node does not
      // start a new count.
      previous = item;
    }
    // The names are picked before indexing: the sanitizing build took the
    // first name for every row when the conditional array was indexed.
    const char* const* names = space ? kSpaceForceNames : kPlaneForceNames;
    // Row r holds the extreme of component r modulo the length of the cycle. For a plane frame the
    // rows read N, T, Mg and then N again. The test for an empty order avoids a modulo by zero.
    const std::string wg = order.empty() ? std::string() : std::string(names[order[r % order.size()]]);
    auto cells = [&](const ListValues& values, bool lower) {
      std::vector<std::string> out{number};
      if (distance) {
        // A minimum can lie at another point of the bar than the maximum, so the lower row takes
        // its own distance when one is stored and the shared one otherwise.
        const bool point = lower && r < l.ListPointDistances.size();
        out.push_back(text.distance(point ? l.ListPointDistances[r]
                                          : (r < l.ListPathDistances.size() ? l.ListPathDistances[r] : 0)));
      }
      if (extremum) out.push_back(wg);
      for (std::size_t c : order) out.push_back(text(values[c]));
      return out;
    };
    table.add(cells(l.ListRowsMax[r], false));
    if (twins)
      if (const ListValues* min = rowOf(l.ListRowsMin, r)) table.add(cells(*min, true), true);
  }
  return table.finish(measurer);
}

// Lists the values along one bar. The number column stays blank, and the model kind alone fixes
// the columns; the ticks of the list profiles are not used.
ResultTable ListCourseTable(const ResultsState& s, const TextMeasurer& measurer) {
  const ListState& l = s.lists;
  const bool forces = !s.modes.StressMode;
  const ModelKind kind = s.JobHeader.kind();
  std::vector<std::string> heads{"", "L[m]"};
  std::vector<std::size_t> order;
  switch (kind) {
    case ModelKind::StraightBeam: case ModelKind::PlaneFrame: case ModelKind::Disc:
      if (forces) { heads.insert(heads.end(), {"N[kN]", "V[kN]", "M[kNm]"}); order = {0, 1, 5}; }
      else { heads.insert(heads.end(), {"n(-)[MPa]", "n(+)[MPa]", "t[MPa]"}); order = {0, 1, 2}; }
      break;
    case ModelKind::Grillage: case ModelKind::Plate:
      // T, Ms and Mg of a grillage are components 2, 4 and 6, as the
      // course window, its inset and the picture's force items show them.
      if (forces) { heads.insert(heads.end(), {"V[kN]", "T[kNm]", "M[kNm]"}); order = {1, 3, 5}; }
      else { heads.insert(heads.end(), {"n(-)[MPa]", "n(+)[MPa]", "tz[MPa]", "ts[MPa]"}); order = {0, 1, 3, 4}; }
      break;
    default:
      if (forces) {
        heads.insert(heads.end(), {"N[kN]", "Vy[kN]", "Vz[kN]", "T[kNm]", "My[kNm]", "Mz[kNm]"});
        order = {0, 1, 2, 3, 4, 5};
      } else {
        heads.insert(heads.end(), {"n(-)[MPa]", "n(+)[MPa]", "ty[MPa]", "tz[MPa]", "ts[MPa]"});
        order = {0, 1, 2, 3, 4};
      }
  }
  std::array<std::uint8_t, 6> mask{};
  // Only the listed components take part in the comparison of neighbouring points, so a change in
  // a hidden one does not repeat a row.
  for (std::size_t c : order) mask[c] = 1;
  TableColumns table(heads);
  const ListNumberText text(s);
  const bool twins = twinRows(s);
  std::size_t count = l.ListRowsMax.size();
  const int code = static_cast<int>(kind);
  // In pair mode these kinds list only the first half of the rows: 40 stored rows give 20 points.
  if (l.ListPairMode && (code < 7 || code == 10)) count /= 2;
  // These point into the row vectors, which must not change during the loop. They mark the last
  // row listed rather than the last one read.
  const ListValues* lastMax = nullptr;
  const ListValues* lastMin = nullptr;
  for (std::size_t r = 0; r < count; ++r) {
    const ListValues& max = l.ListRowsMax[r];
    const ListValues* min = twins ? rowOf(l.ListRowsMin, r) : nullptr;
    // Points of equal values (the ends of neighbouring chunks) list once.
    if (lastMax) {
      // A point is kept when either its maxima or its minima differ. Without both minima at hand
      // the maxima decide alone.
      const bool differs = ComponentsDiffer(mask, firstSix(max), firstSix(*lastMax)) ||
                           (min && lastMin && ComponentsDiffer(mask, firstSix(*min), firstSix(*lastMin)));
      if (!differs) continue;
    }
    lastMax = &max;
    lastMin = min;
    const std::string at = text(r < l.CourseDistances.size() ? l.CourseDistances[r] : 0);
    auto cells = [&](const ListValues& values) {
      std::vector<std::string> out{"", at};
      for (std::size_t c : order) out.push_back(text(values[c]));
      return out;
    };
    table.add(cells(max));
    if (min) table.add(cells(*min), true);
  }
  return table.finish(measurer);
}

ResultTable ListReactionTable(const ResultsState& s, const TextMeasurer& measurer) {
  const ListState& l = s.lists;
  TListProfileRec options = l.ReactionListOptions;
  if (!s.options.fullMenu) {
    // Without the full menu the default profile switches off distances, averages and sums; only
    // the model's component mask and the nodal systems are set.
    options = TListProfileRec{};
    for (std::size_t c = 0; c < 6; ++c) options.components[c] = s.model.ReactionComponentMask[c] != 0;
    options.nodalSystems = true;
  }
  const bool averaged = options.intermediate;
  const bool distance = options.distanceKind != 0;
  std::vector<std::string> heads{"Nr"};
  if (distance) heads.push_back("L[m]");
  std::vector<std::size_t> order;
  // The heads and order grow together, so column and slot stay matched when components are left
  // out. Averaged values change only the unit here, not the number.
  for (std::size_t c = 0; c < 6; ++c) {
    if (!options.components[c]) continue;
    order.push_back(c);
    heads.push_back(std::string(kDisplacementNames[c]) + (c < 3 ? (averaged ? "[kN/m]" : "[kN]")
                                                                : (averaged ? "[kNm/m]" : "[kNm]")));
  }
  TableColumns table(heads);
  const ListNumberText text(s);
  const bool envelope = envelopeShown(s);
  const bool together = envelope && s.options.envelopeExtent == EnvelopeExtent::Together;
  const auto& picked = s.pick.PickedItems;
  const auto& records = s.shown.ShownReactions;
  double lastDistance = 0;
  for (std::size_t i = 0; i < picked.size(); ++i) {
    const std::int32_t node = picked[i];
    std::string number = hasNodalSystem(s, node) ? (options.nodalSystems ? "w " : "g ") : "";
    number += std::to_string(s.settings.listNumbering ? ownNodeNumber(s, node) : static_cast<std::int32_t>(i + 1));
    // The first record of the node, or the first record when none is.
    const TReactionRec* record = records.empty() ? nullptr : &records.front();
    for (const TReactionRec& r : records)
      if (s.model.calcNodeOf(r.node) + 1 == node) {
        record = &r;
        break;
      }
    // Keeps the last distance stored, which divides the sums per metre below.
    if (i < l.ListPathDistances.size()) lastDistance = l.ListPathDistances[i];
    auto cells = [&](const ListValues* values) {
      std::vector<std::string> out{number};
      if (distance) out.push_back(text(i < l.ListPathDistances.size() ? l.ListPathDistances[i] : 0));
      for (std::size_t c : order) {
        const bool fixed = record && record->states[c] != 0;
        // In nodal systems only a fixed component has a reaction to show, so a free one gets "-".
        // In global axes a value is listed for each chosen component, as a turned support can act
        // in several of them.
        out.push_back(values && (!options.nodalSystems || fixed) ? text((*values)[c]) : "-");
      }
      return out;
    };
    table.add(cells(rowOf(l.ListRowsMax, i)));
    if (together) table.add(cells(rowOf(l.ListRowsMin, i)), true);
  }
  if (options.middle) {
    table.addRule(together);
    // from is 0 for the sums of the maxima and 6 for those of the minima: the lower sum of
    // component 2 is in slot 8.
    auto sums = [&](std::size_t from, const char* number, bool perMetre) {
      std::vector<std::string> out{number};
      if (distance) out.push_back("");
      for (std::size_t c : order) {
        const double sum = l.ListSums[from + c];
        const std::string unit = c < 3 ? "kN" : "kNm";
        // A sum of 120 kN over a last distance of 4 m gives 30 kN/m. Without a distance 0 is
        // written instead of a division by zero.
        out.push_back(perMetre ? text(lastDistance != 0 ? sum / lastDistance : 0) + unit + "/m" : text(sum) + unit);
      }
      return out;
    };
    table.add(sums(0, "Sumy", false));
    if (together) table.add(sums(6, "Sumy", false), true);
    if (averaged) {
      table.add(sums(0, "", true));
      if (together) table.add(sums(6, "", true), true);
    }
  }
  return table.finish(measurer);
}

// The state is not const because a plate's table also sets ListPairMode at the end.
ResultTable ListSubgradeTable(ResultsState& s, const TextMeasurer& measurer) {
  ListState& l = s.lists;
  const ModelKind kind = s.JobHeader.kind();
  const int code = static_cast<int>(kind);
  // The kind of subsoil changes only the spelling of the heads; the values are listed the same
  // way.
  const bool layered = s.JobHeader.subsoilKind == 3;
  const bool distance = !l.ListPathDistances.empty();
  std::vector<std::string> heads{"Nr"};
  if (distance) heads.push_back("[m]");
  std::vector<std::size_t> order;
  const bool planeKind = code == 3 || code == 4 || code == 6 || code == 7 || code == 8;
  const std::string names[3] = {layered ? "Stx[kPa]" : "StX[kPa]",
                                planeKind ? "[kPa]" : (layered ? "Sty[kPa]" : "StY[kPa]"), "[kPa]"};
  for (std::size_t c = 0; c < 3; ++c)
    if (l.SubgradeListOptions.components[c]) {
      order.push_back(c);
      heads.push_back(names[c]);
    }
  TableColumns table(heads);
  const ListNumberText text(s);
  const bool wgr = s.job.exists("WGR");
  const bool envelope = envelopeShown(s);
  const EnvelopeExtent extent = s.options.envelopeExtent;
  int counted = 0;
  std::int32_t previous = 0;
  for (std::size_t r = 0; r < l.ListRowsMax.size(); ++r) {
    const std::int32_t item = numberOf(l, r);
    std::int32_t shownNumber;
    if (s.settings.listNumbering) {
      // With a WGR file the number comes from the picked item of the same row, or from the stored
      // number when there are fewer picks than rows.
      if (wgr) shownNumber = ownNodeNumber(s, r < s.pick.PickedItems.size() ? s.pick.PickedItems[r] : item);
      else if (code < 9 || code > 10) shownNumber = ownNodeNumber(s, item);
      else shownNumber = item;
    } else {
      // Counts runs of equal items: 5, 5, 8 gives 1, 1, 2.
      if (r == 0 || item != previous) ++counted;
      shownNumber = counted;
    }
    previous = item;
    auto cells = [&](const ListValues* values) {
      std::vector<std::string> out{std::to_string(shownNumber)};
      if (distance) out.push_back(text(r < l.ListPathDistances.size() ? l.ListPathDistances[r] : 0));
      for (std::size_t c : order) out.push_back(values ? text((*values)[c]) : "-");
      return out;
    };
    const ListValues* max = &l.ListRowsMax[r];
    const ListValues* min = rowOf(l.ListRowsMin, r);
    // For these kinds the extent decides: maxima alone, minima alone in the upper list, or both as
    // a pair. Without an envelope the row of the maxima is listed whatever the extent says.
    if (kind != ModelKind::Plate) {
      if (!envelope || extent != EnvelopeExtent::OnlyMinimum) table.add(cells(max));
      else table.add(cells(min));
      if (envelope && extent == EnvelopeExtent::Together) table.add(cells(min), true);
    } else {
      // With this option set and an envelope shown, a plate lists the maxima above and the minima
      // below, whatever the extent is.
      const bool together = l.SubgradeListOptions.together;
      if (!envelope || together || extent == EnvelopeExtent::OnlyMaximum) table.add(cells(max));
      else table.add(cells(min));
      if (envelope && (extent == EnvelopeExtent::OnlyMinimum || together)) table.add(cells(min), true);
    }
  }
  // The flag outlives this call: it stays in the list state until freeBuffers clears it, and
  // ListCourseTable reads it as well. Other kinds leave it as it was.
  if (kind == ModelKind::Plate) l.ListPairMode = l.SubgradeListOptions.together;
  return table.finish(measurer);
}

}  // namespace tarvo
