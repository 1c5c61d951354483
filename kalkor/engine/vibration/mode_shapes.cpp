/*
 * Flattens the eigenvector columns, mode by mode, into one run of node displacement records and
 * rewrites the result file with them.
 */
#include "kalkor/engine/vibration/mode_shapes.h"
#include "jobfiles/bound_files.h"

#include "kalkor/engine/results/result_files.h"

namespace tarvo {

std::vector<TNodeDisplacementRec> ModeShapeRecords(const CalcModel& model, const VectorBlock& modes) {
  std::vector<TNodeDisplacementRec> records;
  records.reserve(modes.columns() * model.calcNodeCount());
  for (std::size_t m = 0; m < modes.columns(); ++m) {
    const auto mode = NodeDisplacementRecords(model, modes.columnSpan(m));
    records.insert(records.end(), mode.begin(), mode.end());
  }
  return records;
}

Status WriteModeShapes(RunState& s, const VectorBlock& modes) {
  // The model is dereferenced just below, so a run without one ends here, before the file is
  // touched.
  if (!s.solve.model) return Status::invalid("Brak modelu obliczeniowego");
  return s.results.typed(files::kPRD).writeFresh(ModeShapeRecords(*s.solve.model, modes));
}

}  // namespace tarvo
