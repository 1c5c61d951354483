// Scratch files and logs are made anew in the job folder: a link planted
// under a scratch file's name is removed, never written through.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kalkor/engine/scratch/banded_scratch_files.h"
#include "kalkor/engine/scratch/element_scratch_files.h"
#include "kalkor/engine/scratch/scratch_record_store.h"
#include "kalkor/engine/scratch/scratch_records.h"
#include "kalkor/engine/vibration/eigen_log.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

// Each case runs one writer in a folder where its file's name is already a link to a file in a
// second folder, then looks at the name, the new file and the link's target.
TEST(ScratchFiles, PlantedLinkIsReplacedNotFollowed) {
  struct Case {
    std::string name;
    // Returns the first status that fails, so the assertion in the loop can print its message.
    std::function<Status(const std::filesystem::path& folder)> write;
  };
  const std::vector<Case> cases = {
      {kAssembledRowsFileName,
       [](const auto& folder) {
         auto file = BandRowFile::create(folder / kAssembledRowsFileName, 2);
         if (!file) return file.status();
         const double row[2] = {1, 2};
         if (Status s = file->WriteBlockRow(row); !s) return s;
         return file->close();
       }},
      {kDisplacementFileName,
       [](const auto& folder) {
         auto writer = DisplacementFileWriter::create(folder / kDisplacementFileName, 1);
         if (!writer) return writer.status();
         const double value = 0.5;
         if (Status s = writer->appendColumn(&value, 1); !s) return s;
         return writer->close();
       }},
      {kCorrectionFileName,
       [](const auto& folder) {
         // Were the record kept in memory, nothing would touch the link and the case would fail.
         ScratchRecordStore<TCorrectionRec> store(folder / kCorrectionFileName, 0);  // no memory: to the file
         return store.append(TCorrectionRec{});
       }},
      {kElementMatrixFileName,
       [](const auto& folder) {
         ElementScratchFiles files(folder);
         if (Status s = files.begin(1, 0); !s) return s;
         if (Status s = files.append(BarElement{}); !s) return s;
         return files.finish();
       }},
      {"JOB.ITD",
       [](const auto& folder) { return WriteEigenLog(folder / "JOB.ITD", {1.0}, {0.5}, NumberFormat{}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New folders for each case; the victim lies outside the job folder, so only a write through
    // the link can reach it.
    TempFolder job, elsewhere;
    const auto victim = elsewhere / "victim";
    test::writeBytes(victim, {'k', 'e', 'e', 'p'});
    std::filesystem::create_symlink(victim, job / c.name);

    const Status written = c.write(job.path());
    ASSERT_TRUE(written) << written.message();
    EXPECT_FALSE(std::filesystem::is_symlink(job / c.name));
    // file_size follows links: an untouched link would pass here with the victim's 4 bytes, so the
    // is_symlink check above is needed too.
    EXPECT_GT(std::filesystem::file_size(job / c.name), 0u);
    // Comparing the whole content catches a victim that was emptied on opening as well as one
    // overwritten.
    EXPECT_EQ(test::readBytes(victim), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
  }
}

}  // namespace
}  // namespace tarvo
