/*
 * Runs the command that draws new bars between picked nodes, from the properties dialog through
 * the picks to undo. A click becomes a node, the picked chain is cut into parts by the division
 * settings, and each part is stored as a bar through the journalled model edits. The run state
 * ties these together: one journal, a mark for each bar, a mark for each step, and a pending mark
 * for nodes made by clicks that no bar uses yet. Undo cuts the journal back to one of those marks,
 * so a mark must be taken before the edits it covers.
 */
#include "vavez/geometry/new_bars.h"

#include <cmath>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/geometry/view_bar_axes.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/record_tables.h"
#include "vavez/geometry/bar_division.h"
#include "vavez/geometry/node_entry.h"

namespace tarvo {

namespace {

constexpr const char* kPickStart = "Wybierz węzeł początkowy";
constexpr const char* kPickEnd = "Wybierz węzeł końcowy";

bool orientedByAxisCode(ModelKind kind) {
  return kind == ModelKind::PlaneFrame || kind == ModelKind::Grillage || kind == ModelKind::SpaceFrame ||
         kind == ModelKind::Solid;
}

Vec3 unitAlong(std::uint8_t axis) {
  Vec3 e{};
  e[axis - 1] = 1;
  return e;
}

}  // namespace

// Gives the inner division points as distances from the start of the bar, never the ends
// themselves. An empty list therefore means one undivided bar, while nullopt means the user
// declined and nothing is to be stored.
std::optional<std::vector<double>> planBarParts(double length, const DivisionSettings& settings,
                                                std::int32_t partCount, double maxElementLength,
                                                double minBarLength,
                                                const std::function<bool(double remaining)>& divideEqually) {
  std::vector<double> offsets;
  if (maxElementLength > 0) {
    auto n = static_cast<std::int32_t>(std::floor(length / maxElementLength)) + 1;
    // A remainder below the minimum joins the part before it, which may then exceed the maximum.
    // Length 10 with maximum 3 gives 3, 6, 9 and a last part of 1; with a minimum of 1.5 the point
    // at 9 is dropped and the last part is 4.
    if (n > 1 && length - (n - 1) * maxElementLength < minBarLength) --n;
    for (std::int32_t i = 1; i < n; ++i) offsets.push_back(i * maxElementLength);
    return offsets;
  }
  std::int32_t n = std::max(partCount, 1);
  double d1 = 0, d2 = 0;
  std::int32_t k = 0;
  bool equal = settings.EqualParts;
  if (equal) {
    while (n > 1 && length / n < minBarLength) --n;
  } else {
    const double rest = length - settings.FirstPart - settings.LastPart;
    if (settings.FirstPart + settings.LastPart >= length || rest < minBarLength) {
      if (!divideEqually(rest)) return std::nullopt;
      equal = true;
    } else {
      // Two fixed end parts need at least one part between them.
      if (settings.FirstPart > 0 && settings.LastPart > 0 && n < 3) n = 3;
      d1 = settings.FirstPart;
      d2 = settings.LastPart;
      k = (d1 > 0 ? 1 : 0) + (d2 > 0 ? 1 : 0);
    }
  }
  // One requested part with one fixed end gives n = k = 1; without this the division below would
  // be by zero.
  if (n == k) k = 0;
  // The parts that are not fixed share the remaining length. Length 10, first part 1, last part 2
  // and n = 4 give a step of 7 / 2 = 3.5 and points at 1, 4.5 and 8.
  const double step = (length - d1 - d2) / (n - k);
  for (std::int32_t i = 1; i < n; ++i)
    offsets.push_back(!equal && d1 > 0 ? d1 + (i - 1) * step : i * step);
  return offsets;
}

std::uint8_t newBarAxisCode(ModelKind kind, std::uint8_t firstAxis, const Vec3& a, const Vec3& b) {
  if (!orientedByAxisCode(kind)) return 0;
  std::uint8_t axis = firstAxis >= 1 && firstAxis <= 3 ? firstAxis : 3;
  for (int trial = 0; trial < 2; ++trial) {
    Mat3 axes;
    // The helper point falls on the bar's line only when the bar is parallel to the chosen axis.
    // The next axis in the cycle 3, 1, 2 is then tried, so a bar along Z asked for axis 3 gets
    // axis 1.
    if (BuildAxesFromPoints(a, b, a + unitAlong(axis), axes)) return axis;
    axis = static_cast<std::uint8_t>(axis % 3 + 1);
  }
  return axis;
}

THingeTypeRec newBarHingeTemplate(ModelKind kind) {
  THingeTypeRec t;
  t.hingeKind = static_cast<std::uint8_t>(HingeKind::Beam);
  t.stiffnessMultiplier = 1.0f;
  switch (kind) {
    case ModelKind::StraightBeam:
    case ModelKind::PlaneFrame: t.releases[5] = 1; break;
    case ModelKind::Grillage: t.releases[4] = 1; break;
    case ModelKind::SpaceFrame:
    case ModelKind::Solid: t.releases[4] = t.releases[5] = 1; break;
    default: break;
  }
  return t;
}

Status requestHingesOnNewBars(EditorState& state) {
  const THingeTypeRec wanted = newBarHingeTemplate(state.store.modelKind());
  const TypedFile<THingeTypeRec> file = state.store.job.typed(files::kTYG);
  // A full table is the user's limit, told as the hinge commands tell it.
  if (auto stored = file.readAll(); stored && findRecordNumber(*stored, wanted, sameHingeType) == 0 &&
                                    static_cast<int>(stored->size()) >= kMaxHingeTypeNumber) {
    // Zero makes storeChain write no hinge codes. A full table matters only when the wanted type
    // is not already in it.
    state.data.CurrentHingeType = 0;
    return Status::invalid(kHingeTypesFull);
  }
  auto type = findOrAppendHingeType(file, wanted);
  if (!type) return type.status();
  state.data.CurrentHingeType = *type;
  state.display.PrzegubyPokaz = true;
  return Status::ok();
}

void NewBarsCommand::StartNewBars() {
  DivisionSettings& d = s_.data.divisionSettings;
  const TJobHeaderRec& h = s_.store.header;
  const ModelKind kind = s_.store.modelKind();
  // Settings from an earlier run are kept unless none exist yet or the last use was a division at
  // a distance, which leaves its own part settings behind.
  if (s_.data.NewBarDivisions == 0 || d.NodeAtDistance) {
    d.NodeAtDistance = false;
    s_.data.NewBarDivisions = 1;
    d.EqualParts = true;
    if (h.materialCount > 0) d.NewBarMaterial = 1;
    if (d.NewBarSection == 0 && h.sectionCount > 0) d.NewBarSection = 1;
    d.SectionAxis = orientedByAxisCode(kind) ? 3 : 2;
  }
  if (!s_.geometryServices.EditNewBarProperties || !s_.geometryServices.EditNewBarProperties()) return;
  startPick();
}

void NewBarsCommand::startPick() {
  const TJobHeaderRec& h = s_.store.header;
  // Drops the journal and marks of the previous run, so undo reaches back only to the start of
  // this one.
  run_ = {};
  s_.pending.GeometryChanged = true;
  s_.pending.NewBarsPending = true;
  s_.pick.PickActive = s_.pick.PickNodes = true;
  s_.display.Skurczone = true;
  w_.setMenuItemChecked("Skurczone", true);
  // With zero here planBarParts follows the part count and end lengths instead of a maximum
  // length.
  s_.data.MaxElementLength = 0;
  w_.SetPickMenuItems(false);
  s_.display.tool = SelectionTool::Segment;
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Segment));
  w_.setMenuItemCaption("CofnijKrok", "Nowa belka");
  for (const char* name : {"CofnijKrok", "BelkiCiagle", "UstalPodzial", "ZakonczWybor"}) w_.setMenuItemVisible(name, true);
  w_.setMenuItemChecked("BelkiCiagle", !s_.data.OneBarAtATime);
  w_.setMenuItemVisible("UstalPrzekroj", h.sectionCount > 1);
  const bool projection = h.viewProjection >= 1 && h.viewProjection <= 3;
  w_.setMenuItemVisible("SiatkaWybor", projection);
  s_.display.SiatkaWybor = projection && s_.data.GridSnap;
  w_.setMenuItemChecked("SiatkaWybor", s_.display.SiatkaWybor);
  w_.setFinishVisible(true);
  w_.EnableMainButtons(false, false);
  s_.pick.CurrentPrompt = kPickStart;
  s_.pending.PromptShown = true;
  ModelStore& store = s_.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodeVisible(), store.BarPickable()});
  store.setModelChanged();
  s_.data.DrawnNodeCount = h.nodeCount;
  s_.data.barCountAtCommandStart = h.barCount;
  w_.redraw();
}

