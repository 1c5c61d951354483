#include "vavez/geometry/model_edit.h"

#include <cassert>
#include <cmath>

#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"
#include "vavez/core/dependent_files.h"
#include "vavez/geometry/bar_record_copies.h"

namespace tarvo {

namespace {

using Kind = EditJournal::Kind;

std::size_t at(std::int32_t number) { return static_cast<std::size_t>(number) - 1; }

void showNode(ModelStore& store, EditJournal& journal, std::int32_t node) {
  const std::uint8_t visible = store.NodeVisible()[at(node)];
  const std::uint8_t pickable = store.NodePickable()[at(node)];
  if (visible && pickable) return;
  EditJournal::Entry e;
  e.kind = Kind::NodeFlags;
  e.number = node;
  e.oldVisible = visible;
  e.oldPickable = pickable;
  journal.entries.push_back(e);
  ElementFlags flags{store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarPickable()};
  flags.nodeVisible[at(node)] = flags.nodePickable[at(node)] = 1;
  store.setElementFlags(std::move(flags));
}

void overwriteBar(ModelStore& store, EditJournal& journal, std::int32_t number, const TBarRec& bar) {
  EditJournal::Entry e;
  e.kind = Kind::BarOverwritten;
  e.number = number;
  e.oldBar = store.BarTable()[at(number)];
  journal.entries.push_back(e);
  store.editableBars()[at(number)] = bar;
  store.ComputeBarCentres({number});
}

void setNodeFlags(ModelStore& store, std::int32_t node, std::uint8_t visible, std::uint8_t pickable) {
  ElementFlags flags{store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarPickable()};
  flags.nodeVisible[at(node)] = visible;
  flags.nodePickable[at(node)] = pickable;
  store.setElementFlags(std::move(flags));
}

void removeLastBar(ModelStore& store) {
  std::vector<bool> kept(store.BarTable().size(), true);
  kept.back() = false;
  store.removeElements(NumberMap::identity(), NumberMap::fromKept(kept));
}

std::vector<std::int32_t> barsAt(const ModelStore& store, std::int32_t node) {
  std::vector<std::int32_t> bars;
  const auto& table = store.BarTable();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].firstNodeNumber() == node || table[i].secondNode == node) bars.push_back(static_cast<std::int32_t>(i) + 1);
  return bars;
}

// Splits bar j at node k (already on its line), copying its per-bar
// records; false when the copies could not be written.
bool splitBar(ModelStore& store, EditJournal& journal, UserInterface& ui, std::int32_t j, std::int32_t k) {
  const std::size_t mark = journal.size();
  const TBarRec whole = store.BarTable()[at(j)];
  const Vec3 a = positionOf(store.node(whole.firstNode));
  const Vec3 b = positionOf(store.node(whole.secondNode));
  const Vec3 p = positionOf(store.node(k));
  const double length = norm(b - a);
  const double t = length > 0 ? norm(p - a) / length : 0.5;

  BarFields common{whole.directionPoint, whole.material, whole.secondMaterial, whole.section, whole.secondSection,
                   0, 0, whole.taperPoint, whole.axisCode, whole.quarterTurns};
  BarFields second = common;
  second.secondEndCode = whole.secondEndCode;
  const std::int32_t part = StoreBar(store, journal, store.header.barCount + 1, k, whole.secondNode, second);
  // A cable stays a cable over its whole length: the new part takes the
  // kind and, for a given limit force, the force. Chain links and a timber
  // design length belong to the first part alone.
  // k is new, so the part was appended and its revert removes it whole.
  if (whole.isCable()) {
    TBarRec& added = store.editableBars()[at(part)];
    added.kind = whole.kind;
    added.designLengthOrLimit = whole.designLengthOrLimit;
  }
  BarFields first = common;
  first.firstEndCode = whole.firstEndCode;
  StoreBar(store, journal, j, whole.firstNode, k, first);

  const std::int32_t count = store.header.barCount;
  FileSetCommit commit;
  Status s = Status::ok();
  if (store.header.schemeCount > 0) s = CopyBarLoadRecords(store.job, store.header, j, count - 1, count, {t}, commit);
  if (s) s = CopyBarSubsoilRecords(store.job, j, count - 1, count, commit);
  if (s && !commit.empty()) {
    for (const auto& file : perBarRecordFiles(store.job)) {
      if (!commit.pending(file)) continue;
      EditJournal::Entry e;
      e.kind = Kind::FileReplaced;
      e.file = file;
      if (fileSystem().isFile(file)) {
        auto bytes = readWholeFile(file);
        if (!bytes) {
          s = bytes.status();
          break;
        }
        e.oldContent = std::move(*bytes);
      }
      journal.entries.push_back(std::move(e));
    }
    if (s) s = commit.commit();
  }
  if (s) return true;
  // The files are as they were; the bar is joined again.
  while (journal.size() > mark && journal.entries.back().kind == Kind::FileReplaced) journal.entries.pop_back();
  (void)revertTo(store, journal, mark);
  showError(ui, s.message());
  return false;
}

}  // namespace

