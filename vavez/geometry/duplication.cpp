/*
 * Copies a picked set of bars through a plan of transforms and takes the command from the pick
 * over the dialog to the copies. StartDuplicateElements opens the pick, DuplicateElements turns it
 * into a motif and a chosen way, and CreateMotifCopies builds the plan and hands it to copyMotif.
 * The motif (pick.WorkingNodes) and the way (pickData.DuplicationStep) wait in the editor state
 * between these calls, so the order matters. copyMotif edits the tables in memory first and then
 * stages the files as one set; if staging or writing fails, it puts the tables back.
 */
#include "vavez/geometry/duplication.h"

#include <algorithm>
#include <utility>

#include "platform/core/file_system.h"
#include "vavez/core/model_writers.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/geometry/node_moves.h"

namespace tarvo {

namespace {

// Turns a number counted from 1 into an index. The number must be at least 1: 0 would wrap round
// to the largest size_t.
std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number) - 1; }

bool scalesIn(ModelKind kind) { return kind == ModelKind::SpaceTruss || kind == ModelKind::SpaceFrame; }

bool spatial(ModelKind kind) {
  return kind == ModelKind::SpaceTruss || kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
}

// Some bar, hidden ones included, already joins the two nodes.
bool joined(const ModelStore& store, std::int32_t a, std::int32_t b) {
  // The direction does not count: a bar from 7 to 3 also joins 3 and 7.
  return std::any_of(store.BarTable().begin(), store.BarTable().end(), [a, b](const TBarRec& bar) {
    const std::int32_t n1 = bar.firstNodeNumber(), n2 = bar.secondNode;
    return (n1 == a && n2 == b) || (n1 == b && n2 == a);
  });
}

Vec3 pointOf(const TDirectionPointRec& p) { return {p.x, p.y, p.z}; }
TDirectionPointRec recordOf(const Vec3& p) { return TDirectionPointRec{p.x, p.y, p.z}; }

// The record files a run may change, with their content (empty: no file).
Result<std::vector<KeptJobFile>> recordFiles(const JobFiles& job) {
  // copyMotif compares the lists read before and after a run index by index, so both must come
  // from this one fixed order.
  return readKeptFiles(job, {"POD", "SKU", "LIB", "LIP", "TEW", "TEO", "TEB", "TEP", "SKB", "SKP", "MON", "PRW", "EGR"});
}

}  // namespace