BarFields NewBarsCommand::newBarFields(std::uint8_t axis) const {
  const DivisionSettings& d = s_.data.divisionSettings;
  BarFields f;
  f.material = static_cast<std::uint8_t>(d.NewBarMaterial);
  f.section = static_cast<std::uint8_t>(d.NewBarSection);
  f.axisCode = axis;
  return f;
}

void NewBarsCommand::storeChain(std::int32_t p, std::int32_t q, const std::vector<double>& offsets,
                                std::uint8_t axis) {
  ModelStore& store = s_.store;
  const Vec3 a = positionOf(store.node(p)), b = positionOf(store.node(q));
  // The two nodes must lie apart, or this divides by zero. Positions are copied and offsets run
  // from a, so nodes appended later and points shifted onto other bars do not disturb the rest of
  // the chain.
  const Vec3 u = (b - a) / norm(b - a);
  const std::uint8_t hinge =
      s_.data.HingesOnNewBars && s_.data.CurrentHingeType > 0 ? static_cast<std::uint8_t>(s_.data.CurrentHingeType) : 0;
  auto store1 = [&](std::int32_t from, std::int32_t to) {
    BarFields f = newBarFields(axis);
    // Only the outer ends of the chain get the hinge; the joints between its parts get no hinge
    // code.
    if (from == p) f.firstEndCode = hinge;
    if (to == q) f.secondEndCode = hinge;
    // A number past the count lets StoreBar reuse a bar that already joins the two nodes instead
    // of doubling it.
    StoreBar(store, run_.journal, store.header.barCount + 1, from, to, f);
  };
  std::int32_t previous = p;
  // The first bar of a pick begins where the pick made its first node.
  auto markBar = [&] {
    run_.barMarks.push_back(run_.pickMark.value_or(run_.journal.size()));
    run_.pickMark.reset();
  };
  for (double offset : offsets) {
    // Marked before the node is made, so that undoing the bar takes back its new node and any
    // split too.
    markBar();
    Vec3 point = a + offset * u;
    const std::int32_t node = SplitBarAtNode(store, run_.journal, ui_, point);
    // A part shorter than the pick tolerance ends at the node it began at:
    // it is dropped and its neighbour runs on to the next node.
    if (node == previous) continue;
    store1(previous, node);
    previous = node;
  }
  // The last division point may have resolved to q itself; a further bar would join q to itself.
  if (previous == q) return;
  // A dropped part can leave a mark with no edits after it; that mark then serves this bar.
  if (run_.barMarks.empty() || run_.barMarks.back() < run_.journal.size()) markBar();
  store1(previous, q);
}

