#pragma once
// Bars resting on a Winkler subsoil as foundation elements: per end node a
// spring of the bar's tributary area in the bar's local directions, with the
// direction matrix that turns node-axes displacements into those directions.
// The elements are the records of "MacWin.$$$" (TFoundationElementRec,
// scratch_records.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobfiles/property_records.h"
#include "jobfiles/support_records.h"
#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/scratch/scratch_records.h"

namespace tarvo {

// Header byte 386 of a Winkler subsoil, the only kind whose elements the
// solver builds itself.
inline constexpr std::uint8_t kWinklerSubsoilKind = 3;

// The local direction (0-based) of a foundation element normal to the
// soil: z' where the bars lie in the horizontal plane with z' vertical
// (grillages, and the plate and 3D-object models), y' otherwise. The
// element's springs without tangential stiffness, the correction step and
// the result states all use this one direction.
std::size_t subsoilNormalDirection(ModelKind kind);

// Width and height of a section [m]: the extent of its outline in x and in y.
// A section without outline points is taken as a square of its area, so a
// bar of such a section still rests on the subsoil.
struct SectionExtent {
  double width = 0;
  double height = 0;
};
SectionExtent sectionExtent(const TSectionRec& section);

// Foundation elements of the subsoil elements of .EGR whose bar is active,
// in file order; none unless the subsoil kind is Winkler and the model is a
// bar model. `sections` is .PRZ (section s at s - 1), `types` .TGR. A bar of
// zero length gets a record without stiffness.
std::vector<TFoundationElementRec> BuildFoundationElements(const CalcModel& model, std::uint8_t subsoilKind,
                                                           const std::vector<TSectionRec>& sections,
                                                           const std::vector<TSubsoilElementRec>& elements,
                                                           const std::vector<TSubsoilTypeRec>& types);

}  // namespace tarvo
