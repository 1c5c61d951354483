#pragma once
// The "Podłoże" commands: Winkler subsoil types (<job>.TGR, each stored
// once), bars laid on them (<job>.EGR, divided to the type's maximum
// element length), deletion everywhere or of picked elements, removal of
// unused types, read-outs and the list of places. Layered and homogeneous
// subsoil (<job>.WGR, .SGR) made outside the editor is only read, shown and
// deleted. The elements on subsoil are BoundaryState::SubsoilElements,
// loaded on demand and written back (and unloaded) by SaveSubsoilElements.

#include "vavez/properties/boundary_context.h"

namespace tarvo {

void BuildSubsoilMenu(BoundaryContext& c);
// .EGR into SubsoilElements (entries checked against the model, duplicates
// dropped; a file left without entries deleted), or the layered subsoil's
// springs of .WGR into NodeSpringStiffness.
void LoadSubsoilLists(BoundaryContext& c);
// "Winklera..": the dialog, the type stored, the pick of bars.
void DefineWinklerSubsoil(BoundaryContext& c);
// CurrentSubsoilType stored once in .TGR (with the header); its number
// becomes CurrentSubsoilTypeNumber. False, after telling the user, when a
// 256th type was refused or the write failed.
bool StoreSubsoilType(BoundaryContext& c);
void StartSubsoilPick(BoundaryContext& c);
// An entry "n.…" of "Zadaj", and the row of the in-place list.
void PickSubsoilTypeFromMenu(BoundaryContext& c, int number);
void SelectSubsoilTypeFromList(BoundaryContext& c);
void AssignSubsoilToPicked(BoundaryContext& c);
void SaveSubsoilElements(BoundaryContext& c);
// "Usuń wszędzie" (`all`) or the pick of "Usuń wybrane".
void DeleteSubsoil(BoundaryContext& c, bool all);
void DeleteSubsoilOfPicked(BoundaryContext& c);
void DeleteUnusedSubsoilTypes(BoundaryContext& c);
// "Odczyt param." or, with `list`, "Lista miejsca".
void StartSubsoilReadout(BoundaryContext& c, bool list);
// "Zakończ" of the assignment or the deletion: the entries written, the
// button coloured by whether subsoil is left.
void UpdateSubsoilButtonColour(BoundaryContext& c);

}  // namespace tarvo