void NewBarsCommand::AddBarsBetweenPickedNodes() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  const std::vector<std::int32_t> chain = s_.pick.PickedItems;
  if (chain.empty()) return;
  ModelStore& store = s_.store;
  const TJobHeaderRec& h = store.header;
  DivisionSettings& d = s_.data.divisionSettings;
  if (d.NewBarMaterial == 0 && h.materialCount > 0) d.NewBarMaterial = 1;
  if (d.NewBarSection == 0 && h.sectionCount > 0) d.NewBarSection = 1;
  // Starts the step at the pending click mark if there is one, so undoing the step also removes
  // nodes made by the clicks.
  run_.stepMarks.push_back(run_.pickMark.value_or(run_.journal.size()));
  const std::int32_t firstNew = h.nodeCount + 1;
  const ModelKind kind = store.modelKind();
  const double minLength = h.minBarLength;
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const std::int32_t p = chain[i], q = chain[i + 1];
    const Vec3 a = positionOf(store.node(p)), b = positionOf(store.node(q));
    const double length = norm(b - a);
    if (length < minLength) {
      showWarning(ui_, "Węzły podwójne", "lub za blisko siebie");
      // Stops the whole chain, but bars already stored for earlier pairs stay and belong to this
      // step.
      break;
    }
    const std::uint8_t firstAxis =
        kind == ModelKind::PlaneFrame || kind == ModelKind::Grillage ? 3 : d.SectionAxis;
    const std::uint8_t axis = newBarAxisCode(kind, firstAxis, a, b);
    auto offsets = planBarParts(length, d, s_.data.NewBarDivisions, s_.data.MaxElementLength, minLength,
                                [&](double rest) { return askDivideEqually(ui_, rest); });
    if (!offsets) break;
    storeChain(p, q, *offsets, axis);
  }
  // A step that recorded nothing keeps no mark, otherwise one undo would appear to do nothing.
  if (run_.stepMarks.back() == run_.journal.size()) run_.stepMarks.pop_back();
  run_.pickMark.reset();
  projectNewNodes(s_, firstNew);
  if (s_.data.OneBarAtATime) {
    s_.data.LastNodePoint = {};
    s_.view.PickPoints.clear();
    s_.pick.CurrentPrompt = kPickStart;
  } else {
    // The end of this bar becomes the start of the next, so only the older point is dropped.
    if (s_.view.PickPoints.size() > 1) s_.view.PickPoints.erase(s_.view.PickPoints.begin());
    s_.pick.CurrentPrompt = kPickEnd;
  }
  s_.pending.PromptShown = true;
  // Must come before the next line overwrites the count. With 10 nodes drawn and 13 in the table,
  // the new ones start at 11; h is a reference and already shows 13.
  s_.data.NewNodesFrom = s_.data.DrawnNodeCount + 1;
  s_.data.DrawnNodeCount = h.nodeCount;
  w_.redraw();
}