std::int32_t appendNodeAt(ModelStore& store, EditJournal& journal, const Vec3& p) {
  const std::int32_t node = store.appendNode(TNodeRec{p.x, p.y, p.z});
  EditJournal::Entry e;
  e.kind = Kind::NodeAppended;
  e.number = node;
  journal.entries.push_back(e);
  return node;
}

Status revertTo(ModelStore& store, EditJournal& journal, std::size_t mark) {
  // The files first, as one set: when they cannot be restored nothing is
  // taken back, so the tables never part from the per-bar files.
  FileSetCommit files;
  for (std::size_t i = journal.size(); i > mark; --i) {
    const EditJournal::Entry& e = journal.entries[i - 1];
    if (e.kind != Kind::FileReplaced) continue;
    if (e.oldContent) files.replaceKeepingEmpty(e.file, *e.oldContent);
    else files.remove(e.file);
  }
  if (!files.empty())
    if (Status s = files.commit(); !s) return s;
  while (journal.size() > mark) {
    const EditJournal::Entry e = std::move(journal.entries.back());
    journal.entries.pop_back();
    switch (e.kind) {
      case Kind::NodeAppended:
        setNodeFlags(store, e.number, 0, 0);
        break;
      case Kind::NodeFlags:
        setNodeFlags(store, e.number, e.oldVisible, e.oldPickable);
        break;
      case Kind::NodeMoved:
        store.editableNodes()[at(e.number)] = e.oldNode;
        store.ComputeBarCentres(barsAt(store, e.number));
        break;
      case Kind::BarAppended:
        assert(e.number == store.header.barCount);
        removeLastBar(store);
        break;
      case Kind::BarOverwritten:
        store.editableBars()[at(e.number)] = e.oldBar;
        store.ComputeBarCentres({e.number});
        break;
      case Kind::FileReplaced:
        break;
    }
  }
  return Status::ok();
}

std::optional<std::int32_t> findNodeNear(const ModelStore& store, const Vec3& p, double tolerance) {
  const auto& nodes = store.NodeTable();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TNodeRec& n = nodes[i];
    if (std::abs(n.x - p.x) <= tolerance && std::abs(n.y - p.y) <= tolerance && std::abs(n.z - p.z) <= tolerance)
      return static_cast<std::int32_t>(i) + 1;
  }
  return std::nullopt;
}

std::optional<std::int32_t> findBarThrough(const ModelStore& store, const Vec3& p, double tolerance) {
  const auto& bars = store.BarTable();
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const TBarRec& bar = bars[i];
    if (!bar.isActive()) continue;
    const Vec3 a = positionOf(store.node(bar.firstNode));
    const Vec3 b = positionOf(store.node(bar.secondNode));
    bool inside = true;
    for (int c = 0; c < 3 && inside; ++c) {
      const double lo = std::min(a[c], b[c]) - tolerance, hi = std::max(a[c], b[c]) + tolerance;
      inside = p[c] > lo && p[c] < hi;
    }
    if (!inside) continue;
    const Vec3 d = b - a;
    const double dd = dot(d, d);
    if (dd <= 0) continue;
    const Vec3 c = cross(p - a, d);
    if (dot(c, c) / dd < tolerance * tolerance) return static_cast<std::int32_t>(i) + 1;
  }
  return std::nullopt;
}

