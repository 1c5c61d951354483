#pragma once
// The model fragments of the results picture: which nodes and bars are
// drawn, picked and scaled. Each step keeps or removes a chosen part, and
// the window, box, plane, cylinder, cone, material, section, axes and group
// steps can be undone. The dialog steps take the choice their dialog gave
// (none when it was cancelled); the window opens the dialogs.

#include <optional>
#include <string>
#include <vector>

#include "common/core/fragment_choice.h"
#include "common/core/fragment_choices.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// Which items of PopupMenuFragment show, and the captions that change.
struct FragmentMenu {
  bool undo = false;          // "Cofnij"
  bool fragmentItems = false; // "Cały model", "Zarys modelu", "Pokaż usunięte", "Pokaż cały"
  bool current = false;       // "Aktualny"
  bool shapes = false;        // "Płaszczyzna", "Walec", "Stożek"
  bool axesLevels = false;    // "Osie i poziomy.."
  bool groups = false;        // "Grupy elementów"
  bool sections = false;      // "Przekroje.."
  bool materials = false;     // "Materiały.."
  bool supports = false;      // "tylko Podpory"
  std::string windowCaption;  // "Wybór obszaru" or "Okno/linia"
  std::string toggleCaption;  // "Pokaz cały" or "Pokaz fragment"; empty: as built
};
FragmentMenu PrepareFragmentMenu(const ResultsState& state);
// The button "Fragment": the composition panel hides and the prompter
// topic of the fragment shows; the window then pops up the menu.
void ShowFragmentMenu(ResultsState& state, ResultsContext& context);

// "Cały model": every bar and its end nodes shown again, the view refitted.
void ShowWholeModel(ResultsState& state, ResultsContext& context);

// The starts of the picked fragments and the apply steps the keep/remove
// choice of PopupMenuZosUs runs.
void StartFragmentByWindow(ResultsState& state, ResultsContext& context);
void StartFragmentByPlane(ResultsState& state, ResultsContext& context);
void StartFragmentByCylinder(ResultsState& state, ResultsContext& context);
void StartFragmentByCone(ResultsState& state, ResultsContext& context);
void ApplyFragmentPick(ResultsState& state, ResultsContext& context);
void ApplyFragmentPlane(ResultsState& state, ResultsContext& context);
void ApplyFragmentCylinder(ResultsState& state, ResultsContext& context);
void ApplyFragmentCone(ResultsState& state, ResultsContext& context);

// "Współrzędne": the request the dialog opens with; the box applied after
// "OK" (nullopt: cancelled).
CoordinateBoxChoice coordinateBoxRequest(const ResultsState& state);
void FragmentByCoordinates(ResultsState& state, ResultsContext& context, const std::optional<CoordinateBoxChoice>& box);

// "Materiały.." and "Przekroje..": the check list (from .MAT or .PRZ) and
// whether RadioGroupDrugi offers more than "Pierwszy".
FragmentListChoice materialListRequest(const ResultsState& state);
FragmentListChoice sectionListRequest(const ResultsState& state);
bool secondMaterialsUsed(const ResultsState& state);
bool secondSectionsUsed(const ResultsState& state);
// Which of a bar's materials or sections the choice looks at.
enum class SecondChoice { First = 0, Second = 1, Both = 2 };
void FragmentByMaterials(ResultsState& state, ResultsContext& context, const std::optional<FragmentListChoice>& choice,
                         SecondChoice which);
void FragmentBySections(ResultsState& state, ResultsContext& context, const std::optional<FragmentListChoice>& choice,
                        SecondChoice which);
// "n.name" of the section shown alone (CurrentFragmentSection), for LabelPrz.
std::string fragmentSectionLabel(const ResultsState& state);
// The up-down beside the picture: the section CurrentFragmentSection, moved
// by the window, shown alone.
void StepFragmentSection(ResultsState& state, ResultsContext& context);
void ShowSectionFragment(ResultsState& state, ResultsContext& context, SecondChoice which);

// "Osie i poziomy.." and "Grupy elementów": the check list of <job>.OSI or of
// the element groups; the snapshot taken before the dialog opens is pushed
// when the choice is applied (nullopt: cancelled).
FragmentChoice axesLevelsRequest(const ResultsState& state);
FragmentChoice groupsRequest(const ResultsState& state);
void FragmentByAxesLevels(ResultsState& state, ResultsContext& context, const std::optional<FragmentChoice>& choice,
                          const std::vector<std::uint8_t>& before);
void FragmentByGroups(ResultsState& state, ResultsContext& context, const std::optional<FragmentChoice>& choice,
                      const std::vector<std::uint8_t>& before);
// While the dialog is open, a click marks what the checks choose for the
// preview on the picture (the nodes of the axes and levels, or the groups);
// the end of the dialog takes the preview away.
void previewFragmentChoice(ResultsState& state, const FragmentChoice& choice);
void endFragmentPreview(ResultsState& state);
// The visibility of the calculation nodes, as a snapshot holds it.
std::vector<std::uint8_t> fragmentSnapshot(const ResultsState& state);

// "tylko Podpory": the supported nodes only, with their reactions.
void FragmentBySupports(ResultsState& state, ResultsContext& context);
// "Pokaż usunięte": the shown and hidden bars swap.
void ShowRemovedPart(ResultsState& state, ResultsContext& context);
// "Pokaż cały": the whole model over the fragment, or the fragment again;
// true when the fragment menu is to pop up again.
bool ToggleWholeFragment(ResultsState& state, ResultsContext& context);
// "Cofnij".
void UndoFragment(ResultsState& state, ResultsContext& context);

// mask: one byte per calculation node, 1 = remove.
void RemoveNodesFromFragment(ResultsState& state, const std::vector<std::uint8_t>& mask);
// The intermediate points of the shown bars visible.
void MarkShownBarPoints(ResultsState& state);

}  // namespace tarvo
