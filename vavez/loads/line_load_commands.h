#pragma once
// The commands of the loads-panel button "Siły liniowe" and of "Ciśnienia":
// the popup and its refresh, entering a type and placing it on picked bars,
// showing a type, the pressure on a plane of bars, deleting, removing unused
// types, replacing a type and starting the read-out and the list. They run
// on the editor's state and reach the window through LoadWindow,
// ForceWindow (the in-place list, the prompt, "Cofnij") and LineLoadWindow.

#include <functional>

#include "vavez/loads/line_load_context.h"
#include "vavez/loads/line_load_types.h"

namespace tarvo {

// RefreshLineLoadMenu: the popup's items, the two type submenus and the
// in-place list; the window pops the menu up afterwards.
void ShowLineLoadsMenu(LineLoadContext& c);
void StartLineLoads(LineLoadContext& c, LineLoadKind kind);
void StartLineLoadsOfType(LineLoadContext& c, std::int32_t type);
void PickLineLoadTypeFromList(LineLoadContext& c);
void AssignLineLoads(LineLoadContext& c);
void FinishLineLoadStep(LineLoadContext& c);
void ShowLineLoadTypeFromMenu(LineLoadContext& c, std::int32_t type);
void ShowLineLoadType(LineLoadContext& c);
enum class DeleteLineLoadsMode { All = 0, Picked = 1, UnusedTypes = 2 };
void DeleteLineLoads(LineLoadContext& c, DeleteLineLoadsMode mode);
void DeletePickedLineLoads(LineLoadContext& c);
void ReplaceLineLoads(LineLoadContext& c);
enum class LineLoadReading { Readout = 0, List = 1 };
void StartReadLineLoads(LineLoadContext& c, LineLoadReading reading);
void StartPressureLoad(LineLoadContext& c);
void AssignPressureLoad(LineLoadContext& c);

using LineLoadRunner = std::function<void(const std::function<void(LineLoadContext&)>&)>;
void registerLineLoadSlots(LoadServices& services, const LineLoadRunner& run);

}  // namespace tarvo
