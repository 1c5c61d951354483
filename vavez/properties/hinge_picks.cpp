// The hinge pick: bars, then the nodes at whose ends the hinge or zone goes;
// the deletion of hinges or zones, all or picked; the read-out.

#include <algorithm>

#include "common/picture/view_state.h"
#include "jobfiles/bound_files.h"
#include "vavez/core/model_writers.h"
#include "vavez/properties/hinge_common.h"
#include "vavez/properties/hinge_tables.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

using namespace hinges;

namespace {

std::vector<std::uint8_t> zeros(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }

// The bars the node step hinges: those of the bar step, or in plane-element
// models, which have no bar step, the shown plain bars with a free end.
std::vector<std::int32_t> workingBars(const EditorState& s) {
  // Despite its name, WorkingNodes holds bar numbers here: PickHingeNodes fills it and
  // FinishHingePick reads it through this function.
  if (!hasSurfaceElements(s.store.header.kind())) return s.pick.WorkingNodes;
  // The list is worked out when the pick finishes, from the end codes of that moment, so a bar
  // whose ends are both taken gets no new code.
  const auto pickable = hingePickableBars(s.store.BarTable(), s.store.BarVisible());
  std::vector<std::int32_t> bars;
  for (std::size_t i = 0; i < pickable.size(); ++i)
    if (pickable[i]) bars.push_back(static_cast<std::int32_t>(i + 1));
  return bars;
}

// Opens a pick of bars for the edit, delete and read-out commands. The flag passed in tells which
// command the pick belongs to. The bars vector needs one entry per bar, 1 where the bar may be
// picked; nodes are all closed, so a node flag left from an earlier step cannot take part.
void startBarPick(HingeContext& c, bool* flag, PickPurpose purpose, const std::string& prompt,
                  std::vector<std::uint8_t> bars) {
  EditorState& s = c.state;
  setPickable(s.store, zeros(s.store.NodeTable().size()), std::move(bars));
  c.window.EnableMainButtons(false, purpose == PickPurpose::Readout);
  c.window.SetPickMenuItems(true);
  c.window.startPick({flag, PickTarget::Elements, purpose, SelectionTool::Window, prompt});
  drawMarksOrModel(c);
}

}  // namespace

void StartHingePick(HingeContext& c) {
  EditorState& s = c.state;
  // A node step left open by an earlier command is ended and its bars dropped before the new bar
  // step begins.
  s.pending.HingeNodesPending = false;
  s.pick.WorkingNodes.clear();
  startBarPick(c, &s.flags.HingeBarsPending, PickPurpose::Edit,
               s.data.BarEndMode ? "Końce belek - wybierz elementy" : "Przeguby - wybierz belki",
               hingePickableBars(s.store.BarTable(), s.store.BarVisible()));
  c.window.setHingePickItems(true, false);
}