std::int32_t NewBarsCommand::EditNodeOnMouseUp() {
  NewNodePlace& place = s_.data.NewNodePoint;
  const bool dialogs = dialogs_.coordinates && dialogs_.newNode;
  if (s_.pickData.ShowNodeEntryDialog && dialogs) {
    // "M" closes one dialog with FullNodeDialog switched and the other opens.
    // A free view has no plane for "Nowy węzeł": "Współrzędne" opens there.
    const bool projection = viewAxesOf(s_.store.header.viewProjection).has_value();
    for (;;) {
      const bool full = s_.data.FullNodeDialog;
      if ((full && projection ? dialogs_.newNode : dialogs_.coordinates)()) break;
      // A dialog closed without acceptance and without switching the mode is a cancel: 0 is
      // returned and no node is made.
      if (s_.data.FullNodeDialog == full) return 0;
    }
  } else if (place.UseIncrements) {
    place.point += place.increments;
  }
  Vec3 point = place.point;
  const std::int32_t node = nodeAt(point);
  // nodeAt may have moved the point onto a bar's line, so the corrected place is kept for the next
  // entry.
  place.point = point;
  s_.data.LastNodePoint = point;
  return node;
}

void NewBarsCommand::UndoLastBar(int mode) {
  s_.view.PickPoints.clear();
  s_.pick.CurrentPrompt = kPickStart;
  s_.pending.PromptShown = true;
  std::vector<std::size_t>& marks = mode == 1 ? run_.barMarks : run_.stepMarks;
  if (!marks.empty()) {
    const std::size_t mark = marks.back();
    if (Status st = revertTo(s_.store, run_.journal, mark); !st) showError(ui_, st.message());
    // Both lists index the same journal, so marks at or past the cut go from each. With bar marks
    // 0, 4, 8 and step marks 0, 8, undoing one bar leaves 0, 4 and 0.
    std::erase_if(run_.barMarks, [mark](std::size_t m) { return m >= mark; });
    std::erase_if(run_.stepMarks, [mark](std::size_t m) { return m >= mark; });
    if (run_.pickMark && *run_.pickMark >= mark) run_.pickMark.reset();
  }
  w_.redraw();
}

