#pragma once
// The result modes of the picture (deflections, forces, stresses,
// reactions, subgrade): what a mode button, an item of a mode menu or of
// "Różne" and a composition button do. The window hands the row id of a
// clicked item; the rows and ticks of the menus are in result_menus.h.

#include "platform/core/status.h"
#include "postra/core/state/result_menus.h"

namespace tarvo {

struct ResultsState;
struct ResultsContext;

// What the window does after an item or a mode button.
struct ModeOutcome {
  bool openMenu = false;  // the menu opens (again) at MenuPoint
  bool showMessage = false;
  bool openIterationList = false;  // "Dane o iteracjach" / "Lista częstości"
  bool openScaleDialog = false;    // SetDiagramScale
  bool openRangeDialog = false;    // SetValueRange and the range dialogs
  bool openVectorDialog = false;   // AddDisplacementVector
  bool openDeflectionScaleDialog = false;
};

// Every result button back to blue (no result shown), the value marks gone.
void ResetPanelButtonColours(ResultsState& state);
void ClearResultModes(ResultsState& state, ResultsContext& context, bool clearReadouts);
void ResetReadoutModes(ResultsState& state, ResultsContext& context);
// "Ugięcia": the deflection mode on and its menu's items prepared; a job
// without stiffness says so and its menu does not open.
void ShowDeflectionsMenu(ResultsState& state, ResultsContext& context);
bool deflectionMenuOpens(const ResultsState& state);
// The visibility, checks and captions of the deflection menu's items.
void prepareDeflectionItems(ResultsState& state);
// "Bez opisu", "Rzadko", "Normalnie", "Gęsto": the isoline label spacing
// of the item (0, 50, 20, 5), -1 for any other item; and the item of a
// spacing, "Normalnie" for one no item has.
int isolineLabelSpacingOf(ModeItem item);
ModeItem isolineLabelItem(int spacing);
void ShowForcesMenu(ResultsState& state, ResultsContext& context);
void ShowStressesMenu(ResultsState& state, ResultsContext& context);
void ShowReactionsMenu(ResultsState& state, ResultsContext& context);
void ShowSubgradeMenu(ResultsState& state, ResultsContext& context);
// "Różne": the misc menu, or the messages when it cannot open.
ModeOutcome SpeedButtonRozneClick(ResultsState& state, ResultsContext& context);
void ShowMiscMenu(ResultsState& state);
void SetupComponentButtons(ResultsState& state);
// The reaction components drawn: those of the checked component items.
void SetReactionComponentMask(ResultsState& state);

// An item of a mode menu, by its row id. An id that is no row of the menu
// changes nothing and is reported as invalid.
Result<ModeOutcome> resultItemClick(ResultsState& state, ResultsContext& context, ResultMenu menu, ModeItem id);
// Composition button 1..10: the item it stands for in the active mode.
Result<ModeOutcome> compositionButtonClick(ResultsState& state, ResultsContext& context, int button);

}  // namespace tarvo
