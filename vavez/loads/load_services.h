#pragma once
// The service slots of the load commands: schemes and every load kind,
// masses, moving loads, their read-outs and lists. The menus, buttons and
// pick steps of those commands call these; the program registers what
// exists at start, and an empty slot leaves its menu item disabled and its
// pick step inert.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarvo {

struct LoadServices {
  // Menu items, buttons and the routines they start.
  // Loads: the scheme up-down.
  std::function<void(std::int32_t scheme, bool isNew)> SelectScheme;
  std::function<std::array<double, 6>()> SumSchemeLoads;
  std::function<bool(const std::array<double, 6>&)> ShowSchemeLoadSums;  // false: no loads
  std::function<void()> RepeatConcentratedMasses;
  std::function<void()> StartNodalForces;
  std::function<void()> StartLineLoads;  // with the current line-load kind
  std::function<void()> StartNodeTemperatures;
  std::function<void()> StartTemperatureIncrements;
  std::function<void()> StartShrinkage;
  std::function<void()> StartTensioning;
  std::function<void()> JoinLastDistributionGroup;
  std::function<void()> PickNodalForceFromList;
  std::function<void()> PickLineLoadTypeFromList;
  // Loads panel and its menus ("Obciążenia"). A preparation routine sets
  // its menu's items; the window opens the menu afterwards.
  std::function<void()> BuildLoadsMenu;
  std::function<void()> NewScheme;
  std::function<void()> EditSchemeDescription;
  std::function<void()> EditSelfWeight;
  std::function<bool()> ShowNodalForcesMenu;  // false: it started entering forces, no menu
  std::function<void()> ShowLineLoadsMenu;
  std::function<void()> StartPressureLoad;
  std::function<void()> RefreshLoadKindButtons;
  std::function<void()> ShowThermalMenu;
  std::function<void()> ShowShrinkageMenu;
  std::function<void()> ShowTensioningMenu;
  std::function<void()> ShowDisplacementMenu;
  std::function<void()> ShowMovingForcesMenu;
  std::function<void()> EndLoadEditing;
  std::function<void(int on)> SetLoadsToolbarState;
  std::function<void(int scheme)> CopySchemeLoads;  // a scheme picked in "Takie samo"
  std::function<void()> DeleteSchemes;
  std::function<void()> StartRoadVehicleLoad;
  std::function<void()> StartRailVehicleLoad;
  std::function<void()> StartUserMovingLoad;
  std::function<void()> ShowMovingLoadDefinition;
  std::function<void()> StartVehicleTrack;
  // The numbered items of the user sets' submenus, by their caption "n.name".
  std::function<void(const std::string& caption)> ShowUserSetDefinition;
  std::function<void(const std::string& caption)> StartUserSetTrack;
  std::function<void()> DeleteMovingLoads;
  std::function<void(int mode)> DeleteNodalForces;  // 1 all, 0 pick
  std::function<void()> StartEditNodalForce;
  std::function<void()> ReplaceNodalForceComponent;
  std::function<void(int kind)> ScaleSchemeLoads;
  std::function<void()> StartReadNodalForces;
  std::function<void(int kind)> StartLineLoadsOfKind;  // 1 weight .. 5 a new linear load
  std::function<void(int mode)> DeleteLineLoads;       // 0 all, 1 pick, 2 unused types
  std::function<void()> ReplaceLineLoads;
  std::function<void(int mode)> StartReadLineLoads;  // 0 read-out, 1 list
  std::function<void(int mode)> EditRotationLoad;    // 1 new, 0 show
  std::function<void(int all, int nodeTemperatures)> DeleteTemperatures;
  std::function<void(int nodeTemperatures, int list)> StartReadTemperatures;
  std::function<void(int mode)> DeleteShrinkage;      // 1 all, 0 pick
  std::function<void(int mode)> StartReadShrinkage;   // 0 read-out, 1 list
  std::function<void(int mode)> DeleteTensioning;     // 1 all, 0 pick
  std::function<void(int mode)> StartReadTensioning;  // 0 read-out, 1 list
  std::function<void()> StartInitialDisplacements;
  std::function<void(int kind)> StartGroundDeformation;  // 1 creep, 2 bulge, 3 hollow
  std::function<void(int mode)> DeleteInitialDisplacements;  // 1 all, 0 pick
  std::function<void()> DeleteDisplacementTypes;
  std::function<void()> StartEditDisplacement;
  std::function<void()> ReplaceDisplacementComponent;
  std::function<void(int mode)> StartReadDisplacements;  // 0 read-out, 1 list
  std::function<void()> StartReadDisplacementType;
  std::function<void()> AddMovingForce;
  std::function<void(int mode)> StartDeleteMovingForces;  // 1 delete, 0 edit
  std::function<void(int mode)> StartDeleteFieldForces;   // 1 delete, 0 edit
  std::function<void()> StartReadMovingForces;
  std::function<void()> StartListMovingForces;
  // Masses ("Masy").
  std::function<void()> ShowMassesMenu;
  std::function<void()> StartConcentratedMasses;
  std::function<void(int mode)> DeleteMasses;  // 1 all, 0 pick
  std::function<void()> StartEditMass;
  std::function<void()> ReplaceMasses;
  std::function<void()> StartReadMasses;
  std::function<void()> EditSelfMassMultiplier;
  std::function<void()> ShowMassAndArea;
  std::function<void()> ShowSchemeCaption;
  std::function<bool()> TFormObcRazem;  // true on "OK"
  std::function<void()> TFormListaObc;

