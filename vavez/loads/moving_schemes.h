#pragma once
// The commands of moving loads that change schemes: the end of the track
// pick, which generates the schemes of the set on view, and "Usuń ruchome".

#include "vavez/loads/schemes.h"

namespace tarvo {

// The end of the track pick: two picked points with "Odcinkiem" ticked or
// three with "Łukiem" make a track (any other count leaves the pick armed);
// a track that is not level is refused with the pick still armed. Added
// variants and combination sets are dropped after the user agrees, since
// the new schemes take their place in <job>.WAR; "Nie" ends the pick with
// nothing written. The pick ends after the generation.
void GenerateMovingLoadSchemes(SchemeContext& c);

// "Usuń ruchome": after "Usunąć obciążenia ruchome?" and the questions of
// the added variants and combination sets, every moving load goes.
void DeleteMovingLoads(SchemeContext& c);

void registerMovingSchemeSlots(LoadServices& services, const SchemeRunner& run);

}  // namespace tarvo
