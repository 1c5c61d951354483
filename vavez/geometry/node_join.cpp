/*
 * Joins nodes into one, either picked by hand or found automatically within a radius.
 * JoinPickedNodes settles the rule and the place, moves the file records of the joined nodes to
 * the first picked node and commits them, and only then changes the loads and the model in memory.
 * Its undo step is built from the node files read before and after. JoinNodesAutomatically leaves
 * the search to MergeCoincidentNodes and writes the bar, node and header files itself.
 */
#include "vavez/geometry/node_join.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/core/number_format.h"
#include "common/picture/view_math.h"
#include "platform/core/record_bytes.h"
#include "platform/core/byte_codec.h"
#include "platform/core/file_system.h"
#include "vavez/core/dependent_files.h"
#include "vavez/core/model_writers.h"
#include "vavez/core/node_merge.h"
#include "vavez/geometry/model_edit.h"

namespace tarvo {

namespace {

// Numbers count from 1. Number 0 wraps to the largest size_t, so a test of at(n) against a table's
// size rejects it as well.
std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number - 1); }

bool spatial(ModelKind kind) {
  return kind == ModelKind::SpaceTruss || kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
}

bool contains(const std::vector<std::int32_t>& list, std::int32_t n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

// A node file whose records each belong to one node (within one scheme).
struct OwnedRecords {
  const char* extension;
  std::size_t recordSize;
  std::size_t nodeOffset;
  std::optional<std::size_t> schemeOffset;
};
// Each entry gives the extension, the record size and the byte offset of the node number. Only ZMP
// also has a scheme number, at offset 0, so there a node may hold one record in each scheme.
constexpr OwnedRecords kOnePerNode[] = {
    {"POD", 36, 0, {}}, {"NPD", 160, 0, {}}, {"KIW", 72, 0, {}},
    {"IMP", 72, 8, {}}, {"MAS", 8, 0, {}},   {"ZMP", 16, 4, 0},
};

// Content already staged in the commit comes before the file on disk, so successive steps build on
// each other's changes. A file the job does not have reads as empty, not as an error.
Result<std::vector<std::uint8_t>> contentOf(const JobFiles& job, std::string_view extension, FileSetCommit& commit) {
  const auto path = job.path(extension);
  if (const auto* pending = commit.pending(path)) return *pending;
  if (!job.exists(extension)) return std::vector<std::uint8_t>{};
  return readWholeFile(path);
}

}  // namespace

Vec3 AveragePickedNodes(const ModelStore& store, const std::vector<std::int32_t>& nodes) {
  Vec3 sum{};
  if (nodes.empty()) return sum;
  for (std::int32_t n : nodes) sum += positionOf(store.node(n));
  return sum / static_cast<double>(nodes.size());
}

// Finds the closest points of two endless lines and gives the midpoint between them if they are
// nearer than the tolerance. For (0,0,0)-(1,0,0) and (3,-1,0)-(3,1,0), s is 3 and t is 0.5, so the
// result is (3,0,0), beyond the end of the first segment.
std::optional<Vec3> lineCrossing(const Vec3& a1, const Vec3& a2, const Vec3& b1, const Vec3& b2, double tolerance) {
  const Vec3 u = a2 - a1, v = b2 - b1, w = a1 - b1;
  const double a = dot(u, u), b = dot(u, v), c = dot(v, v), d = dot(u, w), e = dot(v, w);
  const double denominator = a * c - b * b;
  // The denominator equals a * c times the squared sine of the angle between the lines, so lines
  // within about 1e-6 radians of parallel are refused, as are points too close together to give a
  // direction.
  if (a <= 1e-20 || c <= 1e-20 || denominator <= 1e-12 * a * c) return std::nullopt;
  const double s = (b * e - c * d) / denominator, t = (a * e - b * d) / denominator;
  const Vec3 p = a1 + s * u, q = b1 + t * v;
  // Written as a negation so that a NaN distance is refused too.
  if (!(norm(p - q) < tolerance)) return std::nullopt;
  return (p + q) / 2.0;
}