// Makes up to copies × motif bars, so 3 bars copied 4 times give at most 12. New direction and
// taper points gather in local lists and reach the store only after the loops. A failed read of
// the record files at the start returns before any table is touched.
Result<MotifCopies> copyMotif(ModelStore& store, UserInterface& ui, const MotifPlan& plan,
                              const MotifCopyRequest& request) {
  auto filesBefore = recordFiles(store.job);
  if (!filesBefore) return filesBefore.status();
  const TJobHeaderRec headerBefore = store.header;
  const std::vector<TDirectionPointRec> directionsBefore = store.DirectionPoints();
  const std::vector<TDirectionPointRec> tapersBefore = store.TaperPoints();
  // Only bars that were there when the run began are copied, as they were
  // then: a copy's node may split a motif bar on the way.
  std::vector<std::pair<std::int32_t, TBarRec>> motif;
  // Numbers outside 1..barCount and inactive bars are passed over without an error.
  for (std::int32_t b : request.motif)
    if (b >= 1 && b <= headerBefore.barCount && store.BarTable()[at(b)].isActive())
      motif.emplace_back(b, store.BarTable()[at(b)]);

  EditJournal journal;
  MotifMaps maps;
  maps.reversed = plan.mirrored;
  std::vector<TDirectionPointRec> directions = directionsBefore, tapers = tapersBefore;
  for (std::int32_t k = 1; k <= plan.copies; ++k) {
    for (const auto& [number, bar] : motif) {
      Vec3 p1 = plan.transform(k, positionOf(store.node(bar.firstNode)));
      const std::int32_t a = SplitBarAtNode(store, journal, ui, p1);
      // The nodes are mapped before it is known whether a bar will be made, so a copied node can
      // still take over supports and nodal loads when the bar itself is skipped.
      maps.mapNode(a, bar.firstNode, k);
      Vec3 p2 = plan.transform(k, positionOf(store.node(bar.secondNode)));
      const std::int32_t b = SplitBarAtNode(store, journal, ui, p2);
      maps.mapNode(b, bar.secondNode, k);
      // A bar lying in the mirror plane is its own image, and joined() keeps a second bar from
      // being laid over it. Equal ends mean that both images fell on one node.
      if (a == b || joined(store, a, b)) continue;
      BarFields f{0, bar.material, bar.secondMaterial, bar.section, bar.secondSection,
                  bar.firstEndCode, bar.secondEndCode, 0, bar.axisCode, bar.quarterTurns};
      // Each copy gets a point of its own, numbered by the list's size after the append: with 5
      // points before the run, the first copied one is number 6. A reference past the end of the
      // list is not followed.
      if (bar.directionPoint > 0 && static_cast<std::size_t>(bar.directionPoint) <= directionsBefore.size()) {
        directions.push_back(recordOf(plan.transform(k, pointOf(directionsBefore[at(bar.directionPoint)]))));
        f.directionPoint = static_cast<std::int32_t>(directions.size());
      }
      // The transform starts from the motif's point as it was before the run, not from the
      // previous copy's, because k alone tells how far the copy goes.
      if (bar.taperPoint > 0 && static_cast<std::size_t>(bar.taperPoint) <= tapersBefore.size()) {
        tapers.push_back(recordOf(plan.transform(k, pointOf(tapersBefore[at(bar.taperPoint)]))));
        f.taperPoint = static_cast<std::int32_t>(tapers.size());
      }
      std::int32_t from = a, to = b;
      if (plan.mirrored) {
        // The copy runs from the image of the second node: what belongs to
        // an end goes with it, the taper's sections too.
        std::swap(from, to);
        std::swap(f.firstEndCode, f.secondEndCode);
        // A second section of 0 means there is none, and swapping would move that 0 into the first
        // section. Sections 2 and 5 become 5 and 2, while 2 and 0 stay as they are.
        if (f.secondSection != 0) std::swap(f.section, f.secondSection);
      }
      // The count is read here rather than before the loops, since each stored bar, and each bar
      // split by a node of the copy, can raise it.
      const std::int32_t made = StoreBar(store, journal, store.header.barCount + 1, from, to, f);
      maps.mapBar(made, number);
    }
  }
  // The lists have to be in the store before stageBarFile, whose compaction of the points may
  // renumber the bars' references to them.
  store.setDirectionPoints(std::move(directions));
  store.setTaperPoints(std::move(tapers));

  FileSetCommit commit;
  Status st = Status::ok();
  // This also updates header.supportCount in memory, so it has to come before stageJobHeader.
  if (request.copySupports) st = stageSupportCopies(store.job, store.header, maps, commit);
  if (st && request.copyLoads) st = stageLoadCopies(store.job, store.header, maps, commit);
  // Taken before staging, while the bars still hold the references they were made with; the
  // failure path copies it back before the journal is reverted.
  const std::vector<TBarRec> barsMade = store.BarTable();
  if (st) {
    store.setModelChanged();
    if (store.header.barCount > 0) stageBarFile(store, commit);
    stageNodeFiles(store, commit);
    stageJobHeader(store, commit);
    st = commit.commit();
  }
  if (st) {
    MotifCopies out{std::move(maps), {}, {}};
    auto filesAfter = recordFiles(store.job);
    if (!filesAfter) return filesAfter.status();
    // Only files whose content differs are handed on, and before[i] and after[i] always belong to
    // the same file.
    for (std::size_t i = 0; i < filesAfter->size(); ++i)
      if ((*filesAfter)[i].content != (*filesBefore)[i].content) {
        out.before.push_back(std::move((*filesBefore)[i]));
        out.after.push_back(std::move((*filesAfter)[i]));
      }
    return out;
  }
  // Nothing of the set was written: the tables go back to what the files
  // hold (the bar file's compaction of the points undone first).
  std::copy(barsMade.begin(), barsMade.end(), store.editableBars().begin());
  (void)revertTo(store, journal, 0);
  store.setDirectionPoints(directionsBefore);
  store.setTaperPoints(tapersBefore);
  // These two header fields were changed outside the journalled edits, by stageSupportCopies and
  // setModelChanged, so they are restored from the copy of the header.
  store.header.supportCount = headerBefore.supportCount;
  store.header.modelChanged = headerBefore.modelChanged;
  return st;
}

