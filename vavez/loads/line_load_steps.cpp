/*
 * Keeps the editor's state and the window in step for the line-load and pressure commands. Some
 * helpers only forward to the general command functions; the others load the open scheme's lists,
 * change what can be picked or set menu items and buttons.
 */
#include "vavez/loads/line_load_steps.h"

#include "jobfiles/bound_files.h"
#include "vavez/loads/command_context.h"

namespace tarvo {

namespace line_load_steps {

NumberFormat formatOf(LineLoadContext& c) { return commandNumberFormat(c); }
void toolbar(LineLoadContext& c, bool on) { commandToolbar(c, on); }
ModelKind modelKind(const EditorState& s) { return s.store.header.kind(); }

// The open scheme's lists as its files hold them, unless they hold edits.
void loadLists(LineLoadContext& c) {
  EditorState& s = c.state;
  const TLoadSchemeRec& r = s.scheme.CurrentSchemeRecord;
  Status st = Status::ok();
  // The record's load flags decide which file is read. An error from .LIB leaves .LIP unread and
  // is the one shown.
  if (r.hasLoadKind(LoadKind::BarLineLoads))
    st = fillSchemeList(s.store.job, files::kLIB, s.data.CurrentScheme, s.scheme.SchemeBeamLineLoads);
  if (st && r.hasLoadKind(LoadKind::PlateLineLoads))
    st = fillSchemeList(s.store.job, files::kLIP, s.data.CurrentScheme, s.scheme.SchemePlateLineLoads);
  if (!st) showError(c.ui, st.message());
}

// setElementFlags takes all four lists at once, so the current visibility is handed back to change
// only the pickable items.
void setPickable(EditorState& s, std::vector<std::uint8_t> nodes, std::vector<std::uint8_t> bars) {
  ModelStore& store = s.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(nodes), std::move(bars)});
}

void hideTools(LineLoadContext& c, std::initializer_list<const char*> items) {
  for (const char* item : items) c.lines.setMenuItemVisible(item, false);
}

void tickBarAxes(LineLoadContext& c, bool on) {
  c.state.display.UkladyBelek = on;
  c.window.setMenuItemChecked("UkladyBelek", on);
}

void refuseType(LineLoadContext& c) {
  c.window.SetPickMenuItems(false);
  c.window.EnableMainButtons(true, true);
  toolbar(c, true);
  c.window.redraw();
}

}  // namespace line_load_steps

}  // namespace tarvo