// Prolongs the one bar that ends at each of the two nodes and looks for the crossing of the two
// lines.
std::optional<Vec3> edgeCrossingOf(const ModelStore& store, const std::vector<std::int32_t>& nodes) {
  if (nodes.size() != 2) return std::nullopt;
  std::array<Vec3, 2> far{};
  for (std::size_t k = 0; k < 2; ++k) {
    int count = 0;
    for (const TBarRec& bar : store.BarTable()) {
      if (!bar.isActive()) continue;
      if (bar.firstNode == nodes[k]) far[k] = positionOf(store.node(bar.secondNode));
      else if (bar.secondNode == nodes[k]) far[k] = positionOf(store.node(bar.firstNode));
      else continue;
      ++count;
    }
    // With no active bar there is no direction, and with several it would be ambiguous, so each
    // node must end exactly one.
    if (count != 1) return std::nullopt;
  }
  const double tolerance = store.header.pickTolerance > 0 ? store.header.pickTolerance : kDefaultMergeDistance;
  return lineCrossing(far[0], positionOf(store.node(nodes[0])), far[1], positionOf(store.node(nodes[1])), tolerance);
}

// Moves the first node to the place and hangs the bars of the other nodes on it. The other nodes
// keep their numbers and are only hidden, so no renumbering of the node table is needed here.
void joinNodesAt(ModelStore& store, const std::vector<std::int32_t>& nodes, const Vec3& place) {
  if (nodes.empty()) return;
  const std::int32_t first = nodes.front();
  EditJournal journal;
  moveNode(store, journal, first, place);
  std::vector<std::int32_t> changed;
  const std::span<TBarRec> bars = store.editableBars();
  for (std::size_t b = 0; b < bars.size(); ++b) {
    TBarRec& bar = bars[b];
    if (!bar.isActive()) continue;
    bool moved = false;
    for (std::int32_t* end : {&bar.firstNode, &bar.secondNode})
      if (*end != first && contains(nodes, *end)) {
        *end = first;
        moved = true;
      }
    if (moved) changed.push_back(static_cast<std::int32_t>(b + 1));
  }
  // Only bars that changed an end node are listed here.
  store.ComputeBarCentres(changed);
  for (std::size_t k = 1; k < nodes.size(); ++k) store.setNodeVisible(nodes[k], false);
  store.setModelChanged();
}

// The files with at least one reference to a node. They are the ones read before and after a join
// for the undo step.
std::vector<std::string> nodeRecordExtensions() {
  std::vector<std::string> out;
  for (const DependentFile& f : dependentFiles())
    if (std::any_of(f.references.begin(), f.references.end(),
                    [](const ReferenceField& r) { return r.target == ReferenceTarget::Node; }))
      out.emplace_back(f.extension);
  return out;
}