// Only bars that are both visible and on screen can be picked. A model without bars starts a pick
// of forces instead and leaves the element flags alone.
void DuplicationCommand::StartDuplicateElements() {
  if (w_.prompterShown()) w_.showPrompterTopic("Elementy/Powiel");
  ModelStore& store = s_.store;
  const bool bars = store.header.barCount > 0;
  if (bars) {
    const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
    std::vector<std::uint8_t> pickable(store.BarTable().size(), 0);
    for (std::size_t b = 0; b < pickable.size(); ++b)
      pickable[b] = store.BarVisible()[b] &&
                    IsBarOnScreen(s_.view, tables, s_.view.area.width, s_.view.area.height, static_cast<std::int32_t>(b + 1));
    store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), std::move(pickable)});
  }
  StartPick(s_, pick_, {&s_.flags.DuplicatePending, bars ? PickTarget::Elements : PickTarget::Forces,
                        PickPurpose::Edit, SelectionTool::Window, "Wybierz elementy do powtórzenia"});
  // Clears the way, the repeat flag and the highlighted bars of an earlier run, so that none of
  // them carries over into this one.
  s_.pickData.DuplicationStep = static_cast<std::int32_t>(DuplicationMode::None);
  s_.pickData.DuplicateByTool = false;
  s_.pickData.DuplicationHighlight.clear();
  w_.EnableMainButtons(false, false);
  w_.SetPickMenuItems(true);
  w_.setFinishVisible(true);
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  if (bars) w_.drawElementPickMarks();
  w_.redraw();
}

// An empty pick returns before anything is changed here, so the pick stays open. Closing the
// dialog without a choice, or having no dialog set, ends the command.
void DuplicationCommand::DuplicateElements() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  if (s_.pick.PickedItems.empty()) return;
  w_.SetPickMenuItems(false);
  s_.pick.CurrentPrompt = "Elementy motywu";
  s_.pending.PromptShown = false;  // the prompt line names no tool
  // Despite its name, WorkingNodes holds the numbers of the motif's bars here; plan and
  // CreateMotifCopies read them from it.
  s_.pick.WorkingNodes = s_.pick.PickedItems;
  w_.redraw();
  DuplicationSettings& kept = s_.data.duplication;
  const std::optional<MotifChoice> choice = dialog_ ? dialog_(kept) : std::nullopt;
  if (!choice) {
    endCommand();
    return;
  }
  // Repeating is kept for the linear way only; for the others the stored setting is switched off,
  // whatever the dialog returned.
  const bool repeat = choice->values.RepeatPick && choice->mode == DuplicationMode::Linear;
  kept = choice->values;
  kept.RepeatPick = repeat;
  // A typed count of 0 or −3 becomes 1, so a confirmed dialog asks for at least one copy.
  kept.CopyCount = std::max(kept.CopyCount, 1);
  const ModelKind kind = s_.store.modelKind();
  if (!spatial(kind)) kept.CopyScale.y = 1;
  s_.pickData.DuplicationStep = static_cast<std::int32_t>(choice->mode);
  s_.pickData.DuplicateByTool = repeat;
  s_.flags.SpiralTemplatePending = choice->mode == DuplicationMode::Spiral;
}