std::int32_t findOrAppendNode(ModelStore& store, EditJournal& journal, const Vec3& point, double tolerance) {
  if (auto found = findNodeNear(store, point, tolerance)) {
    showNode(store, journal, *found);
    return *found;
  }
  return appendNodeAt(store, journal, point);
}

std::int32_t SplitBarAtNode(ModelStore& store, EditJournal& journal, UserInterface& ui, Vec3& point) {
  const double tolerance = store.header.pickTolerance;
  if (auto found = findNodeNear(store, point, tolerance)) {
    showNode(store, journal, *found);
    return *found;
  }
  const auto bar = store.header.barCount > 0 ? findBarThrough(store, point, tolerance) : std::nullopt;
  if (bar) {
    const TBarRec& b = store.BarTable()[at(*bar)];
    const Vec3 a = positionOf(store.node(b.firstNode));
    const Vec3 d = positionOf(store.node(b.secondNode)) - a;
    point = a + (norm(point - a) / norm(d)) * d;
  }
  const std::int32_t node = appendNodeAt(store, journal, point);
  if (bar) (void)splitBar(store, journal, ui, *bar, node);
  return node;
}

std::int32_t StoreBar(ModelStore& store, EditJournal& journal, std::int32_t number, std::int32_t n1, std::int32_t n2,
                      const BarFields& fields) {
  assert(n1 != n2);
  if (number > store.header.barCount) {
    const auto& bars = store.BarTable();
    for (std::size_t i = 0; i < bars.size(); ++i)
      if ((bars[i].firstNode == n1 && bars[i].secondNode == n2) || (bars[i].firstNode == n2 && bars[i].secondNode == n1)) {
        number = static_cast<std::int32_t>(i) + 1;
        break;
      }
  }
  const bool append = number > store.header.barCount;
  TBarRec bar = append ? TBarRec{} : store.BarTable()[at(number)];
  bar.firstNode = n1;
  bar.secondNode = n2;
  bar.directionPoint = fields.directionPoint;
  bar.quarterTurns = fields.quarterTurns;
  bar.material = fields.material;
  bar.secondMaterial = fields.secondMaterial;
  bar.section = fields.section;
  bar.secondSection = fields.secondSection;
  bar.firstEndCode = fields.firstEndCode;
  bar.secondEndCode = fields.secondEndCode;
  bar.taperPoint = fields.taperPoint;
  bar.axisCode = fields.axisCode;
  if (append) {
    number = store.appendBar(bar);
    EditJournal::Entry e;
    e.kind = Kind::BarAppended;
    e.number = number;
    journal.entries.push_back(e);
  } else {
    // Only active bars are rewritten; a hidden one comes back through
    // unhideBar, which keeps the count of hidden bars.
    assert(store.BarTable()[at(number)].isActive());
    overwriteBar(store, journal, number, bar);
  }
  for (std::int32_t n : {n1, n2})
    if (!store.NodeVisible()[at(n)]) {
      EditJournal::Entry e;
      e.kind = Kind::NodeFlags;
      e.number = n;
      e.oldVisible = 0;
      e.oldPickable = store.NodePickable()[at(n)];
      journal.entries.push_back(e);
      store.setNodeVisible(n, true);
    }
  return number;
}

void moveNode(ModelStore& store, EditJournal& journal, std::int32_t node, const Vec3& to) {
  EditJournal::Entry e;
  e.kind = Kind::NodeMoved;
  e.number = node;
  e.oldNode = store.node(node);
  journal.entries.push_back(e);
  store.editableNodes()[at(node)] = TNodeRec{to.x, to.y, to.z};
  store.ComputeBarCentres(barsAt(store, node));
}

}  // namespace tarvo
