#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include "jobfiles/job_file_set.h"

namespace tarvo {
namespace {

// The binding is checked by the compiler: JobFile's constructor is an
// immediate function that stops compilation on a size mismatch, so a wrong
// binding such as JobFile<TNodeRec>{"KIW"} cannot be written. The predicate
// it uses is checked here directly.
static_assert(recordFitsExtension<TNodeRec>("WEZ"));
static_assert(!recordFitsExtension<TNodeRec>("KIW"));    // 24-byte record, 72-byte file
static_assert(!recordFitsExtension<TNodeRec>("ITE"));    // a text file has no records
static_assert(!recordFitsExtension<TNodeRec>("XYZ"));    // unknown extension
static_assert(!recordFitsExtension<TNodeRec>("wez"));    // bindings are upper case
static_assert(files::kSWB.extension() == "SWB");

TEST(BoundFiles, JobFilesOpenTheBoundExtension) {
  JobFiles job(std::filesystem::path("/jobs/RAMA"));
  EXPECT_EQ(job.typed(files::kWEZ).path(), std::filesystem::path("/jobs/RAMA.WEZ"));
  EXPECT_EQ(recordSizeOf("wez"), TNodeRec::kSize);
}

}  // namespace
}  // namespace tarvo