// Second step of the hinge pick: the picked bars become the working bars, and their end nodes
// become the pickable nodes. An empty pick, or one without a valid bar, returns early and leaves
// the bar step waiting.
void PickHingeNodes(HingeContext& c) {
  EditorState& s = c.state;
  applySelectionTool(s);
  if (s.pick.PickedItems.empty()) return;
  // Only bars the step offered take part, whatever the tool handed over.
  const auto& pickable = s.store.BarPickable();
  std::vector<std::int32_t> bars;
  for (std::int32_t b : s.pick.PickedItems)
    if (b >= 1 && static_cast<std::size_t>(b) <= pickable.size() && pickable[static_cast<std::size_t>(b - 1)])
      bars.push_back(b);
  if (bars.empty()) return;
  s.pick.WorkingNodes = bars;
  std::vector<std::uint8_t> nodes = zeros(s.store.NodeTable().size());
  for (std::int32_t b : bars) {
    // For bar 3 with nodes 7 and 9, flags 6 and 8 are set. The first node can be negative, which
    // marks a hidden bar, so abs gives the node's real number.
    const TBarRec& bar = s.store.BarTable()[static_cast<std::size_t>(b - 1)];
    for (std::int32_t n : {std::abs(bar.firstNode), bar.secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= nodes.size()) nodes[static_cast<std::size_t>(n - 1)] = 1;
  }
  // The bar flags are passed back unchanged because setElementFlags takes the whole group at once.
  setPickable(s.store, std::move(nodes), s.store.BarPickable());
  s.pick.CurrentPrompt = s.data.BarEndMode ? "Końce belek - wybierz węzły" : "Przeguby - wybór węzłów";
  // The running pick is handed on without a new startPick: the pending flags swap and the pick
  // target turns from elements to nodes, so the next finish belongs to FinishHingePick.
  s.flags.HingeBarsPending = false;
  s.pending.HingeNodesPending = true;
  s.pick.PickElements = false;
  s.pick.PickNodes = true;
  c.window.setHingePickItems(true, true);
  c.window.redraw();
}

// Last step of both ways in, bars then nodes or nodes alone. It puts the current type's code at
// the ends of the working bars that meet a picked node, then shows the marks for that kind of
// code.
void FinishHingePick(HingeContext& c) {
  EditorState& s = c.state;
  applySelectionTool(s);
  if (s.pick.PickedItems.empty()) return;
  s.store.setModelChanged();
  const std::int32_t current = s.data.CurrentHingeType;
  (void)placeEndCode(s.store.editableBars(), workingBars(s), s.pick.PickedItems,
                     static_cast<std::uint8_t>(current & 0xFF));
  // The current type is already in end-byte form: 3 is hinge type 3, while 102 is zone record 2
  // and takes the other branch.
  if (current <= kZoneCodeBase) {
    s.display.PrzegubyPokaz = true;
    c.window.showHingeChecks();
    c.window.redraw();
    c.window.openPickPopup();
    // The button is coloured after looking at the table, since the picked nodes may have met no
    // working bar.
    if (anyShownBarCarries(s.store.BarTable(), EndCodes::Hinges)) c.window.setHingesButtonPurple(true);
  } else {
    s.display.PokazKonce = true;
    c.window.showEndZoneChecks();
    c.window.redraw();
    c.window.openPickPopup();
  }
}

void StartNodeHingePick(HingeContext& c) {
  EditorState& s = c.state;
  // No bar left in WorkingNodes by an earlier command takes part.
  s.pick.WorkingNodes.clear();
  // The shown nodes are offered directly; workingBars finds the bars itself for models with
  // surface elements.
  setPickable(s.store, s.store.NodeVisible(), zeros(s.store.BarTable().size()));
  c.window.EnableMainButtons(false, false);
  c.window.SetPickMenuItems(true);
  c.window.startPick({&s.pending.HingeNodesPending, PickTarget::Nodes, PickPurpose::Edit, SelectionTool::Segment,
                      s.data.BarEndMode ? "Końce belek - wybierz węzły" : "Przeguby - wybierz węzły"});
  c.window.drawNodePickMarks();
}

// This can only take the colour away. FinishHingePick and SetBarEndHinge are where it is switched
// on.
void UpdateHingesButtonColour(HingeContext& c) {
  if (!anyShownBarCarries(c.state.store.BarTable(), EndCodes::Hinges)) c.window.setHingesButtonPurple(false);
}

void DeleteHinges(HingeContext& c, bool all) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  // Either file keeps the button coloured at the end, even when no bar on the sketch carries a
  // hinge.
  const bool nodalHingeFiles = store.job.exists("PGP") || store.job.exists("PGO");
  if (all) {
    if (c.window.prompterShown()) c.window.showPrompterTopic("Przeguby/Usuń wszystkie");
    if (askQuestion(c.ui, "Usunąć wszystkie przeguby", "wraz z ich definicjami?")) {
      // Both copies come before the first change, as commitWithHeader puts them back if the files
      // cannot be written.
      const TJobHeaderRec header = store.header;
      const std::vector<TBarRec> bars(store.BarTable().begin(), store.BarTable().end());
      store.setModelChanged();
      (void)clearAllHinges(store.editableBars());
      // These counts are cleared before the commit, which writes the header from memory.
      store.header.auxNodeCount = 0;
      store.header.kigCount = 0;
      // The bars go with the deleted types, so none on disk names a type
      // that is gone.
      FileSetCommit set;
      for (const char* extension : {"KIG", "TYG"})
        if (store.job.exists(extension)) set.remove(store.job.path(extension));
      stageBars(store, set);
      if (commitWithHeader(c, set, header, bars)) {
        // The display setting is switched off after a successful write; on failure the hinges are
        // back in the bars and stay shown.
        s.display.PrzegubyPokaz = false;
        c.window.showHingeChecks();
      }
      c.window.redraw();
    }
  } else if (s.display.PokazKonce) {
    startBarPick(c, &s.flags.DeleteHingesPending, PickPurpose::Edit, "Usuwanie końców - wybierz belki",
                 barsCarrying(store.BarTable(), EndCodes::Zones));
  } else {
    if (c.window.prompterShown()) c.window.showPrompterTopic("Przeguby/Usuń");
    s.display.PrzegubyPokaz = true;
    c.window.showHingeChecks();
    // With no hinged bar in view the pick still starts, but its flags are all 0 and it offers no
    // bar.
    const bool shown = hingedBarOnScreen(s);
    startBarPick(c, &s.flags.DeleteHingesPending, PickPurpose::Edit,
                 shown ? "Usuwanie przegubów - wybierz belki" : "",
                 shown ? barsCarrying(store.BarTable(), EndCodes::Hinges) : zeros(store.BarTable().size()));
  }
  if (!hingedBarOnScreen(s) && !nodalHingeFiles) c.window.setHingesButtonPurple(false);
}

