#pragma once
// The pick protocol of the results picture: the pending actions in the
// order the dispatcher tries them, the state of a running pick, the common
// start of every pick command, the dispatcher and the end of the pick mode.
// The picks themselves (points of the tools, the drag rectangle) sit in the
// shared view state (ResultsState::picture.view.PickPoints and PickRect),
// where the zoom and the centring keep them in step with the picture.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/picture/view_state.h"

namespace tarvo {

struct ResultsState;
struct ResultsContext;

// One command waiting for picks. The values are the dispatch order: the
// lowest set value wins.
enum class PendingAction {
  Fragment = 1,              // fragment by window, plane, cylinder or cone
  ZoomWindow,                // "Oknem"
  CoordinateReadout,         // "Czytaj wsp."
  RemoveCoordinateReadouts,  // "Usuń wybrane" of "Współrzędne"
  DistanceReadout,           // "Odległości"
  NewDimension,              // "Nowy wymiar"
  RemoveDimension,           // "Usuń wybrane" of "Wymiary"
  DeflectionReadout,         // "Odczyt ugięć" or its "Stare odczyty"
  DeflectionList,            // "Lista ugięć", "Stara lista"
  DeflectionArrow,           // "Strzałka ugięć"
  ChartPick,                 // chart picks and influence lines
  ForceReadout,
  ForceList,
  BarInfluenceLines,         // "Linie wpływu" of forces
  Courses,                   // "Przebieg" of forces or stresses
  DiagramFlip,               // "Zmiana strony"
  StressReadout,
  StressList,
  ReactionReadout,
  ReactionList,
  SubgradeReadout,
  SubgradeList,
  CriticalForces,            // "Wyboczenie"
  CoursePick,                // "Przebieg" of deflections, "Przebiegi" of reactions
};
inline constexpr int kPendingActionCount = 24;

// The tools of PopupMenuWybor, numbered as SetSelectionMode takes them.
enum class SelectionTool { None = 0, Window, Segment, Polyline, Arc, Polygon, Plane };

enum class PickTarget { Nodes, Bars };

// The fragment command whose pick runs ("Wybór obszaru", "Płaszczyzna",
// "Walec", "Stożek").
enum class FragmentKind { Window, Plane, Cylinder, Cone };

struct PickState {
  std::array<bool, kPendingActionCount> pending{};
  bool PickNodes = false;
  bool PickElements = false;
  bool FinishAfterDispatch = false;
  std::vector<std::int32_t> PickedItems;  // 1-based calculation nodes or bars
  std::string CurrentPrompt;
  ScreenPoint cursor;  // where the cross-hair stands; (0, 0) none
  bool windowDrag = false;
  bool panning = false;
  ScreenPoint PanStart;
  bool dimensionPlacing = false;
  ScreenPoint MenuPoint;
  bool wallAverages = false;  // "Średnie ze ścian" of the reaction read-out
  bool keepFragment = true;   // "Zostaw" checked, else "Usuń"
  FragmentKind fragmentKind = FragmentKind::Window;

  bool& flag(PendingAction a) { return pending[static_cast<std::size_t>(a) - 1]; }
  bool flag(PendingAction a) const { return pending[static_cast<std::size_t>(a) - 1]; }
};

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
void applyFragmentChoice(ResultsState& state, bool keep);

// "Dodaj do ostatniego" of PopupMenuSciany: the next wall segment starts at
// the last wall node.
void continueLastWall(ResultsState& state);

// <job>.SSC read into WallNodes, entries outside 1..calculation nodes
// skipped. False when the file is missing or damaged (nothing changes).
bool readWallNodes(ResultsState& state);

}  // namespace tarvo
