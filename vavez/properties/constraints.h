#pragma once
// The constraints of nodes behind the "Więzy" button: components removed
// at picked nodes (<job>.WIE), conditions of symmetry that remove them by the
// lie of a point, line or plane (writing nodal systems to <job>.KIW where the
// condition is skew, and the header's count of conditions), and pairs of
// dependent nodes (<job>.ZAL). Both tables are loaded on demand into
// BoundaryState, changed in memory and written back by the flush, which
// releases them and colours "Więzy"; the symmetry command writes its files
// at once, as one set.

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"
#include "vavez/properties/constraint_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

struct ConstraintContext {
  EditorState& state;
  ConstraintWindow& window;
  UserInterface& ui;
  Settings& settings;
};

void BuildConstraintsMenu(ConstraintContext& c);
// Each loads its table from its file when not loaded (loaded and empty
// without a file). False after telling the user of a damaged file.
bool LoadRemovedDofs(ConstraintContext& c);
bool LoadDependentNodes(ConstraintContext& c);

// Removed components.
void DefineRemovedDofs(ConstraintContext& c);
void FinishConstraintsPick(ConstraintContext& c);
void DeleteRemovedDofs(ConstraintContext& c, bool all);
void DeleteRemovedDofsOfPicked(ConstraintContext& c);
void StartRemovedDofsReadout(ConstraintContext& c, bool list);

// Symmetry.
void StartSymmetry(ConstraintContext& c);
void ApplySymmetryConstraints(ConstraintContext& c);

// Dependent nodes.
void DefineDependentNodes(ConstraintContext& c);
void FinishDependentNodesPick(ConstraintContext& c);
void DeleteDependentNodes(ConstraintContext& c, bool all);
void DeleteDependentNodesOfPicked(ConstraintContext& c);
void StartDependentNodesReadout(ConstraintContext& c, bool list);

// Writes both loaded tables to their files (a file left without records is
// deleted), releases them and colours "Więzy" by the records the job keeps
// on disk. On an error the tables stay loaded and nothing is coloured. The
// purge and the check before a calculation run it before they renumber the
// job's files, so nothing is read back here.
Status FlushStructureLists(ConstraintContext& c);
// The same, telling the user of an error; a table whose display is on is
// read again so its picture stays.
void UpdateConstraintsButtonColour(ConstraintContext& c);

}  // namespace tarvo
