#pragma once
// The lists show the tables the editor keeps: the current scheme's records,
// the masses and the boundary conditions. A table no one has loaded yet is
// read from its file when a list opens, as the drawing does; one that holds
// records keeps them, since they are the edits not yet saved.

#include <cstdint>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "platform/core/status.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// The records of `scheme` (1-based) from a file that holds the schemes in
// ascending order: read from the start, stopping at the first record of a
// later scheme. A missing file gives none.
template <typename T>
Result<std::vector<T>> readSchemeRecords(const JobFiles& job, const JobFile<T>& file, std::int32_t scheme) {
  std::vector<T> out;
  if (!job.exists(file.extension())) return out;
  auto all = job.readAll(file);
  if (!all) return all.status();
  for (const T& r : *all) {
    if (r.scheme > scheme) break;
    if (r.scheme == scheme) out.push_back(r);
  }
  return out;
}

// Fills the empty tables of `s` the lists read: of the current scheme
// (CommandData::CurrentScheme, 0 for none) each kind the scheme's record
// raises, and the masses and boundary-condition files whole. A damaged file
// is reported by name and leaves its table empty.
Status readListTables(EditorState& s);

}  // namespace tarvo