// `survivor` holds at index n - 1 the node that takes over from node n, or 0 if n stays. The
// lookup goes one step only, so a survivor must not itself be joined to another node. Everything
// is staged in `commit`; nothing is written here.
Status moveRecordsToSurvivors(const JobFiles& job, ModelKind kind, const std::vector<std::int32_t>& survivor,
                              TJobHeaderRec& header, FileSetCommit& commit) {
  if (std::all_of(survivor.begin(), survivor.end(), [](std::int32_t t) { return t == 0; })) return Status::ok();
  auto target = [&survivor](std::int32_t n) {
    return n >= 1 && static_cast<std::size_t>(n) <= survivor.size() && survivor[at(n)] != 0 ? survivor[at(n)] : n;
  };
  for (const OwnedRecords& f : kOnePerNode) {
    auto source = contentOf(job, f.extension, commit);
    if (!source) return source.status();
    const std::vector<std::uint8_t>& bytes = *source;
    auto keyOf = [&](std::size_t offset, std::int32_t node) {
      const std::int64_t scheme = f.schemeOffset ? decodeI32(bytes.data() + offset + *f.schemeOffset) : 0;
      return std::pair<std::int64_t, std::int32_t>{scheme, node};
    };
    // The keys the surviving records already hold, then the moved records
    // that take a free key, in file order.
    std::vector<std::pair<std::int64_t, std::int32_t>> taken;
    // First pass: records of nodes that stay claim their keys, wherever they stand in the file, so
    // a moved record can never displace one of them.
    for (std::size_t o = 0; o + f.recordSize <= bytes.size(); o += f.recordSize) {
      const std::int32_t n = decodeI32(bytes.data() + o + f.nodeOffset);
      if (target(n) == n) taken.push_back(keyOf(o, n));
    }
    std::vector<std::uint8_t> kept;
    for (std::size_t o = 0; o + f.recordSize <= bytes.size(); o += f.recordSize) {
      const std::int32_t n = decodeI32(bytes.data() + o + f.nodeOffset);
      // If node 7 joins node 3, its record is kept when 3 has none and dropped when 3 has one.
      // When 7 and 8 both join 3, the record standing earlier in the file wins.
      if (target(n) != n) {
        const auto key = keyOf(o, target(n));
        if (std::find(taken.begin(), taken.end(), key) != taken.end()) continue;
        taken.push_back(key);
      }
      kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(o),
                  bytes.begin() + static_cast<std::ptrdiff_t>(o + f.recordSize));
    }
    // Kept records still carry their old node numbers, so a file that lost nothing need not be
    // staged here; the renumbering below changes the numbers.
    if (kept.size() != bytes.size()) commit.replace(job.path(f.extension), std::move(kept));
  }
  // A dependence of a node on itself means nothing.
  if (auto zal = contentOf(job, "ZAL", commit); !zal) {
    return zal.status();
  } else {
    constexpr std::size_t kSize = 40;
    std::vector<std::uint8_t> kept;
    // The two nodes of a dependence are compared after the join: with 7 joined to 3, a record
    // tying 7 to 3 is dropped.
    for (std::size_t o = 0; o + kSize <= zal->size(); o += kSize)
      if (target(decodeI32(zal->data() + o)) != target(decodeI32(zal->data() + o + 4)))
        kept.insert(kept.end(), zal->begin() + static_cast<std::ptrdiff_t>(o),
                    zal->begin() + static_cast<std::ptrdiff_t>(o + kSize));
    if (kept.size() != zal->size()) commit.replace(job.path("ZAL"), std::move(kept));
  }
  // A node that stays maps to itself. With five nodes and 4 joined to 2, the list is 1, 2, 3, 2,
  // 5.
  std::vector<std::int32_t> numbers(survivor.size());
  for (std::size_t i = 0; i < survivor.size(); ++i) numbers[i] = target(static_cast<std::int32_t>(i + 1));
  Renumbering renumbering;
  renumbering.nodes = NumberMap::fromNumbers(std::move(numbers));
  // Must come after the dropping above, which still tells joined nodes from surviving ones by
  // their old numbers.
  if (Status s = renumberDependentFiles(job, kind, renumbering, commit); !s) return s;
  // The support count changes only if POD was staged, and is taken from the size of its new
  // content.
  if (const auto* pod = commit.pending(job.path("POD")))
    header.supportCount = static_cast<std::int32_t>(pod->size() / TSupportRec::kSize);
  return Status::ok();
}

std::vector<std::string> commonNodeLines(const ModelStore& store, const std::vector<std::int32_t>& nodes) {
  const NumberFormat format;
  const ModelKind kind = store.modelKind();
  const bool withZ = kind == ModelKind::SpaceFrame || kind == ModelKind::Solid;
  auto text = [&format](double v) { return FormatReal(RealMode::Variable, 4, v, 4, format); };
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const TNodeRec& n = store.node(nodes[k]);
    // The leading number is the position in the pick, not the node's number, and matches the index
    // that the list dialog returns plus one.
    std::string line = std::to_string(k + 1) + ".X=" + text(n.x) + ",Y=" + text(n.y);
    if (withZ) line += ",Z=" + text(n.z);
    lines.push_back(std::move(line));
  }
  return lines;
}

void NodeJoinCommands::StartJoinNodes() {
  // Each start of the command asks for the rule again, even if an earlier run was told not to.
  s_.nodeCommands.AskJoinRule = true;
  if (s_.geometryServices.StartNodePick) s_.geometryServices.StartNodePick(3);
}

