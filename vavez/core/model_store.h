#pragma once
// The model editor's state of the open job: the job files, the header as it
// stands in memory and the geometry tables. The tables run in parallel (the
// flags of node n and the flags and centre of bar b sit at index n - 1 and
// b - 1), so every editor reads them freely but changes them only through the
// store's mutators, which keep them in step with each other and with the
// header's node and bar counts; checkInvariants states what that means. The
// program creates one store and passes it by reference; a test creates a
// fresh one. Other model files (materials, sections, supports, loads) are
// read from the job when an operation needs them.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "common/picture/pick_geometry.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "platform/core/status.h"

namespace tarvo {

class NumberMap;

// The model counts when the job was opened; a change of any of them makes the
// close sequence write a new thumbnail.
struct OpenCounts {
  std::int32_t nodes = 0;
  std::int32_t bars = 0;
  std::int32_t planeElements = 0;
  std::int32_t supports = 0;
};

// Shown and pickable flags (1 = yes) of every node and bar, one per element.
struct ElementFlags {
  std::vector<std::uint8_t> nodeVisible;
  std::vector<std::uint8_t> barVisible;
  std::vector<std::uint8_t> nodePickable;
  std::vector<std::uint8_t> barPickable;
};

// The auxiliary point tables bars refer to by number.
enum class AuxiliaryPoints { Direction, Taper };

class ModelStore {
 public:
  explicit ModelStore(JobFiles jobFiles) : job(std::move(jobFiles)) {}

  JobFiles job;
  TJobHeaderRec header;  // ModelChanged is header.modelChanged
  SortKeys sortKeys;
  OpenCounts countsAtOpen;

  bool modelChanged() const { return header.modelChanged != 0; }
  void setModelChanged() { header.modelChanged = 1; }
  ModelKind modelKind() const { return header.kind(); }

  // Node n is NodeTable()[n - 1], bar b is BarTable()[b - 1] (hidden bars
  // included); the flags and centres are indexed alike. DirectionPoints and
  // TaperPoints hold .KIE and .KIZ (empty when the file is missing),
  // NodalSystems .KIW in record order.
  const std::vector<TNodeRec>& NodeTable() const { return nodes_; }
  const std::vector<TBarRec>& BarTable() const { return bars_; }
  const std::vector<TDirectionPointRec>& DirectionPoints() const { return directionPoints_; }
  const std::vector<TDirectionPointRec>& TaperPoints() const { return taperPoints_; }
  const std::vector<TNodalSystemRec>& NodalSystems() const { return nodalSystems_; }
  const std::vector<std::array<double, 3>>& BarCentres() const { return barCentres_; }  // X, Y, Z of the midpoint, m
  const std::vector<std::uint8_t>& NodeVisible() const { return nodeVisible_; }    // 1 = an end of a shown bar
  const std::vector<std::uint8_t>& BarVisible() const { return barVisible_; }      // 1 = active and in the fragment
  const std::vector<std::uint8_t>& NodePickable() const { return nodePickable_; }  // 1 = the pending command may pick it
  const std::vector<std::uint8_t>& BarPickable() const { return barPickable_; }
  std::int32_t HiddenBarCount() const { return hiddenBarCount_; }
  // Element groups of .GRP and whether each is shown (1); the count is the
  // length of the flags, so the two cannot disagree.
  std::int32_t GroupCount() const { return static_cast<std::int32_t>(groupVisible_.size()); }
  const std::vector<std::uint8_t>& GroupVisible() const { return groupVisible_; }

  // The node of a 1-based number, whatever its sign.
  const TNodeRec& node(std::int32_t number) const {
    return nodes_[static_cast<std::size_t>(number < 0 ? -number : number) - 1];
  }

  // A whole new geometry, as opening a job puts it in place: the header's
  // node and bar counts follow the tables, every active bar is shown with its
  // two nodes, the shown nodes are pickable and no bar is, and every bar's
  // centre is computed.
  void replaceGeometry(std::vector<TNodeRec> nodes, std::vector<TBarRec> bars);
  // The flags of every element, as an undo step or a purge leaves them. Each
  // table is fitted to its elements (missing entries 0); a hidden bar is
  // neither shown nor pickable whatever the flags say.
  void setElementFlags(ElementFlags flags);

