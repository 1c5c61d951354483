#pragma once
// "Dodaj pręty..": bars drawn between picked nodes. The start routine sets
// the pick; each complete pick of two nodes makes a chain of bars through
// the nodes the segment passes and the division the settings ask for, every
// node through SplitBarAtNode and every bar through StoreBar; "Zakończ"
// writes the job and takes one undo step. Between the two, the run lives in
// the tables and in the run's journal (CommandData::barRun), from which "Usuń ostatni pręt"
// and "Usuń ost. odcinek" take back exactly the last bar or the last step.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// Where the intermediate nodes of one new bar of length L lie: their
// distances from the start node, ascending; empty for one undivided bar.
// `divideEqually` asks "Podzielić równo?" with the remaining length; its
// "Nie" gives nullopt (the pick stops).
std::optional<std::vector<double>> planBarParts(double length, const DivisionSettings& settings,
                                                std::int32_t partCount, double maxElementLength,
                                                double minBarLength,
                                                const std::function<bool(double remaining)>& divideEqually);

// The axis code of a new bar from a to b: kinds 4, 5, 6 and 10 try the
// global axes from `firstAxis` on (X, Y, Z, X, ...) until one is not along
// the bar; other kinds 0.
std::uint8_t newBarAxisCode(ModelKind kind, std::uint8_t firstAxis, const Vec3& a, const Vec3& b);

// The hinge type new bars get at their outer ends: a beam hinge releasing
// the rotations the model kind has.
// "Ustalenia" gives a 3D object the same releases as "Dodaj belki": a
// hinge releasing nothing would do nothing.
THingeTypeRec newBarHingeTemplate(ModelKind kind);
// The template stored in <job>.TYG (an equal type reused) as the type new
// bars take; the hinge display is switched on. A table already holding 99
// other types gives an invalid status with kHingeTypesFull, for a warning.
inline constexpr const char* kHingeTypesFull = "Najwyżej 99 typów przegubów";
Status requestHingesOnNewBars(EditorState& state);

// The node position dialogs a click on an empty place opens; each gives
// true on "OK" with NewNodePoint set. "M" in either closes it with
// FullNodeDialog switched.
struct NodeEntryDialogs {
  std::function<bool()> coordinates;  // "Współrzędne"
  std::function<bool()> newNode;      // "Nowy węzeł"
};

class NewBarsCommand {
 public:
  NewBarsCommand(EditorState& state, SelectionWindow& window, UserInterface& ui, NodeEntryDialogs dialogs = {})
      : s_(state), w_(window), ui_(ui), run_(state.data.barRun), dialogs_(std::move(dialogs)) {}

  // The menu command: "Dodaj belki", then the pick.
  void StartNewBars();
  // The pick without the dialog, as a new frame starts it.
  void startPick();
  // The apply routine of a complete pick.
  void AddBarsBetweenPickedNodes();
  // A click of the pick on no node: the node at the point the node dialogs
  // give, or, after "Nie pokazuj więcej" (or without dialogs), at the last
  // point moved by the increments kept; 0 when a dialog was cancelled.
  std::int32_t EditNodeOnMouseUp();
  // 1: the last bar made; 2: what the last pick made.
  void UndoLastBar(int mode);
  // "Dł.minimum".
  void SetMinimalBarLength();
  // The node at a point for the grid and the underlay during the run, kept
  // in the run's journal.
  std::int32_t nodeAt(Vec3& point);
  // Finds the picked bar on which the point at NodeDistance from the
  // segment's start node lies and divides it there (DivideBars).
  void SplitBarAtDistance();

 private:
  void storeChain(std::int32_t p, std::int32_t q, const std::vector<double>& offsets, std::uint8_t axis);
  BarFields newBarFields(std::uint8_t axis) const;

  EditorState& s_;
  SelectionWindow& w_;
  UserInterface& ui_;
  BarDrawingRun& run_;
  NodeEntryDialogs dialogs_;
};

}  // namespace tarvo
