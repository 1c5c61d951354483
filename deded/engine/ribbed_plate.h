#pragma once
// A plate stiffened on one side by a rib: figure 1 the plate strip, a
// rectangle centred at the origin; figure 2 the rib as its own page built
// it. Every build places the rib afresh from that shape, under the plate's
// lower face and sideways where the principal axes of the whole turn
// horizontal, so a repeated build gives the same section.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

// Where the rib goes before the sideways shift: a vertical shift (mm, its
// top then touching y = 0) and a turn (degrees), by its kind and its own
// height and width.
struct RibPlacement {
  double dy = 0;
  double angleDeg = 0;
};
RibPlacement ribPlacement(const TSectionFileRec& rib, double height, double width, bool turned90);

// Whether the rib closes a cell with the plate.
bool ribFormsClosedCell(const TSectionFileRec& rib, bool turned90);

// Records 1 (the plate, its thickness and width in Params 1 and 2) and 2
// (the rib) summed into `CurrentProps`: the rib placed and aligned, the
// bending stiffness of the whole, the rib's own area, shear areas, J2 and
// torsion values.
void BuildRibbedPlate(SectionState& state, bool turned90);

// The page's generator: the plate from the definition's Params 1
// (thickness) and 2 (width), then the rib. Nothing without a rib.
BuildResult buildRibbedPlateSection(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

}  // namespace tarvo::deded
