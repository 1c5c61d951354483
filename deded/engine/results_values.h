#pragma once
// The values the results window derives from the section's properties and
// the edits it makes to them: reading a value typed over a label, the
// central moments about the x and y axes, the moments about axes of the
// user's choice, and the half section for a beam in a plane of symmetry.
// Units as in TSectionPropsRec: cm², cm³, cm⁴, mm, radians.

#include <optional>
#include <string>
#include <string_view>

#include "deded/engine/section_state.h"

namespace tarvo::deded {

// The number at the start of a label text ("12,5 cm^2" gives 12.5, "30,0°"
// 30): the digits, ',', '-' and '.' up to the unit (a blank or "°"), the
// first comma read as a point. An empty text is 0; a text that holds no
// number, or a number with letters glued to it ("12cm"), is
// refused (nullopt), so a typo never stores 0 in a value others divide by.
std::optional<double> ParseLabelValue(std::string_view text);

// Moments about axes through the centroid parallel to x and y, cm⁴.
struct CentralMoments {
  double Jx0 = 0, Jy0 = 0, Jxy0 = 0;
};
CentralMoments centralMoments(const TSectionPropsRec& props);

// Moments about axes with origin (xo, yo) mm turned by phiDegrees, from the
// central moments by the parallel-axis rule and the rotation; the static
// moments take only the shift of the origin.
struct UserAxisMoments {
  double JX = 0, JY = 0, JXY = 0;  // cm⁴
  double Sx = 0, Sy = 0;           // cm³
};
UserAxisMoments userAxisMoments(const TSectionPropsRec& props, const CentralMoments& central, double xo, double yo,
                                double phiDegrees);

// The half section: the name gets "1/2" in front (cut to 20 characters),
// and the areas, moments, moduli and a catalogue mass are halved, so the
// section handed on stays consistent (stresses from moment over modulus).
// Marks the section halved; wholeSection undoes it.
void halveSection(SectionState& state);
void wholeSection(SectionState& state);

// Whole-number margin text for the up-down step: empty gives "6", "0."/"0,"
// or a leading separator "1", otherwise the part before the first '.' (or
// ','), a trailing blank removed. A text with no whole number in it also
// gives "6", the least margin the controls allow.
std::string NormalizeMarginText(std::string_view text);

// The up-down step of a margin edit: normalised, one up or down, and a
// one-character result below "6" raised to "6".
std::string stepMarginText(std::string_view text, bool up);

}  // namespace tarvo::deded