  // Steps of a pick: the dispatcher's rows, the sketch's mouse and what
  // "Zakończ" completes.
  std::function<void()> DrawMassReadout;
  std::function<void()> DrawNodalForceReadout;
  std::function<void()> DrawLineLoadReadout;
  std::function<void()> DrawTemperatureReadout;
  std::function<void()> DrawShrinkageReadout;
  std::function<void()> DrawTensioningReadout;
  std::function<void()> DrawDisplacementReadout;
  std::function<void()> DrawLoadTypeLegend;
  std::function<void()> DrawMovingForceReadout;
  std::function<void()> DrawFieldForceReadout;
  std::function<void()> ListPickedMovingForces;
  std::function<void()> ListPickedFieldForces;
  std::function<void()> AssignConcentratedMasses;
  std::function<void()> DeletePickedMasses;
  std::function<void()> EditPickedMass;
  std::function<void()> GenerateMovingLoadSchemes;
  std::function<void()> DeletePickedMovingForces;
  std::function<void()> DeletePickedFieldForces;
  std::function<void()> EditPickedMovingForce;
  std::function<void()> AssignNodalForces;
  std::function<void()> DeletePickedNodalForces;
  std::function<void()> AssignLineLoads;
  std::function<void()> DeletePickedLineLoads;
  std::function<void()> EditPickedNodalForce;
  std::function<void()> AssignPressureLoad;
  std::function<void()> AssignShrinkage;
  std::function<void()> DeletePickedShrinkage;
  std::function<void()> AssignTensioning;
  std::function<void()> DeletePickedTensioning;
  std::function<void()> AssignInitialDisplacements;
  std::function<void()> AssignGroundDeformation;
  std::function<void()> DeletePickedDisplacements;
  std::function<void()> ReopenGroundDeformation;
  std::function<void()> EditPickedDisplacement;
  std::function<void()> AssignRotationLoad;
  std::function<void()> AssignDistributionGroup;
  std::function<void()> AssignTemperatureField;
  std::function<void()> DeletePickedTemperatures;
  // What "Zakończ" completes.
  std::function<void()> FinishLoadDistribution;
  std::function<void()> SaveMasses;
  std::function<void()> FinishLineLoadStep;
};

// Each slot by name with whether it is registered, in declaration order.
std::vector<std::pair<const char*, bool>> slotTable(const LoadServices& services);

}  // namespace tarvo
