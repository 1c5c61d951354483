#pragma once
// The designation lists of the catalogue pages (rolled, welded, cold-formed)
// exactly as the lists show them, leading blanks and decimal commas
// included. A list entry, stripped of its leading blanks, is the key the
// generators look up in PROFILE.DAT, so the pages fill their lists from
// these tables and nothing copies them.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::deded {

using DesignationList = std::span<const std::string_view>;

// A second list that depends on the entry chosen in the first.
struct DependentList {
  std::string_view entry;  // entry of the first list
  DesignationList second;
};

// ---- Rolled page -----------------------------------------------------------
extern const DesignationList kNormalIBeamSizes;   // 22
extern const DesignationList kIpeSizes;           // 18
extern const DesignationList kHeSizes;            // 24
extern const DesignationList kHeavyHeSizes;       // 10
extern const DesignationList kHdSizes;            // 4
extern const DesignationList kHlDesignations;     // 9
extern const DesignationList kHpSizes;            // 6
extern const DesignationList kIpeOvDesignations;  // 18
extern const DesignationList kIpe750Suffixes;     // 4
extern const DesignationList kGostIBeamSizes;     // 17
extern const DesignationList kNormalChannelSizes;    // 16
extern const DesignationList kEconomicChannelSizes;  // 16
extern const DesignationList kUapSizes;              // 9
extern const DesignationList kUaeSizes;              // 10
extern const DesignationList kGostChannelSizes;      // 18
extern const DesignationList kEqualAngleSizes;       // 24
extern const DesignationList kUnequalAngleSizes;     // 25
extern const DesignationList kTallTeeDesignations;   // 14
extern const DesignationList kShortTeeDesignations;  // 5
extern const DesignationList kZeeDesignationsPn;     // 3
extern const DesignationList kZeeDesignationsDin;    // 9
extern const DesignationList kSeamlessTubeDiameters;  // 39

// Second lists by designation.
extern const std::span<const DependentList> kHeavyHeSuffixes;
extern const std::span<const DependentList> kHdSuffixes;
extern const std::span<const DependentList> kHpSuffixes;
extern const DesignationList kHlSuffixes;  // for " 1000" only
inline constexpr std::string_view kHlWithSuffixes = " 1000";
extern const std::span<const DependentList> kEqualAngleThicknesses;
extern const std::span<const DependentList> kUnequalAngleThicknesses;

// The second list of `entry`, empty when the table has none for it.
DesignationList secondListOf(std::span<const DependentList> table, std::string_view entry);

// One byte per list index: whether the thinned choice is offered.
extern const std::span<const std::uint8_t> ThinnedAvailableIBeams;    // by normal I-beam size
extern const std::span<const std::uint8_t> ThinnedAvailableChannels;  // by normal channel size

// The tube walls: every wall list is a run of consecutive entries of this
// series.
extern const DesignationList TubeWallSeries;  // 24
struct TubeWallRun {
  std::string_view diameter;
  std::string_view first;  // entries of TubeWallSeries
  std::string_view last;
};
extern const std::span<const TubeWallRun> kSeamlessTubeWalls;
extern const std::span<const TubeWallRun> kWeldedTubeWalls;
// The walls a run offers, first to last.
DesignationList tubeWalls(std::span<const TubeWallRun> runs, std::string_view diameter);

// ---- Welded page -----------------------------------------------------------
extern const DesignationList kIpbsSizes;         // 17
extern const DesignationList kHksSizes;          // 7
extern const DesignationList kIksSizes;          // 15, IKS and IKSH
extern const DesignationList kVariantNumbers;    // "  1" .. "  16"
extern const std::span<const std::uint8_t> IksVariantCount;   // by IKS size
extern const std::span<const std::uint8_t> IkshVariantCount;  // by IKS size
// Variants 1..6 for the HKS sizes 300 to 400, 1..5 for 450 to 550.
int hksVariantCount(std::string_view size);
extern const DesignationList kWtHeights;  // 6
extern const DesignationList WtFlanges;  // 19
// How many of WtFlanges a WT height offers (12, 16 or 19), 0 for others.
int wtFlangeCount(std::string_view height);
// The web thicknesses of a WT height (decimal point, not comma).
DesignationList wtWebs(std::string_view height);
extern const DesignationList kWeldedTubeDiameters;  // 49

// The rolled parents of castellated beams, by series ("Normalny", "IPE",
// "HEB"): the list the series offers and which of its sizes can be cut.
enum class CastellatedSeries { Normal = 0, Ipe = 1, Heb = 2 };
DesignationList castellatedList(CastellatedSeries series);
bool castellatedAllowed(CastellatedSeries series, std::string_view size);
// The index a chosen size moves to: itself when allowed, else the next
// allowed size of the list, or the last allowed one when none follows.
std::size_t castellatedParentIndex(CastellatedSeries series, std::size_t listIndex);

// ---- Cold-formed page ------------------------------------------------------
// Designations by kind 0..11 (index of the page's kind choice) and the
// thickness lists by designation (none for kinds 0 and 1).
DesignationList coldFormedDesignations(int kind);
DesignationList coldFormedThicknesses(int kind, std::string_view designation);
inline constexpr int kColdFormedKinds = 12;

}  // namespace tarvo::deded