// Gives no place when a dialog is missing or cancelled, or when the rule finds none; the join then
// stops before anything is changed.
std::optional<Vec3> NodeJoinCommands::placeOf(JoinRule rule, const std::vector<std::int32_t>& nodes) {
  const ModelStore& store = s_.store;
  switch (rule) {
    case JoinRule::Average: return AveragePickedNodes(store, nodes);
    case JoinRule::EdgeCrossing: return edgeCrossingOf(store, nodes);
    case JoinRule::Highest:
    case JoinRule::Lowest:
    case JoinRule::Left:
    case JoinRule::Right: {
      const auto& screen = s_.view.NodeScreenPoints;
      // The four directions become one search for the smallest value. Screen y grows downwards, so
      // the highest node has the smallest y, and the lowest and rightmost are found by a change of
      // sign.
      auto value = [&](std::int32_t n) -> double {
        const ScreenPoint p = at(n) < screen.size() ? screen[at(n)] : ScreenPoint{};
        switch (rule) {
          case JoinRule::Highest: return p.y;
          case JoinRule::Lowest: return -p.y;
          case JoinRule::Left: return p.x;
          default: return -p.x;
        }
      };
      // Of equal ones the one picked first.
      std::int32_t best = nodes.front();
      for (std::int32_t n : nodes)
        if (value(n) < value(best)) best = n;
      return positionOf(store.node(best));
    }
    case JoinRule::AskCoordinates:
      if (!dialogs_.coordinates) return std::nullopt;
      return dialogs_.coordinates(AveragePickedNodes(store, nodes), spatial(store.modelKind()));
    case JoinRule::AskNumber: {
      if (!dialogs_.number) return std::nullopt;
      s_.pick.WorkingNodes = nodes;  // numbered on the sketch while the list is open
      w_.redraw();
      const auto chosen = dialogs_.number(commonNodeLines(store, nodes));
      s_.pick.WorkingNodes.clear();
      // The answer is an index into the picked nodes, so one past the end is treated as a cancel.
      if (!chosen || *chosen >= nodes.size()) return std::nullopt;
      return positionOf(store.node(nodes[*chosen]));
    }
  }
  return std::nullopt;
}

