#pragma once
// What a timber section's records carry beside its boards: the strength
// classes, the fasteners, the pre-drilled holes, the battens of the board
// sets and the variable height, taken from the timber page's controls when
// the section file is written. The model editor and the solver read them
// there; the page restores itself from them.

#include <vector>

#include "deded/engine/page_definition.h"
#include "jobfiles/section_records.h"

namespace tarvo::deded {

// `records` are those about to be written, record 0 the whole section. The
// class buttons are given as the texts "SpeedButtonKlasa1",
// "SpeedButtonKlasaDr" and "SpeedButtonKlasa3", the program's second start
// parameter as the text "StartParameter2".
void applyTimberFileFields(const PageControls& controls, std::vector<TSectionFileRec>& records);

}  // namespace tarvo::deded
