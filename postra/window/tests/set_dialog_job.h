#pragma once
// A job of B schemes and A added variants whose .WAR (and .ZES) the test
// writes, opened as far as the dialogs of the combination sets need: the
// header and the current set read.

#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "postra/core/combination/combination_sets.h"
#include "tests/support/postra/hand_job.h"

namespace tarvo::test {

inline TLoadSchemeRec setRecord(const std::string& name, std::uint8_t attribute = 1, float plus = 1, float minus = 1) {
  TLoadSchemeRec r;
  r.name = name;
  r.plusFactor = plus;
  r.minusFactor = minus;
  r.participationMultiplier = 1;
  r.attribute = attribute;
  return r;
}

// `count` records "W1", "W2", ... all permanent with the factors 1.
inline std::vector<TLoadSchemeRec> permanentRecords(int count) {
  std::vector<TLoadSchemeRec> out;
  for (int k = 1; k <= count; ++k) out.push_back(setRecord(std::string("W").append(std::to_string(k))));
  return out;
}

struct SetDialogJob {
  void open(int schemes, int added, const std::vector<TLoadSchemeRec>& records, int highest = 0, int current = 0,
            const std::vector<std::string>& names = {}) {
    job.builder().node(0, 0, 0);
    job.calcNode(1, 0, 0, 0, 0);
    job.header().addedVariantCount = added;
    job.header().highestCombinationSet = static_cast<std::uint8_t>(highest);
    job.header().currentCombinationSet = static_cast<std::uint8_t>(current);
    job.header().minimumNumber = 1e-6f;
    job.write(schemes);
    ASSERT_TRUE(job.builder().job().typed(files::kWAR).rewriteOrDelete(records).isOk());
    std::vector<TCombinationSetRec> zes;
    for (const std::string& n : names) zes.push_back(TCombinationSetRec{n});
    if (!zes.empty()) {
      ASSERT_TRUE(job.builder().job().typed(files::kZES).rewrite(zes).isOk());
    }
    ASSERT_TRUE(StartStageOne(run.state, run.context, job.argument(), {800, 600}));
    ReadCombinationSet(run.state, run.context);
  }
  std::vector<TLoadSchemeRec> war() { return job.builder().job().readAll(files::kWAR).value(); }
  std::vector<std::string> zesNames() {
    std::vector<std::string> out;
    const auto records = job.builder().job().readAll(files::kZES).value();
    for (const auto& r : records) out.push_back(r.name);
    return out;
  }
  FileSet files() { return filesIn(job.dir().path()); }

  HandJob job;
  ResultsRun run{job.dir() / "setup.ini"};
};

}  // namespace tarvo::test
