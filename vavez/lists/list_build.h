#pragma once
// The lists of the list window, built without widgets: the kind chosen by
// the first list flag that is on, then the titles, widths, header sections
// and lines of that kind from the model store, the lists' tables, the
// picked items and the header's list format (+405 decimals, +410 own
// numbers).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "platform/core/status.h"
#include "vavez/lists/list_table.h"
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

struct ListInput {
  const ModelStore& store;
  const std::vector<std::int32_t>& picked;  // PickedItems
  // The editor's tables: the current scheme's (the scheme sums read every
  // scheme into them in turn), the masses and the moving-load set, and the
  // boundary conditions.
  SchemeState& scheme;
  const LoadsData& loads;
  const BoundaryState& boundary;
  const TextMeasurer& measurer;
  // Sums PX, PY, PZ, MX, MY, MZ of the scheme in scheme.CurrentSchemeRecord
  // and its tables; without it the sums list stays empty.
  std::function<std::array<double, 6>()> SumSchemeLoads;
  NumberFormat format;  // decimal sign and minimum number; decimals come from +405
};

// An empty list (title 0 "Nr" only) for ListKind::None; a file that cannot
// be read is an error naming it.
Result<BuiltList> BuildList(ListKind kind, ListInput& input);

}  // namespace tarvo
