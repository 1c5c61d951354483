#pragma once
// Two small bar commands: "Wsporniki" marks the bars in which shear
// deformation is taken into account ("Zadaj") or no longer ("Usuń"), and
// "Obróć układ wsp." turns the local systems of picked bars about their
// axes: in a space frame by a quarter turn per press of the dialog's
// "90 stopni", in the other kinds by reversing the bars. The marks and the
// turns change the tables; the bar file follows with the next write of it
// ("Zakończ" writes it after a turn). A reversal, which moves the bar's
// line loads with it, writes its bars and loads at once as one set.

#include <cstdint>
#include <functional>
#include <vector>

#include "common/core/user_interface.h"
#include "common/geometry/mat3.h"
#include "platform/core/file_set_commit.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// True when any of the nine elements differ by more than 1e-6.
bool AxesDiffer(const Mat3& a, const Mat3& b);
// True for the first picked bar (k = 0), else when the k-th and the
// previous picked bar have no end node in common.
bool BarsApart(const ModelStore& store, const std::vector<std::int32_t>& picked, std::size_t k);
// Turns the local systems of the listed bars by `turnAngle` (radians) about
// their axes: a bar with an axis code turned by +π/2 steps its code round the
// global axis it lies along; every other bar gets a direction point at its
// first node + cos·y′ + sin·z′, shared by the next picked bars while their
// axes stay the same and they touch. Each turned bar's section angle code
// becomes 0.
void RotateBarSystems(ModelStore& store, const std::vector<std::int32_t>& bars, double turnAngle);
// "90 stopni": a turn by −π/2; the section keeps its place (its quarter
// turns grow by one) unless it turns with the system.
void turnBarSystemsQuarter(ModelStore& store, const std::vector<std::int32_t>& bars, bool withSection);
// Bars reversed with what hangs on their ends: nodes, end codes, the two
// sections of a tapered bar, and the a/b of their line loads (staged).
Status reverseBars(ModelStore& store, EditJournal& journal, const std::vector<std::int32_t>& bars,
                   FileSetCommit& commit);
// reverseBars written at once: the bars, nodes, header and line loads as one
// set, then an undo step that keeps the loads as they were (when the editor
// takes steps). A step taken later could no longer tell the loads before.
// On a failed write the tables stay as they were.
Status reverseBarsWritten(EditorState& state, const UndoState& undo, const std::vector<std::int32_t>& bars);

// TFormObrocUkl on the picked bars, modal.
using SystemTurnDialog = std::function<void(const std::vector<std::int32_t>& bars)>;

class BarShearTurnCommands {
 public:
  BarShearTurnCommands(EditorState& state, SelectionWindow& window, UserInterface& ui, const UndoState& undo,
                       SystemTurnDialog dialog = {})
      : s_(state), w_(window), ui_(ui), undo_(undo), dialog_(std::move(dialog)) {}

  // set 1 "Zadaj", 0 "Usuń".
  void StartShearPick(int set);
  void SetBarShear(bool set);
  void StartBarSystemRotation();
  void RotateBarSystemsOfPicked();

 private:
  EditorState& s_;
  SelectionWindow& w_;
  UserInterface& ui_;
  const UndoState& undo_;
  SystemTurnDialog dialog_;
};

}  // namespace tarvo
