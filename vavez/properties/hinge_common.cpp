/*
 * Holds the steps the hinge commands share around one model store. A command changes the header
 * and bars in memory, stages its files and then calls commitWithHeader. The copies handed to that
 * call must date from before the change, because memory goes back to them when the write fails.
 */
#include "vavez/properties/hinge_common.h"

#include <algorithm>

#include "common/picture/view_state.h"
#include "platform/core/settings_values.h"
#include "vavez/core/model_writers.h"
#include "vavez/properties/hinge_tables.h"

namespace tarvo::hinges {

NumberFormat formatOf(const HingeContext& c) {
  NumberFormat f;
  f.decimalPoint = readSettingBool(c.settings, setup_key::kClose, "Kropka", false);
  f.minimumNumber = c.state.store.header.minimumNumber;
  return f;
}

void putBars(ModelStore& store, const std::vector<TBarRec>& bars) {
  // The copy starts at the front of the table, so bars must not be longer than it; a copy taken
  // from the same table fits.
  auto table = store.editableBars();
  std::copy(bars.begin(), bars.end(), table.begin());
}

bool commitWithHeader(HingeContext& c, FileSetCommit& set, const TJobHeaderRec& header,
                      const std::vector<TBarRec>& bars) {
  ModelStore& store = c.state.store;
  // The header is staged as it stands in memory, so a caller sets its new header values before
  // this call.
  stageJobHeader(store, set);
  if (Status st = set.commit(); !st) {
    store.header = header;
    putBars(store, bars);
    showError(c.ui, st.message());
    return false;
  }
  return true;
}

void stageBars(const ModelStore& store, FileSetCommit& set) {
  set.replace(store.job.path("BEL"), encodeRecords(store.BarTable()));
}

void setPickable(ModelStore& store, std::vector<std::uint8_t> nodes, std::vector<std::uint8_t> bars) {
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(nodes), std::move(bars)});
}

void applySelectionTool(EditorState& s) {
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
}

bool hingedBarOnScreen(const EditorState& s) {
  const ModelStore& store = s.store;
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  const auto& bars = store.BarTable();
  // Table index i is bar number i + 1, the form IsBarOnScreen is given.
  for (std::size_t i = 0; i < bars.size(); ++i)
    if (carriesHinge(bars[i]) &&
        IsBarOnScreen(s.view, tables, s.view.area.width, s.view.area.height, static_cast<std::int32_t>(i + 1)))
      return true;
  return false;
}

void drawMarksOrModel(HingeContext& c) {
  if (c.state.store.header.kind() == ModelKind::StraightBeam)
    c.window.redraw();
  else
    c.window.drawElementPickMarks();
}

}  // namespace tarvo::hinges
