/*
 * Begins and finishes a command that lays bars along a curve: startThreeNodePick sets up the node
 * pick, and commitChain writes the bars made in between. By then the edits are already in the
 * tables, so commitChain needs the journal that recorded them and the direction points copied
 * beforehand.
 */
#include "vavez/geometry/curve_chain.h"

#include <algorithm>

#include "vavez/core/model_writers.h"

namespace tarvo {

void startThreeNodePick(EditorState& s, SelectionWindow& w, PickWindow& pick, bool* flag, const char* prompt) {
  w.EnableMainButtons(false, false);
  w.SetPickMenuItems(false);
  w.setMenuItemVisible("ZakonczWybor", true);
  w.setFinishVisible(true);
  StartPick(s, pick, {flag, PickTarget::Nodes, PickPurpose::Edit, SelectionTool::Arc, prompt});
  w.checkSelectionTool(static_cast<int>(SelectionTool::Arc));
  s.windowPick.NodePointPick = true;
  ModelStore& store = s.store;
  // Only the nodes' pick flags change here, and hidden nodes become pickable too.
  store.setElementFlags({store.NodeVisible(), store.BarVisible(),
                         std::vector<std::uint8_t>(store.NodeTable().size(), 1), store.BarPickable()});
  w.drawNodePickMarks();
  w.redraw();
}

void commitChain(EditorState& s, UserInterface& ui, EditJournal& journal,
                 const std::vector<TDirectionPointRec>& directionsBefore) {
  ModelStore& store = s.store;
  store.setModelChanged();
  // The bar file's compaction of the points may renumber the bars'
  // references; a failed set puts the records back before the revert.
  const std::vector<TBarRec> barsMade = store.BarTable();
  FileSetCommit commit;
  stageBarFile(store, commit);
  stageNodeFiles(store, commit);
  stageJobHeader(store, commit);
  if (Status st = commit.commit(); !st) {
    std::copy(barsMade.begin(), barsMade.end(), store.editableBars().begin());
    (void)revertTo(store, journal, 0);
    store.setDirectionPoints(directionsBefore);
    showError(ui, st.message());
    // Leaving here keeps a failed write from getting an undo step; a failed undo step below, by
    // contrast, leaves the written files in place.
    return;
  }
  if (s.generalServices.SaveUndoStep)
    if (Status st = s.generalServices.SaveUndoStep(); !st) showError(ui, st.message());
}

}  // namespace tarvo
