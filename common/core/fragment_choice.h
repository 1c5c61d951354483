#pragma once
// The check-list of the fragment by axes, levels or element groups, shared by
// the editor and the results program: what the opener hands to the dialog and
// reads back, the item texts, and the test of a node against an axis or a
// level. The dialog itself keeps no program state.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/geometry_records.h"

namespace tarvo {

enum class FragmentChoiceMode { AxesLevels, Groups };

struct FragmentChoice {
  FragmentChoiceMode mode = FragmentChoiceMode::AxesLevels;
  std::vector<std::string> items;  // UTF-8; renames change them in place
  std::vector<bool> checks;        // one per item; read back after "OK"
  bool keep = true;                // "Zostawić"; false: "Usunąć"
  // A click in the list with the checks as they then stand.
  std::function<void(const std::vector<bool>& checks)> preview;
  // Groups mode: item `item` was renamed to `text` (after its first ".").
  std::function<void(std::size_t item, const std::string& text)> renamed;
};

// "X[2,0/2,0] (A)": the axis letter, the two bounds (variable, 4 decimals)
// and the name.
std::string axisLevelItemText(const TAxisLevelRec& axis, const NumberFormat& format);
// The group number before the first "." of an item ("0.Luźne" gives 0); -1
// when the text does not start with a number.
int groupNumberOfItem(const std::string& item);
// The part after the first "." (all of it when there is none).
std::string nameOfItem(const std::string& item);

// Whether the coordinate on the record's axis lies within the axis or level
// widened by the tolerance. The editor tests strictly, the results program
// takes the bounds in.
enum class SlabBounds { Strict, Inclusive };
bool inAxisLevel(const TAxisLevelRec& axis, const TNodeRec& node, double tolerance, SlabBounds bounds);

// "Następna": when exactly one item is checked, the next one (after the last:
// the first) is checked in its place. False when not exactly one was checked.
bool checkNextItem(std::vector<bool>& checks);

}  // namespace tarvo
