#pragma once
// Single moving and field forces of the open scheme: the force the dialog
// "Siła ruchoma" shows and fills, placing it in the scheme's list (added, or
// in the place of the force already standing there), and the forces a
// picking window holds.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "jobfiles/load_records.h"

namespace tarvo {

struct EditorState;
class ModelStore;
class UserInterface;

// The dialog shows the vertical component positive downwards, the list and
// <job>.SRU keep global Z (a downward load negative): the one flip, both ways.
TMovingForceRec withVerticalFlipped(TMovingForceRec force);

// The first live entry (scheme number above 0) of `list` closer to `point`
// than `tolerance` in each of X, Y and Z.
std::optional<std::size_t> forceAt(const std::vector<TMovingForceRec>& list, const std::array<double, 3>& point,
                                   double tolerance);

enum class ForcePlacing { Appended, Replaced, Kept, OffModel };

// Places the force `shown` as the dialog left it (Fz downwards) in `list`
// when its point is on the model: in the place of the first force within
// the job's pick tolerance when the user answers "Tak" to the question,
// else appended. Off the model the user is told and nothing changes.
ForcePlacing addMovingForce(const ModelStore& store, std::vector<TMovingForceRec>& list,
                            const TMovingForceRec& shown, UserInterface& ui);
// Puts `shown` in the place of `entry` when its point is on the model, else
// tells the user and leaves the entry as it was.
ForcePlacing replaceMovingForce(const ModelStore& store, TMovingForceRec& entry, const TMovingForceRec& shown,
                                UserInterface& ui);

// Whether a point on the window's border counts as inside.
enum class WindowBorder { Outside, Inside };

// The 0-based places of the live entries of `list` whose points, projected
// to the screen, lie within the picking window just dragged (in any
// direction).
std::vector<std::size_t> forcesInWindow(const EditorState& s, const std::vector<TMovingForceRec>& list,
                                        WindowBorder border);

// Deletes (scheme number 0) every entry strictly inside the window; the
// scheme is marked changed when one was. The number deleted.
std::size_t deleteForcesInWindow(EditorState& s, std::vector<TMovingForceRec>& list);

}  // namespace tarvo
