#pragma once
// Edits of single records of a job on disk, for tests that damage one field
// and see what the programs make of it.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "jobfiles/bound_files.h"
#include "jobfiles/job_header.h"

namespace tarvo::test {

// Reads record `index` (0-based) of `file`, lets `edit` change it and
// writes it back in place.
template <typename T>
void editRecord(const JobFiles& job, const JobFile<T>& file, std::size_t index, const std::function<void(T&)>& edit) {
  auto record = job.typed(file).read(index);
  ASSERT_TRUE(record.isOk()) << record.message();
  edit(*record);
  ASSERT_TRUE(job.typed(file).write(index, *record).isOk());
}

// The same for the job header (.OGL).
inline void editHeader(const JobFiles& job, const std::function<void(TJobHeaderRec&)>& edit) {
  auto header = readJobHeader(job.path("OGL"));
  ASSERT_TRUE(header.isOk());
  edit(*header);
  ASSERT_TRUE(writeJobHeader(job.path("OGL"), *header).isOk());
}

}  // namespace tarvo::test
