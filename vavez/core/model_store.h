#pragma once
// The model editor's state of the open job: the job files, the header as it
// stands in memory and the geometry tables every editor reads and writes
// directly. The program creates one store and passes it by reference; a test
// creates a fresh one. Other model files (materials, sections, supports,
// loads) are read from the job when an operation needs them.

#include <array>
#include <cstdint>
#include <vector>

#include "jobfiles/geometry_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"

namespace tarvo {

// The key array and the parallel item array that `QuickSortKeys` orders;
// positions 1..N are entries 0..N-1.
struct SortKeys {
  std::vector<double> keys;
  std::vector<std::int32_t> items;
};

// The model counts when the job was opened; a change of any of them makes the
// close sequence write a new thumbnail.
struct OpenCounts {
  std::int32_t nodes = 0;
  std::int32_t bars = 0;
  std::int32_t planeElements = 0;
  std::int32_t supports = 0;
};

struct ModelStore {
  explicit ModelStore(JobFiles jobFiles) : job(std::move(jobFiles)) {}

  JobFiles job;
  TJobHeaderRec header;  // ModelChanged is header.modelChanged

  // Node n is NodeTable[n - 1]; the table may hold more entries than the
  // header counts while an editor appends.
  std::vector<TNodeRec> NodeTable;
  std::vector<TBarRec> BarTable;                  // hidden bars included
  std::vector<TDirectionPointRec> DirectionPoints;  // .KIE; empty when the file is missing
  std::vector<TDirectionPointRec> TaperPoints;      // .KIZ; empty when missing
  std::vector<TNodalSystemRec> NodalSystems;        // .KIW in record order
  std::vector<std::array<double, 3>> BarCentres;  // X, Y, Z of each bar's midpoint, m
  std::vector<std::uint8_t> NodeVisible;   // 1 = an end of a shown bar
  std::vector<std::uint8_t> BarVisible;    // 1 = active and inside the shown fragment
  std::vector<std::uint8_t> NodePickable;  // 1 = the pending command may pick it
  std::vector<std::uint8_t> BarPickable;
  std::int32_t HiddenBarCount = 0;

  // Element groups of .GRP and whether each is shown (1).
  std::int32_t GroupCount = 0;
  std::vector<std::uint8_t> GroupVisible;

  SortKeys sortKeys;
  OpenCounts countsAtOpen;

  bool modelChanged() const { return header.modelChanged != 0; }
  void setModelChanged() { header.modelChanged = 1; }
  ModelKind modelKind() const { return static_cast<ModelKind>(header.modelKind); }
  // The node of a 1-based number, whatever its sign.
  const TNodeRec& node(std::int32_t number) const {
    return NodeTable[static_cast<std::size_t>(number < 0 ? -number : number) - 1];
  }
};

// Bars whose first node is negative.
std::int32_t countHiddenBars(const std::vector<TBarRec>& bars);
// Sets BarCentres of each listed bar (1-based) to the mean of its end nodes,
// the first taken by its absolute value; the table is sized to the bars.
void ComputeBarCentres(ModelStore& store, const std::vector<std::int32_t>& bars);
void computeAllBarCentres(ModelStore& store);
// The default axis code of a beam, plane-frame or grillage bar; the section
// turn becomes 0 and the model counts as changed. Other kinds: nothing.
void SetDefaultPlaneBarAxis(ModelStore& store, TBarRec& bar);
// NodeVisible := 1 for both nodes of every shown active bar, 0 elsewhere.
void markVisibleNodes(ModelStore& store);

}  // namespace tarvo
