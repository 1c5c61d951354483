#pragma once
// The commands of the loads-panel buttons "Termika", "Skurcz" and
// "Montażowe": node temperatures and temperature increments of bars,
// shrinkage and tensioning, entered as a constant value or a field along a
// segment, an arc or from a reference plane or line, put on picked items,
// deleted, read out and listed. They run on the editor's state and reach
// the window through LoadWindow, ForceWindow and ThermalWindow.

#include <functional>

#include "vavez/loads/thermal_context.h"

namespace tarvo {

enum class DeleteWhich { Picked = 0, All = 1 };
enum class Reading { Readout = 0, List = 1 };

// "Termika": node temperatures (the node field) and increments.
void ShowThermalMenu(ThermalContext& c);
void StartNodeTemperatures(ThermalContext& c);
void StartTemperatureIncrements(ThermalContext& c);
void AssignTemperatureField(ThermalContext& c);
void DeleteTemperatures(ThermalContext& c, DeleteWhich which, bool nodeTemperatures);
void DeletePickedTemperatures(ThermalContext& c);
void StartReadTemperatures(ThermalContext& c, bool nodeTemperatures, Reading reading);

// "Skurcz".
void ShowShrinkageMenu(ThermalContext& c);
void StartShrinkage(ThermalContext& c);
void AssignShrinkage(ThermalContext& c);
void DeleteShrinkage(ThermalContext& c, DeleteWhich which);
void DeletePickedShrinkage(ThermalContext& c);
void StartReadShrinkage(ThermalContext& c, Reading reading);

// "Montażowe".
void ShowTensioningMenu(ThermalContext& c);
void StartTensioning(ThermalContext& c);
void AssignTensioning(ThermalContext& c);
void DeleteTensioning(ThermalContext& c, DeleteWhich which);
void DeletePickedTensioning(ThermalContext& c);
void StartReadTensioning(ThermalContext& c, Reading reading);

using ThermalRunner = std::function<void(const std::function<void(ThermalContext&)>&)>;
void registerThermalSlots(LoadServices& services, const ThermalRunner& run);

}  // namespace tarvo
