#pragma once
// The services of later subsystems that the main window calls, one named slot
// each. The program registers what exists at start; an empty slot leaves its
// menu item disabled and its caller inert, so the window names no routine of
// those subsystems and each menu can be built before its owner exists.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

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
  // Supports: the six spring stiffnesses of a foundation type (kN/mm, kNm
  // per degree).
  std::function<std::array<double, 6>(const TSupportTypeRec&)> ComputeFoundationStiffness;
};

}  // namespace tarvo
