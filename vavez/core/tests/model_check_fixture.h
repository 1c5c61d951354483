#pragma once
// The job the model-check tests spoil one way each, and their helpers.

#include <gtest/gtest.h>

#include "vavez/core/job_loading.h"
#include "vavez/core/model_check.h"
#include "tests/support/store_fixture.h"

namespace tarvo::test {

using Numbers = std::vector<std::int32_t>;
inline constexpr ComponentFlags kFixed{1, 1, 1, 1, 1, 1};

// A space-frame portal: columns 1-2 and 4-3 of 3 m, beam 2-3 of 4 m, fixed
// at the feet, one scheme with a force at node 2. It passes the check as
// it is; each test spoils it in one way.
class ModelCheck : public ::testing::Test {
 protected:
  JobBuilder portal(ModelKind kind = ModelKind::SpaceFrame) {
    JobBuilder b(folder_.path(), "JOB", kind);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(0, 0, 3);
    b.node(4, 0, 3);
    b.node(4, 0, 0);
    b.bar(1, 2);
    b.bar(2, 3);
    b.bar(4, 3);
    b.rigidSupport(1, kFixed);
    b.rigidSupport(4, kFixed);
    b.nodalForce(b.scheme("G"), 2, 10, 0, 0);
    return b;
  }

  ModelStore open(JobBuilder& b) {
    EXPECT_TRUE(b.write().isOk());
    ModelStore store = openStore(b.job());
    ScriptedUserInterface ui;
    EXPECT_TRUE(LoadJobModel(store, ui));
    EXPECT_TRUE(ui.messages().empty()) << texts(ui).front();
    return store;
  }

  ModelCheckOutcome check(ModelStore& store, ScriptedUserInterface& ui, const ModelCheckServices& services = {}) {
    auto outcome = CheckModelForCalculation(store, ui, services);
    EXPECT_TRUE(outcome.isOk()) << outcome.message();
    return outcome ? *outcome : ModelCheckOutcome{};
  }

  template <typename T>
  void appendToFile(const JobFiles& job, std::string_view extension, const T& record) {
    ASSERT_TRUE(job.typed<T>(extension).append(record).isOk());
  }

  TempFolder folder_;
};

}  // namespace tarvo::test
