#pragma once
// The hand-over between a command that wants a result table and the list
// window: the buffers the command fills, the flag of the table it wants, the
// options of the lists and the print state the list printing keeps while the
// program runs. The window builds its lines from here and frees the buffers
// when it closes.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/core/printer_page.h"

namespace tarvo {

inline constexpr int kListHeadCount = 12;

// One member per row of the builder table, in the order the flags are
// tested; the first that is set decides.
enum class ListKind {
  VariantComponents = 1,
  Deflections,
  DeflectionArrow,
  BarForces,  // the force list and the stress list: one builder
  Courses,
  Reactions,
  Subgrade,
  Multipliers,
  ExclusionGroup,
  GoverningVariants,
  FullForceReadout,
  AllDeflections,
  AllForces,
  AllStresses,
  AllReactions,
  FullReactionReadout,
  AllSubgrade,
  ChartPairs,
  InfluenceChart,
  VariableVariantValues,
  Frequencies,
  Iterations,
};
inline constexpr int kListKindCount = 22;

// One row of values: component k (1..6) in slot k - 1; the chart lists keep
// the abscissa in slot 0 and the value in slot 1.
using ListValues = std::array<double, 9>;

// The options of a list (TListProfileRec). For reactions: intermediate =
// "Uśrednione [*/m]", middle = "Sumy składowych", nodalSystems = "W
// układach węzłowych".
struct TListProfileRec {
  std::array<bool, 6> components{};
  double atNodeDistance = 0;  // m; -1: none
  double step = 0;
  bool intermediate = false;
  bool middle = false;
  bool nodalSystems = false;
  bool extremum = false;
  int distanceKind = 0;  // 0 none, 1 in the element, 2 along the segment
};

// The options of the subgrade list: the three components, "Odległość"
// (1.0 with distances, else 0.0) and "Razem".
struct TSubgradeListOptions {
  std::array<bool, 3> components{true, true, true};
  double distance = 0;
  bool together = false;
};

struct ListState {
  std::array<std::string, kListHeadCount> ListColumnHeads;
  std::array<int, kListHeadCount> ListColumnWidths{};
  std::vector<ListValues> ListRowsMax;
  std::vector<ListValues> ListRowsMin;
  std::vector<std::int32_t> ListNumbers;
  std::vector<double> ListPathDistances;   // empty: absent
  std::vector<double> ListPointDistances;  // empty: absent
  std::array<double, 12> ListSums{};       // six sums of the maxima, six of the minima
  // The deflection arrow: n pairs (f, L), then n pairs of the minima.
  std::vector<std::pair<double, double>> ArrowValues;
  std::vector<double> CourseDistances;
  // The full reaction read-out: per place six bytes, non-zero for a
  // component that is not zero in some variant; one row pair each.
  std::vector<std::array<std::uint8_t, 6>> ListComponentMarks;
  // Set by the caller of a full value list: 1 when it begins with a bar
  // place, whose rotations are not listed.
  int ListWindowTag = 0;
  std::string ChartAbscissaUnit, ChartValueUnit;
  bool ListPairMode = false;
  int ListBoxHeight = 0;
  std::array<bool, kListKindCount> ListKindFlags{};
  int InfluenceChartCount = 0;  // the counter of the influence-line list

  TListProfileRec DeflectionListProfile, ForceListProfile, StressListProfile, ReactionListOptions;
  TSubgradeListOptions SubgradeListOptions;

  // What a printed list keeps while the program runs.
  std::string PrintDescription;
  bool PrintPictureWithList = false;
  bool PrintModelOnly = false;
  bool PicturePagePending = false;
  PrinterPageState printerPage;
  double printerPixelsPerMm = 0;  // PixelsPerMm, set when a document begins

  bool flag(ListKind kind) const { return ListKindFlags[static_cast<std::size_t>(kind) - 1]; }
  void setFlag(ListKind kind, bool on) { ListKindFlags[static_cast<std::size_t>(kind) - 1] = on; }
  // What the window frees when it closes.
  void freeBuffers() {
    ListNumbers.clear();
    ListRowsMax.clear();
    ListRowsMin.clear();
    ListPathDistances.clear();
    ListPointDistances.clear();
    ListComponentMarks.clear();
    ListPairMode = false;
  }
};

}  // namespace tarvo