// Builds the transforms for the way stored by DuplicateElements, from the kept settings and the
// points picked since.
std::optional<MotifPlan> DuplicationCommand::plan(const SpiralCopy& spiral) const {
  const DuplicationSettings& d = s_.data.duplication;
  const ModelKind kind = s_.store.modelKind();
  // A picked node stands for its place, whatever the window recorded.
  const std::vector<Vec3> picked = pickedPointPlaces(s_);
  switch (static_cast<DuplicationMode>(s_.pickData.DuplicationStep)) {
    case DuplicationMode::Linear: {
      // The pole and the scales belong to the scaling group, which only the
      // space trusses and frames show.
      LinearCopy linear{d.CopyStep};
      if (scalesIn(kind)) {
        linear.pole = d.ScalePole;
        linear.scale = d.CopyScale;
      }
      return linearPlan(linear, d.CopyCount);
    }
    case DuplicationMode::Rotation: {
      std::vector<Vec3> ends;
      for (std::int32_t b : s_.pick.WorkingNodes)
        if (b >= 1 && b <= s_.store.header.barCount)
          ends.push_back(positionOf(s_.store.node(s_.store.BarTable()[at(b)].secondNode)));
      return rotationPlan(kind, picked, ends, d.CopyAngle, d.CopyCount);
    }
    case DuplicationMode::Mirror: return mirrorPlan(kind, picked, d.PerpendicularMirror);
    case DuplicationMode::Spiral: return spiralPlan(picked, spiral);
    case DuplicationMode::None: break;
  }
  // A default plan and not nullopt, which CreateMotifCopies would report as three nodes on one
  // line.
  return MotifPlan{};
}

void DuplicationCommand::CreateMotifCopies(const SpiralCopy& spiral) {
  s_.pick.PickElements = true;
  const std::optional<MotifPlan> chosen = plan(spiral);
  if (!chosen) {
    // The mirror points lie on one line: nothing is done, and the command
    // waits for new points.
    showError(ui_, "Trzy węzły na prostej");
    return;
  }
  s_.pick.CurrentPrompt.clear();
  const DuplicationSettings& d = s_.data.duplication;
  auto copies = copyMotif(s_.store, ui_, *chosen, {s_.pick.WorkingNodes, d.CopySupports, d.CopyLoads});
  if (!copies) {
    showError(ui_, copies.status().message());
  } else if (s_.generalServices.SaveUndoStep) {
    // The record files go with the tables of the step before and of this one.
    if (Status st = saveStepKeepingFiles(s_.store.job, undo_, s_.generalServices.SaveUndoStep, copies->before,
                                         copies->after);
        !st)
      showError(ui_, st.message());
  }
  // Reached after a failed copy as well, so the error is followed by the same redrawing and the
  // same end or repeat of the command.
  pick_.projectAndCentre(true);
  if (d.RepeatPick) {
    // The motifs of successive repeats add up here until the next StartDuplicateElements clears
    // them.
    auto& marked = s_.pickData.DuplicationHighlight;
    marked.insert(marked.end(), s_.pick.WorkingNodes.begin(), s_.pick.WorkingNodes.end());
  }
  // With repeat on, the command returns without ending, and the prompt asks for the next motif.
  if (s_.pickData.DuplicationStep == static_cast<std::int32_t>(DuplicationMode::Linear) && d.RepeatPick) {
    s_.pick.CurrentPrompt = "Wybierz elementy do powtórzenia";
    s_.pending.PromptShown = true;
    w_.redraw();
    return;
  }
  endCommand();
}

void DuplicationCommand::endCommand() {
  ZakonczWybor(s_, pick_, ui_);
}

}  // namespace tarvo
