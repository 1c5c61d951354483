/*
 * Carries the two moving-load commands from the window to the scheme generator and back.
 * Generation turns the picked points into a track, has it checked, asks consent to lose dependent
 * results, drops them and then builds the schemes; deletion asks first and removes everything in
 * one call. Both read the job header again afterwards, so the loads button follows the scheme
 * count the job ended with.
 */
#include "vavez/loads/moving_schemes.h"

#include <string>
#include <vector>

#include "vavez/loads/moving_generation.h"
#include "vavez/loads/scheme_files.h"

namespace tarvo {

namespace {

constexpr const char* kTracksItem = "PokazTory";

// The added variants and combination sets name schemes by number and by
// their place in <job>.WAR. Every question is asked before anything goes,
// so one "Nie" leaves both.
std::optional<DroppedResults> resultsDropAgreed(UserInterface& ui, const TJobHeaderRec& h) {
  // A header with 3 added variants and combination set 0 asks only the first question. With
  // neither present, both flags come back false without a question, which still counts as
  // agreement: only nullopt means refusal.
  DroppedResults drop{h.addedVariantCount > 0, h.highestCombinationSet != 0};
  if (drop.variants && !askQuestion(ui, "Dodatkowe warianty zostaną usunięte", "Kontynuować?")) return std::nullopt;
  if (drop.sets && !askQuestion(ui, "Zestawy atrybutów zostaną usunięte", "Kontynuować?")) return std::nullopt;
  return drop;
}

void showTracks(SchemeContext& c, bool shown) {
  c.state.display.PokazTory = shown;
  c.window.setMenuItemChecked(kTracksItem, shown);
  c.window.redraw();
}

}  // namespace

void GenerateMovingLoadSchemes(SchemeContext& c) {
  EditorState& s = c.state;
  const SelectionTool tool = s.display.tool;
  if (tool != SelectionTool::Segment && tool != SelectionTool::Arc) return;
  const bool straight = tool == SelectionTool::Segment;
  std::vector<Vec3> points;
  for (const PickPoint& p : s.view.PickPoints) points.push_back(p.model);
  switch (checkTrack(points, straight, s.store.header.kind())) {
    case TrackCheck::WrongPointCount: return;
    case TrackCheck::NotLevel: showWarning(c.ui, "Tor jazdy musi być poziomy"); return;
    case TrackCheck::Accepted: break;
  }
  const std::optional<DroppedResults> drop = resultsDropAgreed(c.ui, s.store.header);
  if (!drop) {
    c.window.finishPick();
    return;
  }
  // Consent is complete by now, so this is the first step that changes the job. A failure ends the
  // pick before any scheme is made.
  if (Status st = dropAddedResults(s.store.job, s.store.header, *drop); !st) {
    showError(c.ui, st.message());
    c.window.finishPick();
    return;
  }
  showTracks(c, true);
  const Result<TrackGeneration> added =
      generateMovingLoadSchemes(s.store, s.loads.CurrentMovingLoad, points, straight);
  if (!added) {
    showError(c.ui, added.message());
  } else if (added->added == 0) {
    showWarning(c.ui, "Wszystkie siły były poza modelem");
  } else {
    showInformation(c.ui, "Nowa liczba schematów: " + std::to_string(added->added));
    if (!added->offModel.empty())
      showWarning(c.ui, "Siły na torze poza modelem pominięto", schemeForceLossText(added->offModel));
  }
  // The set reached <job>.DRU: ending the pick keeps its state.
  if (added) s.loads.MovingLoadStateBeforePick = s.store.header.movingLoadKind;
  c.window.setLoadsButtonPurple(s.store.header.schemeCount > 0);
  c.window.finishPick();
  c.window.redraw();
}

void DeleteMovingLoads(SchemeContext& c) {
  EditorState& s = c.state;
  if (!askQuestion(c.ui, "Usunąć obciążenia ruchome?")) return;
  // The agreed flags are only tested here, not passed on, because deleteMovingLoads removes the
  // variants and sets itself.
  if (!resultsDropAgreed(c.ui, s.store.header)) return;
  if (Status st = deleteMovingLoads(s.store); !st) showError(c.ui, st.message());
  c.window.setLoadsButtonPurple(s.store.header.schemeCount > 0);
  if (s.display.PokazTory) showTracks(c, false);
}

void registerMovingSchemeSlots(LoadServices& l, const SchemeRunner& run) {
  // `run` is captured by value because the slots are called after this function has returned, when
  // the reference parameter may be gone.
  l.GenerateMovingLoadSchemes = [run] { run(GenerateMovingLoadSchemes); };
  l.DeleteMovingLoads = [run] { run(DeleteMovingLoads); };
}

}  // namespace tarvo
