#pragma once
// The lists of the list window, built without widgets: the kind chosen by
// the first list flag that is on, then the titles, widths, header sections
// and lines of that kind from the model store, the lists' tables, the
// picked items and the header's list format (+405 decimals, +410 own
// numbers).

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "platform/core/status.h"
#include "vavez/lists/list_input.h"
#include "common/core/list_table.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class ModelStore;
struct EditorState;

enum class ListKind {
  None,
  Report,
  Nodes,
  Bars,
  Sections,
  Supports,
  SupportTypes,
  Hinges,
  Masses,
  NodalForces,
  LineLoadTypes,
  LineLoads,
  Temperatures,
  Increments,
  Shrinkage,
  Tensioning,
  Displacements,
  SchemeSums,
  RemovedDofs,
  DependentNodes,
  SubsoilTypes,
  Subsoil,
  MovingForces,
  FieldForces,
  MovingLoadDefinition,
};

// The first list kind whose flag is on, in the window's order.
ListKind activeListKind(const EditorState& state);

// The caption a list kind is opened with (the moving-load set's report
// takes its command's own).
std::string listCaption(ListKind kind, const ModelStore& store);

// The prompter topic of a kind; `help` for the "?" button (the subsoil
// kinds differ there). Empty: no topic.
std::string listTopic(ListKind kind, const ModelStore& store, bool help);

// An empty list (title 0 "Nr" only) for ListKind::None; a file that cannot
// be read is an error naming it.
Result<BuiltList> BuildList(ListKind kind, ListInput& input);

}  // namespace tarvo