void NodeJoinCommands::JoinPickedNodes() {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  const std::vector<std::int32_t> nodes = s_.pick.PickedItems;
  if (nodes.size() < 2) return;
  NodeCommandSettings& settings = s_.nodeCommands;
  if (settings.AskJoinRule) {
    // Without a rule dialog the join cannot go on while the rule still has to be asked for.
    if (!dialogs_.rule) return;
    const auto choice = dialogs_.rule(static_cast<JoinRule>(settings.JoinRule));
    if (!choice) return;
    settings.JoinRule = static_cast<int>(choice->rule);
    settings.AskJoinRule = !choice->dontAskAgain;
  }
  ModelStore& store = s_.store;
  // A bar between two of the nodes would end with both ends on the same node, so the join is
  // refused before any file is touched.
  for (const TBarRec& bar : store.BarTable())
    if (bar.isActive() && contains(nodes, bar.firstNode) && contains(nodes, bar.secondNode)) {
      showError(ui_, "Węzły należą do jednego elementu");
      return;
    }
  const auto rule = static_cast<JoinRule>(settings.JoinRule);
  if (nodes.size() > 2 && rule == JoinRule::EdgeCrossing && !askQuestion(ui_, "Wybrano więcej niż dwa węzły", "Kontynuować?"))
    return;
  const auto place = placeOf(rule, nodes);
  if (!place) {
    w_.redraw();
    return;
  }

  // Has to be read before the commit below, as the undo step needs the old content of these files.
  auto before = readKeptFiles(store.job, nodeRecordExtensions());
  if (!before) {
    showError(ui_, before.message());
    return;
  }
  // Every picked node except the first is joined to the first, so the one-step lookup in
  // moveRecordsToSurvivors is enough.
  std::vector<std::int32_t> survivor(store.NodeTable().size(), 0);
  for (std::size_t k = 1; k < nodes.size(); ++k)
    if (at(nodes[k]) < survivor.size()) survivor[at(nodes[k])] = nodes.front();
  FileSetCommit commit;
  // The count is worked out on a copy, so a failure leaves the store's header unchanged.
  TJobHeaderRec header = store.header;
  if (Status st = moveRecordsToSurvivors(store.job, store.modelKind(), survivor, header, commit); !st) {
    showError(ui_, st.message());
    return;
  }
  if (!commit.empty()) {
    if (Status st = commit.commit(); !st) {
      showError(ui_, st.message());
      return;
    }
    store.header.supportCount = header.supportCount;
    // Tables held in memory are refreshed from the staged content. Imperfections are replaced only
    // if some are loaded already.
    if (const auto* kiw = commit.pending(store.job.path("KIW"))) store.setNodalSystems(decodeRecords<TNodalSystemRec>(*kiw));
    if (const auto* imp = commit.pending(store.job.path("IMP")); imp && !s_.overlays.NodeImperfections.empty())
      s_.overlays.NodeImperfections = decodeRecords<TImperfectionRec>(*imp);
  }
  // The open scheme's loads are held in memory as well, and written back
  // from there.
  auto follow = [&survivor](auto& records) {
    for (auto& r : records)
      if (r.node >= 1 && at(r.node) < survivor.size() && survivor[at(r.node)] != 0) r.node = survivor[at(r.node)];
  };
  follow(s_.scheme.SchemeNodalForces);
  follow(s_.scheme.SchemeNodeTemperatures);
  follow(s_.scheme.SchemeNodeTemperaturePairs);
  follow(s_.scheme.SchemeInitialDisplacements);
  // The model changes only after the files are committed, so the errors handled above leave its
  // nodes and bars as they were.
  joinNodesAt(store, nodes, *place);
  // Only the first node has moved, so it alone is projected again.
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  ProjectNode(s_.view, tables, viewMatrixOf(store.header), nodes.front());
  placeScreenPoints(s_.view, store.BarTable());
  w_.redraw();
  auto after = readKeptFiles(store.job, nodeRecordExtensions());
  if (!after) {
    showError(ui_, after.message());
    return;
  }
  // By now the join is complete; a failed undo step is reported but does not take it back.
  if (s_.generalServices.SaveUndoStep)
    if (Status st = saveStepKeepingFiles(store.job, undo_, s_.generalServices.SaveUndoStep, *before, *after); !st)
      showError(ui_, st.message());
  w_.setMenuItemVisible("CofnijKrok", undo_.undoStep > 1);
}

void NodeJoinCommands::JoinNodesAutomatically() {
  NodeCommandSettings& settings = s_.nodeCommands;
  // A radius of 0 means none has been set yet.
  if (settings.JoinRadius == 0) settings.JoinRadius = kDefaultMergeDistance;
  w_.EnableMainButtons(false, false);
  const auto choice = dialogs_.merge ? dialogs_.merge(settings.JoinRadius) : std::nullopt;
  if (choice) {
    settings.JoinRadius = choice->radius;
    ModelStore& store = s_.store;
    PurgeServices purge;
    // The merge is given no undo service, because the step is to be taken once, further down,
    // after the files are written.
    purge.saveUndoStep = {};
    purge.flushStructureLists = s_.propertyServices.FlushStructureLists;
    const auto placement = choice->average ? MergePlacement::Midpoint : MergePlacement::KeepFirst;
    Status st = MergeCoincidentNodes(store, ui_, placement, settings.JoinRadius, purge);
    if (st) {
      // Nodes may have moved or been replaced, so every bar centre is worked out anew before the
      // files are staged.
      store.computeAllBarCentres();
      FileSetCommit commit;
      if (!store.BarTable().empty()) stageBarFile(store, commit);
      stageNodeFiles(store, commit);
      stageJobHeader(store, commit);
      st = commit.commit();
    }
    if (!st) {
      // A failed merge or write is reported and takes no undo step.
      showError(ui_, st.message());
    } else if (s_.generalServices.SaveUndoStep) {
      if (Status undo = s_.generalServices.SaveUndoStep(); !undo) showError(ui_, undo.message());
    }
    s_.pending.GeometryChanged = false;
    pick_.projectAndCentre(true);
    w_.redraw();
  }
  w_.EnableMainButtons(true, true);
}

}  // namespace tarvo
