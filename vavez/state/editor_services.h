#pragma once
// The services of later subsystems that the main window calls, one named slot
// each. The program registers what exists at start; an empty slot leaves its
// menu item disabled and its caller inert, so the window names no routine of
// those subsystems and each menu can be built before its owner exists.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/status.h"

namespace tarvo {

class ModelStore;
struct TSupportTypeRec;

// What the start dialog of a new frame gives; the defaults are those of its
// "OK" untouched.
struct StartFrameChoice {
  bool cancelled = false;
  bool readFromTextFiles = false;  // "Czytaj z plików"
  double width = 10, height = 10;  // working field, m
  double level = 0;                // working plane, m
  double gridStepX = 1, gridStepY = 1;
  bool grid = false;               // "Siatka punktów"
};

// A numbered item of "Pokaż obciążenia" or "Pokaż rozłożone": the scheme or
// group number its filler stored with it, and its caption ("12.Obciążenie").
struct SchemeMenuItem {
  std::optional<std::int32_t> number;
  std::string caption;
};

struct EditorServices {
  // Start routines of new models.
  std::function<StartFrameChoice()> TFormStartRamy;
  std::function<void()> ShowTextImportDialog;
  std::function<bool()> CreateStraightBeamModel;  // false: cancelled
  // Loads: the scheme up-down.
  std::function<void(std::int32_t scheme, bool isNew)> SelectScheme;
  std::function<std::array<double, 6>()> SumSchemeLoads;
  std::function<bool(const std::array<double, 6>&)> ShowSchemeLoadSums;  // false: no loads
  // Dialogs and reports.
  std::function<bool(std::string& title)> TFormOpis;  // true on "OK"
  std::function<Status(ModelStore&)> ZapiszJakoClick;
  std::function<void()> ShowReport;
  std::function<void()> PrepareShowMenu;
  std::function<void()> ChooseSteelMaterial;
  std::function<void()> DefineOtherMaterial;
  std::function<void()> ReplaceMaterial;
  std::function<void(int toolCode)> SetSelectionMode;
  // Fragments.
  std::function<void()> ShowWholeModel;
  std::function<void()> StartFragmentByWindow;
  std::function<void()> FragmentByCoordinates;
  std::function<void()> StartFragmentByPlane;
  std::function<void()> FragmentByAxesLevels;
  std::function<void()> ShowRemovedPart;
  // Close.
  std::function<Status(ModelStore&)> DeleteUndoFiles;
  // Text files of the model ("Zapisz do plików..").
  std::function<void()> ShowTextExportDialog;
  // "Cofnij" restarts the running command.
  std::function<void()> StartSectionAxisPick;
  std::function<void()> RestartSupportDialog;  // the support dialog of the kind last used
  std::function<void()> StartHingePick;
  std::function<void()> RepeatConcentratedMasses;
  std::function<void()> StartNodalForces;
  std::function<void()> StartLineLoads;  // with the current line-load kind
  std::function<void()> StartNodeTemperatures;
  std::function<void()> StartTemperatureIncrements;
  std::function<void()> StartShrinkage;
  std::function<void()> StartTensioning;
  std::function<void()> JoinLastDistributionGroup;
  // The underlay dialog "Podkład CAD" on the underlay file given (a staged
  // one while a new underlay waits for "OK"); true on "OK".
  std::function<bool(const std::filesystem::path& underlayFile)> TFormCAD;
  // The DXF file read into <job>.CAD and shown (the start dialog and the
  // underlay dialog call it too); false when nothing was read.
  std::function<bool(const std::filesystem::path& dxfFile)> ImportDxfUnderlay;
  // "Obliczany": false when no section was made.
  std::function<bool(bool newSection)> RunSectionProgram;
  // The double-click in the in-place list, by its caption.
  std::function<void()> SelectMaterialFromList;
  std::function<void()> SelectSectionFromList;
  std::function<void()> SelectSupportTypeFromList;
  std::function<void()> SelectSubsoilTypeFromList;
  std::function<void()> PickNodalForceFromList;
  std::function<void()> PickLineLoadTypeFromList;
  // Node and element menus ("Węzły", "Elementy", bar drawing of the sketch's menu).
  std::function<void()> BuildNodesMenu;
  std::function<void()> BuildElementsMenu;
  std::function<void(int command)> StartNodePick;
  std::function<void(int mode)> StartJoinNodes;
  std::function<void()> JoinNodesAutomatically;
  std::function<void()> DefineNodalSystems;
  std::function<void(int mode)> DeleteNodalSystems;  // 1 all, 0 pick
  std::function<void()> ShowNodalSystems;
  std::function<void()> StartNodalSystemReadout;
  std::function<void()> LoadImperfections;
  std::function<void()> DrawImperfectionMarks;
  std::function<void()> StartImperfections;
  std::function<void()> ShowImperfectionScale;
  std::function<void()> SaveImperfections;
  std::function<void(int mode)> StartImperfectionReadout;  // 1 values, 0 type
  std::function<void()> StartImperfectionDeletePick;
  std::function<void()> StartNewBars;
  std::function<void()> StartArcBars;
  std::function<void()> StartSpiral;
  std::function<void()> StartBarDivision;
  std::function<void()> StartBarExtension;
  std::function<void()> StartJoinCrossingBars;
  std::function<void()> StartBarSystemRotation;
  std::function<void()> StartDuplicateElements;
  std::function<void()> AssignCables;
  std::function<void()> DrawCableBars;
  std::function<void(int mode)> StartCableReadout;  // 0 read-out, 1 delete
  std::function<void(int mode)> StartShearPick;     // 1 set, 0 clear
  std::function<void()> DrawCantileverBars;
  std::function<void()> DefineBarEnds;
  std::function<void()> DrawBarEnds;
  std::function<void()> ReplaceBeamHingesWithElastic;
  std::function<void()> SetMinimalBarLength;
  std::function<void()> DivideNextBars;
  std::function<void()> ExtendNextBars;
  std::function<void()> EditBarDrawingSettings;
  std::function<void()> EditNewBarProperties;
  std::function<void(int mode)> UndoLastBar;  // 1 last bar, 2 last segment
  std::function<void()> UndoLineDefinition;
  // A step through the undo snapshots (-1 back, +1 forward); the program
  // keeps the counters.
  std::function<Status(int delta)> StepUndo;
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
  std::function<void()> ShowSectionList;
  std::function<void()> StartSectionRotation;
  std::function<void()> SetSectionAxisDirection;
  std::function<void()> BuildHingesMenu;
  std::function<void()> DrawHinges;
  std::function<void(int kind)> DefineHingeType;
  std::function<void(int mode)> DeleteHinges;  // 1 all, 0 pick
  std::function<void()> DeleteUnusedHingeTypes;
  std::function<void()> StartHingeReadout;
  std::function<void()> ListHinges;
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
  std::function<void()> ShowSupportTypeList;
  std::function<void()> StartSupportListing;
  std::function<void()> StartSupportList;
  std::function<void()> StartNonlinearSupport;
  std::function<void(int mode)> StartNonlinearSupportReadout;  // 0 read-out, 1 delete
  std::function<void()> BuildSubsoilMenu;
  std::function<void()> DefineWinklerSubsoil;
  std::function<void(int mode)> DeleteSubsoil;  // 1 all, 0 pick
  std::function<void()> DeleteUnusedSubsoilTypes;
  std::function<void(int mode)> StartSubsoilReadout;  // 0 read-out, 1 list
  std::function<void()> ShowSubsoilList;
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
  // Groups.
  std::function<void()> StartGroupPick;   // "Grupy.."
  std::function<void()> FragmentByGroups; // "Grupy elementow"
  std::function<void()> SavePicture;      // "Rysuj" of the group manager
  // Fragments: the "Fragment" button, the rest of its menu, the keep/remove
  // items of the popup after a fragment pick and the section browser's
  // up-down (+1 next, -1 previous).
  std::function<void()> ShowFragmentMenu;
  std::function<void()> StartFragmentByCylinder;
  std::function<void()> StartFragmentByCone;
  std::function<void()> FragmentBySupports;
  std::function<void()> ShowSchemeStructure;
  std::function<void()> ToggleWholeFragment;
  std::function<void()> UndoFragment;
  std::function<void()> FragmentByMaterials;
  std::function<void()> FragmentBySections;
  std::function<void()> ZostawFragClick;
  std::function<void()> UsunFragClick;
  std::function<void(int direction)> StepFragmentSection;
  // "Drukuj" of the list window: its caption, the column titles and widths
  // (characters of the list font) and the lines shown.
  std::function<void(const std::string& caption, const std::vector<std::string>& titles,
                     const std::vector<int>& widths, const std::vector<std::string>& lines)>
      LabelDrukujClick;
  // Loads panel and its menus ("Obciążenia"). A preparation routine sets
  // its menu's items; the window opens the menu afterwards.
  std::function<void()> BuildLoadsMenu;
  std::function<void()> ShowSchemeComposition;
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
  std::function<void()> DeleteMovingLoads;
  std::function<void()> ShowSchemeSumsList;
  std::function<void(int mode)> DeleteNodalForces;  // 1 all, 0 pick
  std::function<void()> StartEditNodalForce;
  std::function<void()> ReplaceNodalForceComponent;
  std::function<void(int kind)> ScaleSchemeLoads;
  std::function<void()> StartReadNodalForces;
  std::function<void()> StartNodalForceList;
  std::function<void(int kind)> StartLineLoadsOfKind;  // 1 weight .. 5 a new linear load
  std::function<void(int mode)> DeleteLineLoads;       // 0 all, 1 pick, 2 unused types
  std::function<void()> ReplaceLineLoads;
  std::function<void()> ShowLineLoadTypeList;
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
  std::function<void()> StartMassList;
  std::function<void()> EditSelfMassMultiplier;
  // Variable structure ("Struktura").
  std::function<void()> BuildVariableStructureMenu;
  std::function<void()> StartSwitchOffElements;
  std::function<void()> StartRestoreElements;
  std::function<void()> RestoreElementsInScheme;
  std::function<void()> ClearVariableStructure;
  std::function<void()> StartSwitchOffSupports;
  std::function<void()> StartRestoreSupports;
  std::function<void()> RestoreSupportsInScheme;
  std::function<void()> ClearVariableSupports;
  std::function<void()> ClearVariableSubsoil;
  // Show menu ("Pokaż").
  std::function<void()> AskPickTolerance;
  std::function<void()> ShowMassAndArea;
  std::function<void()> StartCoordinateReadout;
  std::function<void()> StartRemoveCoordinateReadouts;
  std::function<void()> StartArcCentre;
  std::function<void()> StartDistanceReadout;
  std::function<void()> StartDimension;
  std::function<void()> StartRemoveDimension;
  std::function<void()> FindNode;
  std::function<void()> StartNodeList;
  std::function<void()> FindBar;
  std::function<void()> StartBarDescription;
  std::function<void()> StartBarList;
  std::function<void()> ShowAxesAndLevels;
  // Printed figures: the page dialog (true on "OK", which prints the figure
  // itself through PrintPicture, filled by the window), and the page layout
  // dialog of printed text (true on "OK").
  std::function<bool()> TFormDrukuj;
  std::function<void()> PrintPicture;
  std::function<bool()> TFormStrona;
  // Supports: the six spring stiffnesses of a foundation type (kN/mm, kNm
  // per degree).
  std::function<std::array<double, 6>(const TSupportTypeRec&)> ComputeFoundationStiffness;
  // Scheme review from the show items of the loads menu, and the dialogs it
  // and "Osie i poziomy" open: each modal at the dialog position, which is
  // stored back when it closes.
  std::function<void(const SchemeMenuItem&)> ShowSchemeLoads;
  std::function<void(const SchemeMenuItem&)> StartSchemeNumberReadout;
  std::function<void()> ShowSchemeCaption;
  std::function<bool()> TFormObcRazem;  // true on "OK"
  std::function<void()> TFormOsiePoz;
  std::function<void()> TFormListaObc;
};

}  // namespace tarvo