void NewBarsCommand::SetMinimalBarLength() {
  if (w_.prompterShown()) w_.showPrompterTopic("Elementy/Długość minimalna");
  w_.EnableMainButtons(false, false);
  TJobHeaderRec& h = s_.store.header;
  NumberFormat format;
  format.decimalPoint = w_.decimalPointChosen();
  OneValueRequest request{"Belki", "Długość minimalna", FormatReal(RealMode::Fixed, 4, h.minBarLength, 4, format) + " m"};
  if (auto text = w_.askOneValue(request)) {
    h.minBarLength = static_cast<float>(ParseRealKeeping(*text, request.text, h.minBarLength));
    if (Status st = writeJobHeader(s_.store.job.path("OGL"), h); !st) showError(ui_, st.message());
    if (s_.TooShortBarsFound) w_.redraw();
  }
  w_.EnableMainButtons(true, true);
}

std::int32_t NewBarsCommand::nodeAt(Vec3& point) {
  // Several clicks before a bar share the earliest mark, so a later click must not replace it.
  if (!run_.pickMark) run_.pickMark = run_.journal.size();
  const std::int32_t firstNew = s_.store.header.nodeCount + 1;
  const std::int32_t node = SplitBarAtNode(s_.store, run_.journal, ui_, point);
  // The node is drawn, and the pick path starts at it, before the bar exists.
  projectNewNodes(s_, firstNew);
  return node;
}

void NewBarsCommand::SplitBarAtDistance() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  std::vector<std::int32_t> picked = std::move(s_.pick.PickedItems);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  s_.pick.PickedItems.clear();
  ModelStore& store = s_.store;
  DivisionSettings& d = s_.data.divisionSettings;
  PickData& p = s_.pickData;
  const std::int32_t start = p.SegmentStartNode;
  if (start < 1 || start > store.header.nodeCount) return;
  // Read before the loop, because SegmentStartNode is overwritten once a bar is found.
  const Vec3 origin = positionOf(store.node(start));
  for (std::int32_t b : picked) {
    if (b < 1 || b > store.header.barCount) continue;
    const TBarRec& bar = store.BarTable()[static_cast<std::size_t>(b - 1)];
    const double d1 = norm(positionOf(store.node(bar.firstNodeNumber())) - origin);
    const double d2 = norm(positionOf(store.node(bar.secondNode)) - origin);
    const double distance = d.NodeDistance;
    // The distance must fall strictly between those of the two ends, so a point at an end node
    // splits nothing.
    if (!(std::min(d1, d2) < distance && distance < std::max(d1, d2))) continue;
    const bool fromFirst = d1 < distance;
    // Measured from the nearer end: ends at 2 and 5 with a distance of 3 give a first part of 1.
    d.FirstPart = distance - (fromFirst ? d1 : d2);
    p.SegmentStartNode = fromFirst ? bar.firstNodeNumber() : bar.secondNode;
    p.SegmentEndNode = fromFirst ? bar.secondNode : bar.firstNodeNumber();
    s_.data.NewBarDivisions = 2;
    d.EqualParts = false;
    if (d.FirstPart > store.header.minBarLength && s_.geometryServices.DivideBars) {
      s_.pick.PickedItems = {b};
      s_.geometryServices.DivideBars(true);
    }
    // Only the first matching bar is handled, even if its first part proved too short to divide.
    return;
  }
}

}  // namespace tarvo
