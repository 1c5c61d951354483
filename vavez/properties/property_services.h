#pragma once
// The service slots of the property and boundary-condition commands:
// materials, sections, supports, subsoil, hinges, bar end zones, removed
// components, dependent nodes and the variable structure of supports. The
// menus, buttons and pick steps of those commands call these; the program
// registers what exists at start, and an empty slot leaves its menu item
// disabled and its pick step inert.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/status.h"

namespace tarvo {

struct TSupportTypeRec;

struct PropertyServices {
  // Menu items, buttons and the routines they start.
  std::function<void()> ChooseSteelMaterial;
  std::function<void()> DefineOtherMaterial;
  std::function<void()> ReplaceMaterial;
  // "Cofnij" restarts the running command.
  std::function<void()> RestartSectionAxisCommand;  // "Ustaw przekrój.." again
  std::function<void()> RestartSupportDialog;  // the support dialog of the kind last used
  std::function<void()> StartHingePick;
  // "Obliczany": false when no section was made.
  std::function<bool(bool newSection)> RunSectionProgram;
  // The double-click in the in-place list, by its caption.
  std::function<void()> SelectMaterialFromList;
  std::function<void()> SelectSectionFromList;
  std::function<void()> SelectSupportTypeFromList;
  std::function<void()> SelectSubsoilTypeFromList;
  std::function<void()> DefineBarEnds;
  std::function<void()> DrawBarEnds;
  std::function<void()> ReplaceBeamHingesWithElastic;
  // Property and boundary-condition menus.
  std::function<void()> BuildMaterialsMenu;
  std::function<void()> ChooseConcreteMaterial;
  std::function<void()> ChooseTimberMaterial;
  std::function<void()> EditMaterialsDatabase;
  std::function<void(int mode)> DeleteAllMaterials;  // 0 all
  std::function<void()> DeleteUnusedMaterials;
  std::function<void()> ListMaterials;
  std::function<void()> BuildSectionsMenu;
  std::function<void(int mode)> ShowSections;
  std::function<void(const std::string& caption)> ComputeNumberedSection;  // the item's caption
  std::function<void()> ReadSectionFromProfileBase;
  std::function<void(int mode)> EditSectionParameters;
  std::function<void()> ReplaceSection;
  std::function<void(int mode)> DeleteSections;  // 0 all, 1 unused
  std::function<void()> StartSectionReadout;
  std::function<void()> StartSectionRotation;
  std::function<void()> SetSectionAxisDirection;
  std::function<void()> BuildHingesMenu;
  std::function<void()> DrawHinges;
  std::function<void(int kind)> DefineHingeType;
  std::function<void(int mode)> DeleteHinges;  // 1 all, 0 pick
  std::function<void()> DeleteUnusedHingeTypes;
  std::function<void()> StartHingeReadout;
  std::function<void()> SetHingeMinDistance;
  std::function<void()> SetHingeIconSize;
  std::function<void()> BuildSupportsMenu;
  std::function<void(int mode)> DefineRigidSupport;
  std::function<void(int mode)> DefineElasticSupport;
  std::function<void(int mode)> DefineFoundationSupport;
  std::function<void(int mode)> DeleteSupports;  // 1 all, 0 pick
  std::function<void()> ReplaceSupportType;
  std::function<void()> DeleteUnusedSupportTypes;
  std::function<void()> StartSupportReadout;
  std::function<void()> StartSupportListing;
  std::function<void()> StartNonlinearSupport;
  std::function<void(int mode)> StartNonlinearSupportReadout;  // 0 read-out, 1 delete
  std::function<void()> BuildSubsoilMenu;
  std::function<void()> DefineWinklerSubsoil;
  std::function<void(int mode)> DeleteSubsoil;  // 1 all, 0 pick
  std::function<void()> DeleteUnusedSubsoilTypes;
  std::function<void(int mode)> StartSubsoilReadout;  // 0 read-out, 1 list
  std::function<void()> BuildConstraintsMenu;
  std::function<void()> StartSymmetry;
  std::function<void()> DefineRemovedDofs;
  std::function<void(int mode)> DeleteRemovedDofs;  // 1 all, 0 pick
  std::function<void(int mode)> StartRemovedDofsReadout;  // 0 read-out, 1 list
  std::function<void()> DefineDependentNodes;
  std::function<void(int mode)> DeleteDependentNodes;  // 1 all, 0 pick
  std::function<void(int mode)> StartDependentNodesReadout;  // 0 read-out, 1 list
  std::function<void()> LoadRemovedDofs;
  std::function<void()> DrawSymmetryConstraints;
  std::function<void()> LoadDependentNodes;
  std::function<void()> DrawDependentNodes;
  // Variable structure ("Struktura").
  std::function<void()> BuildVariableStructureMenu;
  std::function<void()> StartSwitchOffSupports;
  std::function<void()> StartRestoreSupports;
  std::function<void()> RestoreSupportsInScheme;
  std::function<void()> ClearVariableSupports;
  std::function<void()> ClearVariableSubsoil;
  // Supports: the six spring stiffnesses of a foundation type (kN/mm, kNm
  // per degree).
  std::function<std::array<double, 6>(const TSupportTypeRec&)> ComputeFoundationStiffness;

  // Steps of a pick: the dispatcher's rows, the sketch's mouse and what
  // "Zakończ" completes.
  std::function<void()> DrawHingeReadout;
  std::function<void()> DrawSupportReadout;
  std::function<void()> DrawSupportKindReadout;
  std::function<void()> DrawNonlinearSupports;
  std::function<void()> DrawSubsoilReadout;
  std::function<void()> DrawRemovedDofReadout;
  std::function<void()> DrawDependentNodeReadout;
  std::function<void()> ApplyMaterialToPicked;
  std::function<void()> FinishSectionDirectionPick;
  std::function<void()> FinishSupportPick;
  std::function<void()> DeleteSupportsOfPicked;
  std::function<void()> EditSupportOfPickedNode;
  std::function<void()> EditNonlinearSupport;
  std::function<void()> FinishNonlinearSupportPick;
  std::function<void()> AssignSubsoilToPicked;
  std::function<void()> DeleteSubsoilOfPicked;
  std::function<void()> FinishConstraintsPick;
  std::function<void()> ApplySymmetryConstraints;
  std::function<void()> DeleteRemovedDofsOfPicked;
  std::function<void()> FinishDependentNodesPick;
  std::function<void()> DeleteDependentNodesOfPicked;
  std::function<void()> FinishSectionReadoutPick;
  std::function<void()> RotatePickedSections;
  std::function<void()> StartSectionAxisPick;
  std::function<void()> ApplySectionAxisToPicked;
  std::function<void()> PickHingeNodes;
  std::function<void()> FinishHingePick;
  std::function<void()> FinishHingeDeletePick;
  std::function<void()> RemoveSupportComponents;
  std::function<void()> RestorePickedSupports;
  std::function<void()> UpdateSubsoilButtonColour;
  std::function<void()> UpdateConstraintsButtonColour;
  std::function<void()> UpdateHingesButtonColour;
  std::function<void()> SaveSwitchedOffSupports;
  // Writes the boundary-condition lists held in memory back to their files
  // and releases them; the purge, the check before a calculation and the
  // close run it before they touch the job's files.
  std::function<Status()> FlushStructureLists;
};

// Each slot by name with whether it is registered, in declaration order.
std::vector<std::pair<const char*, bool>> slotTable(const PropertyServices& services);

}  // namespace tarvo
