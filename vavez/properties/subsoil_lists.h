#pragma once
// The subsoil tables as the subsoil commands change them in memory: the
// elements on subsoil as loaded (element numbers checked, one entry per
// element), the types' menu captions, the comparison that stores each
// Winkler type once, the assignment of a type to picked elements, and the
// removal of types no element uses with the entries renumbered.

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/codes.h"
#include "jobfiles/support_records.h"

namespace tarvo {

// A subsoil type number is one byte of an element's entry.
inline constexpr int kMaxSubsoilTypes = 255;

// The entries of .EGR kept for the model: in bar models (kinds 1 to 6) the
// first entry of each bar 1..barCount, in plate and 3D-object models the
// first of each plane element 1..planeCount, in the axisymmetric and disc
// models every entry.
std::vector<TSubsoilElementRec> checkedSubsoilEntries(const std::vector<TSubsoilElementRec>& filed, ModelKind kind,
                                                      std::int32_t barCount, std::int32_t planeCount);

// Equal in C, the tangential stiffness, the three flags, the two limits and
// the friction; the description, the number and the maximum element length
// do not count.
bool subsoilTypeMatches(const TSubsoilTypeRec& a, const TSubsoilTypeRec& b);

// One caption per type (the first record of each run of one number, number
// 0 skipped): "n." then "C=10,00MPa/m" for Winkler subsoil, else the
// description, or "Warstwy" without one.
std::vector<std::string> subsoilTypeCaptions(const std::vector<TSubsoilTypeRec>& types, int subsoilKind,
                                             const NumberFormat& format);

// Whether some number from 1 to the highest type number of .TGR has no
// element on it.
bool hasUnusedSubsoilTypes(const std::vector<TSubsoilElementRec>& elements, const std::vector<TSubsoilTypeRec>& types);

// Each picked element's first entry gets `type`; an element without one
// gets a new entry at the end. One index from element to entry, so a large
// pick stays linear.
void assignSubsoilType(std::vector<TSubsoilElementRec>& elements, const std::vector<std::int32_t>& picked,
                       std::uint8_t type);
// Each picked element's first entry gets element number 0 (dropped when
// written); gives the elements that had one.
std::vector<std::int32_t> clearSubsoilEntries(std::vector<TSubsoilElementRec>& elements,
                                              const std::vector<std::int32_t>& picked);

// The new number of each old type number 0..255 once the unused ones are
// gone (a used number t moves down by the unused numbers below it).
std::vector<std::uint8_t> subsoilRenumbering(const std::vector<TSubsoilElementRec>& elements);
// Types of a used number up to the highest used, renumbered; the entries
// renumbered in place.
void removeUnusedSubsoilTypes(std::vector<TSubsoilElementRec>& elements, std::vector<TSubsoilTypeRec>& types);

// "Podłoże uwarstwione": per node the spring (real at 8) / (real at 16) /
// 1000, 0 where no record is.
std::vector<double> layeredSubsoilStiffness(const std::vector<TSubsoilSpringRec>& springs, std::int32_t nodeCount);

}  // namespace tarvo
