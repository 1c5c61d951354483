#pragma once
// Where a frame bar's first-layer section values come from: the section
// table, a jointed timber section computed with the bar's own span, or a
// tapered section computed from the bar's end nodes. Section files are read
// once per section for the whole phase.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "jobfiles/section_file.h"
#include "kalkor/engine/model/element_tables.h"
#include "kalkor/engine/elements/jointed_timber_section.h"
#include "kalkor/engine/model/section_file_adapters.h"
#include "kalkor/engine/elements/small_matrix.h"
#include "kalkor/engine/elements/tapered_section.h"

namespace tarvo {

// The section file of section n, or why it cannot be read.
using SectionFileLoader = std::function<Result<SectionFileData>(int section)>;

// The section files <job>.NNN beside the job.
SectionFileLoader jobSectionFiles(const std::filesystem::path& jobBase);

struct BarSectionQuery {
  int section = 0;                  // section number of the bar, 0 = none
  Vec3 node1, node2;                // end nodes [m]
  std::optional<Vec3> taperPoint;   // the bar's taper reference point
  double span = 0;                  // jointed timber span [m], 0 = rigid joints
};

struct BarSectionChoice {
  SectionValues values;
  double massArea = 0;      // [m²] real area of the bar's section
  bool taperFailed = false;  // a tapered section could not be evaluated
};

class FrameSectionSources {
 public:
  FrameSectionSources(std::vector<SectionEntry> table, SectionFileLoader loader, NumberParser parse);

  // Table values of section n (entry 0 for a number beyond the table).
  const SectionEntry& entry(int section) const;

  // A jointed timber section is computed for every bar with its own span; a
  // tapered section whose file or taper point fails is treated as constant
  // for the rest of the phase, and this bar reports the failure. A tapered
  // shape whose rule gives no torsion term keeps the table's torsion
  // constant, so the bar does not lose its torsional stiffness.
  BarSectionChoice firstLayer(const BarSectionQuery& bar);

 private:
  const std::optional<TimberSectionData>& timberData(int section);
  const std::optional<TaperSectionData>& taperData(int section);

  std::vector<SectionEntry> table_;
  SectionFileLoader loader_;
  NumberParser parse_;
  std::map<int, std::optional<TimberSectionData>> timber_;
  std::map<int, std::optional<TaperSectionData>> taper_;
};

}  // namespace tarvo
