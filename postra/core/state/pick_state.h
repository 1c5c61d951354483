#pragma once
// The state of a running pick of the results picture: the pending actions
// in the order the dispatcher tries them, the pick target and tools, the
// picked items and the pointer; the routines that run the picks are in
// pick_protocol.h. The picks themselves (points of the tools, the drag
// rectangle) sit in the shared view state (ResultsState::picture.view
// PickPoints and PickRect), where the zoom and the centring keep them in
// step with the picture.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/picture/view_state.h"

namespace tarvo {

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

}  // namespace tarvo
