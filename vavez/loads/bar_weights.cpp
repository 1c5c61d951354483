/*
 * Loads a job's material and section tables and works out the area a bar's weight is taken from.
 * read() has to succeed first: until then the tables are empty and the lookups give zero.
 * barArea() answers plain bars from the table and turns to the section file only for tapered ones.
 */
#include "vavez/loads/bar_weights.h"

#include <cmath>

#include "jobfiles/bound_files.h"
#include "vavez/core/tapered_bar_area.h"

namespace tarvo {

bool BarWeights::read() {
  const JobFiles& job = s_.store.job;
  const TJobHeaderRec& h = s_.store.header;
  // A count of zero skips the file, so a job without materials or sections gives empty tables
  // instead of an error.
  auto materials = h.materialCount > 0 ? job.readFirst(files::kMAT, h.materialCount)
                                       : Result<std::vector<TMaterialRec>>(std::vector<TMaterialRec>{});
  auto sections = h.sectionCount > 0 ? job.readFirst(files::kPRZ, h.sectionCount)
                                     : Result<std::vector<TSectionRec>>(std::vector<TSectionRec>{});
  if (!materials || !sections) {
    showError(ui_, !materials ? materials.message() : sections.message());
    return false;
  }
  materials_ = std::move(*materials);
  sections_ = std::move(*sections);
  return true;
}

std::optional<double> BarWeights::barArea(const TBarRec& b) {
  const TSectionRec* p = section(b.section);
  if (!p) return 0.0;
  // A slope smaller than 0.1 either way counts as none: -0.05 gives the plain area.
  const double slope = p->varying != 0 && std::fabs(p->slope) >= 0.1 ? p->slope : 0.0;
  const auto& points = s_.store.TaperPoints();
  if (slope == 0 || b.taperPoint < 1 || static_cast<std::size_t>(b.taperPoint) > points.size())
    return p->area / 1e4;
  // Successive bars of one section share the contour; the number is set only after a good read.
  if (contourSection_ != b.section) {
    const auto file = MakeSectionFileName(s_.store.job.base(), b.section);
    const auto data = readSectionFile(file);
    if (!data || data->figures.empty()) {
      showError(ui_, "Nie można odczytać pliku przekroju " + file.filename().string(),
                data ? std::string("Brak figur przekroju") : data.message());
      return std::nullopt;
    }
    contour_ = data->figures.front();
    contourSection_ = b.section;
  }
  // Both node numbers must lie within the table here; ComputeModelMass skips other bars
  // beforehand.
  const auto& nodes = s_.store.NodeTable();
  return ComputeTaperedBarArea(nodes[static_cast<std::size_t>(b.firstNode - 1)],
                               nodes[static_cast<std::size_t>(b.secondNode - 1)], slope,
                               points[static_cast<std::size_t>(b.taperPoint - 1)], contour_);
}

}  // namespace tarvo
