#pragma once
// The commands of the loads-panel buttons "Przemiesz." and "Obroty", of the
// data button "Masy" and of "Masa i pole": initial displacements typed in or
// made from ground-deformation types, concentrated masses with the model's
// mass and its multiplier, and the forces of rotational motion. They run on
// the editor's state and reach the window through LoadWindow, ForceWindow
// and DisplacementMassWindow.

#include <functional>

#include "vavez/loads/displacement_mass_window.h"
#include "vavez/loads/force_window.h"
#include "vavez/loads/schemes.h"

namespace tarvo {

struct DisplacementMassContext {
  EditorState& state;
  LoadWindow& window;
  ForceWindow& forces;
  DisplacementMassWindow& extra;
  UserInterface& ui;
  SchemeContext scheme() { return {state, window, ui}; }
};
using DMContext = DisplacementMassContext;

// "Przemiesz." and its menu.
void ShowDisplacementMenu(DMContext& c);
void StartInitialDisplacements(DMContext& c);
void AssignInitialDisplacements(DMContext& c);
enum class DeleteWhich { Picked = 0, All = 1 };
void DeleteInitialDisplacements(DMContext& c, DeleteWhich which);
void DeletePickedDisplacements(DMContext& c);
void StartEditDisplacement(DMContext& c);
void EditPickedDisplacement(DMContext& c);
void ReplaceDisplacementComponent(DMContext& c);
enum class ReadWhat { Readout = 0, List = 1 };
void StartReadDisplacements(DMContext& c, ReadWhat what);
// Ground deformation: shape 1 linear, 2 bulge, 3 hollow.
void StartGroundDeformation(DMContext& c, std::uint8_t shape);
void AssignGroundDeformation(DMContext& c);
void DeleteDisplacementTypes(DMContext& c);
void StartReadDisplacementType(DMContext& c);
void ReopenGroundDeformation(DMContext& c);

// "Masy" and "Masa i pole".
void ShowMassesMenu(DMContext& c);
void StartConcentratedMasses(DMContext& c);
void RepeatConcentratedMasses(DMContext& c);
void AssignConcentratedMasses(DMContext& c);
void DeleteMasses(DMContext& c, DeleteWhich which);
void DeletePickedMasses(DMContext& c);
void StartEditMass(DMContext& c);
void EditPickedMass(DMContext& c);
void ReplaceMasses(DMContext& c);
void StartReadMasses(DMContext& c);
void SaveMasses(DMContext& c);
void ShowMassAndArea(DMContext& c);
void EditSelfMassMultiplier(DMContext& c);

// "Obroty": `edit` false only shows the rotation.
void EditRotationLoad(DMContext& c, bool edit);
void AssignRotationLoad(DMContext& c);
inline constexpr const char* kRotationSchemeName = "Siły ruchu obrotowego";

using DMRunner = std::function<void(const std::function<void(DMContext&)>&)>;
void registerDisplacementMassSlots(LoadServices& services, const DMRunner& run);

}  // namespace tarvo
