/*
 * Builds the bar and node model of a run from the node tables in memory and the active bar
 * records. BuildCalcModel checks each record while it fills the bar list and the map from bar
 * number to position. EnsureCalcModel keeps the result in the run state, so later calls get the
 * same object and the node tables must be read before the first.
 */
#include "kalkor/engine/model/calc_model_builder.h"
#include "jobfiles/bound_files.h"

#include <string>

namespace tarvo {

namespace {

Status besError(const JobFiles& job, std::size_t record, const std::string& what) {
  return Status::damaged(job.path("BES").string() + ", rekord " + std::to_string(record + 1) + ": " + what);
}

}  // namespace

Result<std::vector<TEquationBarRec>> ReadActiveBars(const JobFiles& job, const TJobHeaderRec& header) {
  return job.readFirstRequired(files::kBES, header.activeBarCount);
}

Result<CalcModel> BuildCalcModel(const NodeTables& tables, const TJobHeaderRec& header,
                                 const std::vector<TEquationBarRec>& activeBars, const JobFiles& job) {
  CalcModel m;
  m.kind = header.kind();
  m.planeInXZ = header.planeInXZ != 0;
  m.nodeMap = tables.NodeMap;
  m.coords = tables.CalcNodeCoords;
  m.equations.assign(tables.equationNumbers.begin(), tables.equationNumbers.end());
  if (tables.NodeAxesIndex) {
    const auto& index = *tables.NodeAxesIndex;
    m.nodeAxes.resize(m.coords.size());
    for (std::size_t k = 0; k < m.nodeAxes.size() && k < index.size(); ++k) {
      const auto c = static_cast<std::int32_t>(k + 1);
      // The flag separates user systems from the later ones: with NodalSystemCount 2, index 2 sets
      // it, while index 3 still brings its axes but leaves it false.
      m.nodeAxes[k] = {tables.nodeAxes(c), index[k] >= 1 && index[k] <= tables.NodalSystemCount};
    }
  }
  if (tables.DirectionPoints)
    for (const TDirectionPointRec& p : *tables.DirectionPoints) m.directionPoints.push_back({p.x, p.y, p.z});

  const auto nodes = static_cast<std::int32_t>(m.coords.size());
  m.bars.reserve(activeBars.size());
  for (std::size_t p = 0; p < activeBars.size(); ++p) {
    const TEquationBarRec& rec = activeBars[p];
    if (rec.barNumber < 1) return besError(job, p, "pręt " + std::to_string(rec.barNumber));
    for (std::int32_t node : {rec.bar.firstNode, rec.bar.secondNode})
      if (node < 1 || node > nodes)
        return besError(job, p, "węzeł " + std::to_string(node) + " nie jest węzłem obliczeniowym");
    m.bars.push_back({rec.barNumber, rec.lengthRatio, rec.bar});
    // The map grows to the largest bar number met, with 0 in the gaps. Bars 3 and 1 in that order
    // give {2, 0, 1}; if a number repeats, the later record wins.
    if (static_cast<std::size_t>(rec.barNumber) > m.barMap.size()) m.barMap.resize(rec.barNumber, 0);
    m.barMap[static_cast<std::size_t>(rec.barNumber - 1)] = static_cast<std::int32_t>(p + 1);
  }
  return m;
}

Result<const CalcModel*> EnsureCalcModel(RunState& s) {
  if (s.solve.model) return &*s.solve.model;
  if (!s.tables) return Status::invalid(s.job.path("WES").string() + ": tablice węzłów nie zostały wczytane");
  auto bars = ReadActiveBars(s.job, s.header);
  if (!bars) return bars.status();
  auto model = BuildCalcModel(*s.tables, s.header, *bars, s.job);
  if (!model) return model.status();
  // The pointer returned refers into the run state, so it holds only while this model is not
  // replaced.
  s.solve.model = std::move(*model);
  return &*s.solve.model;
}

}  // namespace tarvo
