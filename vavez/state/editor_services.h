#pragma once
// The services of later subsystems that the main window calls, one named slot
// each. The program registers what exists at start; an empty slot leaves its
// menu item disabled and its caller inert, so the window names no routine of
// those subsystems and each menu can be built before its owner exists.

#include <array>
#include <cstdint>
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
  // Supports: the six spring stiffnesses of a foundation type (kN/mm, kNm
  // per degree).
  std::function<std::array<double, 6>(const TSupportTypeRec&)> ComputeFoundationStiffness;
};

}  // namespace tarvo
