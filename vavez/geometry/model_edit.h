#pragma once
// The edits of the geometry commands that the model store's own mutators do
// not make: a node at a point (an existing one within the pick tolerance, or
// a new one that splits the bar it falls on), a bar stored between two
// nodes, a node moved. Every geometry command writes the tables through
// these, never by hand, and each records in an EditJournal what it did, so a
// command can take its last step back exactly: appended bars removed,
// overwritten and split bars given their old records, per-bar load and
// subsoil files given their old contents, nodes shown again or hidden as
// they were. Nodes a step appended stay in the table, hidden, since their
// numbers may already be known elsewhere.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/core/user_interface.h"
#include "common/geometry/vec3.h"
#include "jobfiles/geometry_records.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"
#include "vavez/geometry/edit_journal.h"

namespace tarvo {

// Takes back every entry after `mark` (a size() taken earlier), newest
// first, and drops them. The files are restored first, as one set; when
// that fails the error names the file and nothing is taken back, so the
// tables and the files still agree and the revert can be tried again.
Status revertTo(ModelStore& store, EditJournal& journal, std::size_t mark);

// The first node, by number, whose X, Y and Z each lie within `tolerance`
// of the point (hidden nodes included); nullopt when none does.
std::optional<std::int32_t> findNodeNear(const ModelStore& store, const Vec3& point, double tolerance);

// The first active bar, by number, on which the point lies: strictly inside
// the box of its ends widened by the tolerance, and within the tolerance of
// its line; nullopt when none.
std::optional<std::int32_t> findBarThrough(const ModelStore& store, const Vec3& point, double tolerance);

// A node appended at the point without looking for one there, shown and
// pickable.
std::int32_t appendNodeAt(ModelStore& store, EditJournal& journal, const Vec3& point);

// findNodeNear, or a node appended at the point; the node is shown and
// pickable afterwards. Splits nothing.
std::int32_t findOrAppendNode(ModelStore& store, EditJournal& journal, const Vec3& point, double tolerance);

// The node at a point for every command that needs one: an existing node
// within the header's PickTolerance, or a new node; a new node on an active
// bar is moved onto the bar's line (at its distance from the bar's first
// node, written back into `point`) and splits the bar there, and the bar's
// per-bar load and subsoil records are copied to the new part. Copies that
// cannot be written are reported through `ui`; the bar then stays whole, so
// no part is left without the loads of the bar.
std::int32_t SplitBarAtNode(ModelStore& store, EditJournal& journal, UserInterface& ui, Vec3& point);

// The fields StoreBar writes (the other bytes of an appended bar are zero,
// those of a reused record keep their value).
struct BarFields {
  std::int32_t directionPoint = 0;
  std::uint8_t material = 0, secondMaterial = 0;
  std::uint8_t section = 0, secondSection = 0;
  std::uint8_t firstEndCode = 0, secondEndCode = 0;
  std::int32_t taperPoint = 0;
  std::uint8_t axisCode = 0;
  std::uint8_t quarterTurns = 0;
};

// Writes bar `number` from node n1 to node n2. A number past the bar count
// takes the place of the first active bar that already joins the two nodes
// (either way round) or else appends a bar; a number within the count
// overwrites that bar. Both nodes become shown. Gives the bar's number. The
// nodes must differ: no bar joins a node to itself.
std::int32_t StoreBar(ModelStore& store, EditJournal& journal, std::int32_t number, std::int32_t n1,
                      std::int32_t n2, const BarFields& fields);

// New coordinates of a node, with the centres of the bars at it.
void moveNode(ModelStore& store, EditJournal& journal, std::int32_t node, const Vec3& to);

inline Vec3 positionOf(const TNodeRec& n) { return {n.x, n.y, n.z}; }

}  // namespace tarvo
