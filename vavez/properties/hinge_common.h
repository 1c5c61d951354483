#pragma once
// What the hinge commands share between their units: the job's number
// format, writing a set of files with the header, and the pick flags.

#include <string_view>
#include <vector>

#include "jobfiles/record_tables.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/record_bytes.h"
#include "vavez/properties/hinges.h"

namespace tarvo::hinges {

NumberFormat formatOf(const HingeContext& c);

// Commits `set` with the header in memory; on failure the header and the
// bar table go back to `header` and `bars`, and the error is shown.
bool commitWithHeader(HingeContext& c, FileSetCommit& set, const TJobHeaderRec& header,
                      const std::vector<TBarRec>& bars);
// The bar file as the table stands, every bar (hidden ones too).
void stageBars(const ModelStore& store, FileSetCommit& set);
void putBars(ModelStore& store, const std::vector<TBarRec>& bars);

// The 1-based number of `wanted` among `records` (the file `extension` as
// read), appended and the file rewritten when none is equal. A new record
// beyond `limit` is refused with `refusal`; 0 then, and after a failed
// write, both told to the user.
template <typename T, typename Equal>
int storeOnce(HingeContext& c, const char* extension, std::vector<T> records, const T& wanted, Equal equal,
              std::size_t limit, std::string_view refusal) {
  if (const int found = findRecordNumber(records, wanted, equal); found > 0) return found;
  if (records.size() >= limit) {
    showWarning(c.ui, refusal);
    return 0;
  }
  records.push_back(wanted);
  FileSetCommit set;
  set.replace(c.state.store.job.path(extension), encodeRecords(records));
  if (Status st = set.commit(); !st) {
    showError(c.ui, st.message());
    return 0;
  }
  return static_cast<int>(records.size());
}

void setPickable(ModelStore& store, std::vector<std::uint8_t> nodes, std::vector<std::uint8_t> bars);
void applySelectionTool(EditorState& s);
// Bars on the sketch that carry a hinge.
bool hingedBarOnScreen(const EditorState& s);
void drawMarksOrModel(HingeContext& c);

}  // namespace tarvo::hinges