// Clears the zones or the hinges of the picked bars. PokazKonce chooses the kind, as it did in
// DeleteHinges when the pick began, so it must not change in between. The pick stays open for more
// bars until no shown bar carries that kind.
void FinishHingeDeletePick(HingeContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  applySelectionTool(s);
  if (s.pick.PickedItems.empty()) return;
  store.setModelChanged();
  if (s.display.PokazKonce) {
    (void)clearEndCodes(store.editableBars(), s.pick.PickedItems, EndCodes::Zones);
    if (anyShownBarCarries(store.BarTable(), EndCodes::Zones)) return c.window.redraw();
    // A hidden bar may still name a zone: its record stays.
    if (store.job.exists("KON") &&
        std::none_of(store.BarTable().begin(), store.BarTable().end(), carriesZone)) {
      // A failed removal is reported, but the codes stay cleared in memory and the command still
      // ends.
      FileSetCommit set;
      set.remove(store.job.path("KON"));
      if (Status st = set.commit(); !st) showError(c.ui, st.message());
    }
    s.display.PokazKonce = false;
    c.window.showEndZoneChecks();
    return c.window.finishCommand();
  }
  (void)clearEndCodes(store.editableBars(), s.pick.PickedItems, EndCodes::Hinges);
  // The bars just cleared leave the pick: after picking bar 5, flag 4 becomes 0 while the others
  // keep their values. The nodes' flags are passed back as they were.
  std::vector<std::uint8_t> pickable = store.BarPickable();
  for (std::int32_t b : s.pick.PickedItems)
    if (b >= 1 && static_cast<std::size_t>(b) <= pickable.size()) pickable[static_cast<std::size_t>(b - 1)] = 0;
  setPickable(store, store.NodePickable(), std::move(pickable));
  c.window.redraw();
  if (anyShownBarCarries(store.BarTable(), EndCodes::Hinges)) return;
  c.window.setHingesButtonPurple(false);
  c.window.finishCommand();
}

void StartHingeReadout(HingeContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  // Marks and step count of an earlier read-out are dropped before any branch starts a new one.
  s.pickData.ReadoutMarks.clear();
  s.pickData.ReadoutStepCount = 0;
  if (s.display.PokazKonce)
    return startBarPick(c, &s.flags.HingeReadoutPending, PickPurpose::Readout, "Odczyt końców - Wybierz elementy",
                        barsCarrying(store.BarTable(), EndCodes::Zones));
  if (c.window.prompterShown()) c.window.showPrompterTopic("Przeguby/Odczyt");
  s.display.PrzegubyPokaz = true;
  c.window.showHingeChecks();
  // This comparison relies on the order of ModelKind: kinds before Axisymmetric read hinges by
  // bar, the others by node.
  if (store.header.kind() < ModelKind::Axisymmetric)
    return startBarPick(c, &s.flags.HingeReadoutPending, PickPurpose::Readout,
                        "Odczyt przegubów - Wybierz elementy", barsCarrying(store.BarTable(), EndCodes::Hinges));
  setPickable(store, store.NodeVisible(), zeros(store.BarTable().size()));
  c.window.EnableMainButtons(false, true);
  c.window.SetPickMenuItems(true);
  c.window.startPick({&s.flags.HingeReadoutPending, PickTarget::Nodes, PickPurpose::Readout, SelectionTool::Window,
                      "Odczyt przegubów - Wybierz węzły"});
  c.window.redraw();
}

}  // namespace tarvo
