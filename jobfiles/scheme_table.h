#pragma once
// <job>.WAR as the header describes it: H + 1 blocks (one per combination
// set, H at header byte 387) of B + A records (B schemes at 260, A added
// variants at 300). Block 0 holds the model editor's scheme records; the
// results program keeps a copy of every record per set and appends one
// record per added variant to each block.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/load_scheme_record.h"
#include "platform/core/status.h"

namespace tarvo {

struct SchemeTable {
  std::size_t baseCount = 0;   // B: scheme records at the start of every block
  std::size_t addedCount = 0;  // A: added-variant records after them
  std::vector<std::vector<TLoadSchemeRec>> blocks;  // each of baseCount + addedCount records

  // Every block back to back, as the file holds them.
  std::vector<TLoadSchemeRec> records() const;
};

// Reads <job>.WAR. Without added variants and combination sets the file is
// one block of all its records, whatever the header's count (the loading
// checks mend that count). With them, a file that is not (H + 1) x (B + A)
// records is an error naming the file and the expected count, so no block is
// cut apart.
Result<SchemeTable> readSchemeTable(const JobFiles& job, const TJobHeaderRec& header);

// Writes the current scheme's record: in block 0 the record itself; in the
// other blocks that set's record with the load content of `record`, so every
// set keeps its own name, factors and attributes. A scheme beyond B inserts
// records after the B schemes of every block (zero records for schemes
// skipped over), before the added variants. Then the header's scheme count
// becomes the new B and the in-memory header is written to <job>.OGL (after
// .WAR, so a crash leaves a count the loading checks mend).
Status writeSchemeRecord(const JobFiles& job, TJobHeaderRec& header, std::int32_t scheme,
                         const TLoadSchemeRec& record);

}  // namespace tarvo
