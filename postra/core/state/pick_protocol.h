#pragma once
// The pick protocol of the results picture: the common start of every pick
// command, the dispatcher of the pending actions and the end of the pick
// mode, with the finish routines that need no window.

#include <optional>
#include <string_view>

#include "postra/core/state/pick_state.h"

namespace tarvo {

struct ResultsState;
struct ResultsContext;

// True when the action waits: its flag, or for the zoom window, the chart
// pick and the course pick the state their commands keep.
bool isPending(const ResultsState& state, PendingAction action);

// The common start of every pick command: the pick mode on for nodes or
// bars, the action's flag set, the main buttons off, the pick tools offered,
// "Zakończ" shown, the prompt shown; the picture is repainted.
void startPick(ResultsState& state, ResultsContext& context, PendingAction action, PickTarget target,
               std::string_view prompt);

struct DispatchOutcome {
  std::optional<PendingAction> ran;  // the finish routine that ran
  bool keepOrRemoveMenu = false;     // PopupMenuZosUs is to pop up at MenuPoint
  bool modeEnded = false;
};

// `TFormWyniki.ZakonczDzialania`: the finish routine of the first pending
// action runs (at most one); the fragment row asks "Zostaw"/"Usuń" instead
// and keeps the picks. The pick points are emptied afterwards, and the mode
// ends when FinishAfterDispatch is set.
DispatchOutcome ZakonczDzialania(ResultsState& state, ResultsContext& context);

// `TFormWyniki.ZakonczWyborClick`: ends the pick mode; writes <job>.SSC when
// wall nodes exist and <job>.ZKB after a diagram side change. A failed write
// is shown and the mode ends all the same. Safe outside a pick mode.
void ZakonczWyborClick(ResultsState& state, ResultsContext& context);

// Finish of "Zmiana strony": the picked bars' diagrams change side.
void FlipBarDiagrams(ResultsState& state, ResultsContext& context);

// "Usuń zmiany": <job>.ZKB deleted, every diagram back on its normal side.
void RemoveDiagramSideChanges(ResultsState& state, ResultsContext& context);

// "Zostaw" (keep) or "Usuń" of PopupMenuZosUs: the choice is kept and the
// fragment routine of the running fragment command applies it.
void applyFragmentChoice(ResultsState& state, ResultsContext& context, bool keep);

// "Dodaj do ostatniego" of PopupMenuSciany: the next wall segment starts at
// the last wall node.
void continueLastWall(ResultsState& state);

// <job>.SSC read into WallNodes, entries outside 1..calculation nodes
// skipped. False when the file is missing or damaged (nothing changes).
bool readWallNodes(ResultsState& state);

}  // namespace tarvo
