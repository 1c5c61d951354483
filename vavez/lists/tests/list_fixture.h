#pragma once
// Small jobs written by the job builder, opened into a store, and the lists
// built over them with a fixed-pitch measurer (8 pixels a list character, 1
// a header character, so a title rarely widens its column: a column is at
// least 2 characters).

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/model_store.h"
#include "vavez/lists/list_build.h"

namespace tarvo::test {

struct ListFixture : ::testing::Test {
  TempFolder folder;
  FixedPitchMeasurer measurer{8, 1, 96};
  SchemeState scheme;
  LoadsData loads;
  BoundaryState boundary;
  std::vector<std::int32_t> picked;
  std::function<std::array<double, 6>(std::int32_t)> sums;

  JobBuilder job(ModelKind kind, std::uint8_t decimals = 2) {
    JobBuilder b(folder.path(), "JOB", kind);
    b.header().listDecimals = decimals;
    return b;
  }

  // Writes the job and opens a store on it with its geometry.
  ModelStore open(JobBuilder& b) {
    EXPECT_TRUE(b.write().isOk());
    ModelStore store(b.job());
    auto header = readJobHeader(b.job().path("OGL"));
    EXPECT_TRUE(header.isOk());
    if (header) store.header = *header;
    auto nodes = b.job().exists("WEZ") ? b.job().readAll(files::kWEZ) : Result<std::vector<TNodeRec>>(std::vector<TNodeRec>{});
    auto bars = b.job().exists("BEL") ? b.job().readAll(files::kBEL) : Result<std::vector<TBarRec>>(std::vector<TBarRec>{});
    EXPECT_TRUE(nodes.isOk() && bars.isOk());
    store.replaceGeometry(*nodes, *bars);
    return store;
  }

  BuiltList build(ListKind kind, const ModelStore& store) {
    ListInput in{store, picked, scheme, loads, boundary, measurer, sums, NumberFormat{}};
    auto list = BuildList(kind, in);
    EXPECT_TRUE(list.isOk()) << list.message();
    return list ? *list : BuiltList{};
  }
};

inline std::vector<std::string> titlesOf(const BuiltList& list) {
  std::vector<std::string> out;
  for (const auto& s : list.sections) out.push_back(s.title);
  return out;
}

}  // namespace tarvo::test