  // Appends a node, shown and pickable, and gives its number; the header's
  // node count grows with it.
  std::int32_t appendNode(const TNodeRec& node);
  // Appends a bar between existing nodes and gives its number; the header's
  // bar count grows with it, its centre is computed, and an active bar is
  // shown and pickable.
  std::int32_t appendBar(const TBarRec& bar);
  // Removes the nodes and bars the maps drop (maps of NumberMap::fromKept
  // over the current tables, or identity): the survivors close up in order
  // with their flags and centres, the header's counts follow, and each
  // surviving bar's nodes get their new numbers (the first keeps its sign). A
  // surviving bar at a removed node is left with node 0, which
  // checkInvariants reports.
  void removeElements(const NumberMap& nodeMap, const NumberMap& barMap);

  // Node coordinates and bar records edited in place; the tables keep their
  // lengths. A bar may be given other existing nodes, but it is hidden and
  // restored only through hideBar and unhideBar. Centres are not recomputed:
  // ComputeBarCentres does that for the bars at moved nodes.
  std::span<TNodeRec> editableNodes() { return nodes_; }
  std::span<TBarRec> editableBars() { return bars_; }

  // Hiding negates an active bar's first node and makes it neither shown
  // nor pickable; restoring makes a hidden bar active, and an active bar
  // shown. A number outside 1..bars is left alone. The nodes' flags are the
  // caller's: which nodes stay shown depends on the other bars.
  void hideBar(std::int32_t number);
  void unhideBar(std::int32_t number);
  void setNodeVisible(std::int32_t number, bool visible);

  // The bars' references to the points are the caller's to keep in range.
  void setDirectionPoints(std::vector<TDirectionPointRec> points) { directionPoints_ = std::move(points); }
  void setTaperPoints(std::vector<TDirectionPointRec> points) { taperPoints_ = std::move(points); }
  void setNodalSystems(std::vector<TNodalSystemRec> systems) { nodalSystems_ = std::move(systems); }
  // Keeps the points of the table that some bar (hidden ones included)
  // refers to, in their order, and gives each bar the new number of its
  // point. True when points were dropped.
  bool compactPoints(AuxiliaryPoints table);

  // One shown flag per group of .GRP.
  void setGroups(std::vector<std::uint8_t> visible) { groupVisible_ = std::move(visible); }
  // Appends a shown group; gives the new group count.
  std::int32_t addGroup();

  // Sets the centre of each listed bar (1-based) to the mean of its end
  // nodes, the first taken by its absolute value; a number outside the table
  // or a bar at a node outside it is skipped.
  void ComputeBarCentres(const std::vector<std::int32_t>& bars);
  void computeAllBarCentres();

  // What holds between any two mutations: every flag table and the centres
  // are as long as their element table, the header counts equal the table
  // lengths, every bar's nodes lie in 1..nodes (the first one by its
  // absolute value), no active bar joins a node to itself, HiddenBarCount
  // is the number of bars with a negative first node, a hidden bar is neither shown nor pickable, and no bar refers
  // to a direction or taper point beyond its table. An error names the first
  // breach found; a breach is a fault of the code, never of a job's data,
  // since loading repairs or refuses what a file brings (a bar of a file
  // that joins a node to itself is the model check's to report: the editing
  // commands never make one).
  Status checkInvariants() const;

 private:
  std::vector<TNodeRec> nodes_;
  std::vector<TBarRec> bars_;
  std::vector<TDirectionPointRec> directionPoints_;
  std::vector<TDirectionPointRec> taperPoints_;
  std::vector<TNodalSystemRec> nodalSystems_;
  std::vector<std::array<double, 3>> barCentres_;
  std::vector<std::uint8_t> nodeVisible_;
  std::vector<std::uint8_t> barVisible_;
  std::vector<std::uint8_t> nodePickable_;
  std::vector<std::uint8_t> barPickable_;
  std::int32_t hiddenBarCount_ = 0;
  std::vector<std::uint8_t> groupVisible_;
};

// Bars whose first node is negative.
std::int32_t countHiddenBars(const std::vector<TBarRec>& bars);
// The default axis code of a beam, plane-frame or grillage bar; the section
// turn becomes 0 and the model counts as changed. Other kinds: nothing.
void SetDefaultPlaneBarAxis(ModelStore& store, TBarRec& bar);

}  // namespace tarvo
