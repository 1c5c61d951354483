// The editor's tables a list shows, filled from the job's files.

#include "vavez/lists/list_reading.h"

#include <gtest/gtest.h>

#include <fstream>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

// Scheme A: a force at node 1 and a line load; scheme B: forces at nodes 2
// and 3; a mass at node 4.
class ListReading : public ::testing::Test {
 protected:
  void SetUp() override {
    JobBuilder b(folder.path(), "JOB", ModelKind::SpaceFrame);
    const int first = b.scheme("A");
    const int second = b.scheme("B");
    b.nodalForce(first, 1, 0, 0, -1);
    b.nodalForce(second, 2, 0, 0, -2);
    b.nodalForce(second, 3, 0, 0, -3);
    b.barLineLoad(first, 1, b.lineLoadType("q", 0, 0, -1));
    b.mass(4, 100);
    ASSERT_TRUE(b.write().isOk());
    state = std::make_unique<EditorState>(b.job());
    auto schemes = b.job().readAll(files::kWAR);
    ASSERT_TRUE(schemes.isOk());
    records = *schemes;
  }
  void current(std::int32_t scheme) {
    state->data.CurrentScheme = scheme;
    state->scheme.CurrentSchemeRecord = records[static_cast<std::size_t>(scheme - 1)];
  }

  TempFolder folder;
  std::unique_ptr<EditorState> state;
  std::vector<TLoadSchemeRec> records;
};

TEST_F(ListReading, TheCurrentSchemesRaisedKindsAndTheWholeLists) {
  current(2);
  ASSERT_TRUE(readListTables(*state).isOk());
  const SchemeState& s = state->scheme;
  ASSERT_EQ(s.SchemeNodalForces.size(), 2u);
  EXPECT_EQ(s.SchemeNodalForces[0].node, 2);
  EXPECT_TRUE(s.SchemeBeamLineLoads.empty());  // scheme B has none
  ASSERT_EQ(state->scheme.ConcentratedMasses.size(), 1u);
  EXPECT_EQ(state->scheme.ConcentratedMasses[0].node, 4);
}

TEST_F(ListReading, AKindTheRecordDoesNotRaiseIsNotRead) {
  current(1);
  state->scheme.CurrentSchemeRecord.setLoadKind(LoadKind::BarLineLoads, false);
  ASSERT_TRUE(readListTables(*state).isOk());
  EXPECT_EQ(state->scheme.SchemeNodalForces.size(), 1u);
  EXPECT_TRUE(state->scheme.SchemeBeamLineLoads.empty());
}

TEST_F(ListReading, TablesHoldingEditsKeepThemAndNoSchemeReadsNone) {
  current(1);
  TNodalForceRec edited{};
  edited.scheme = 1;
  edited.node = 9;
  state->scheme.SchemeNodalForces = {edited};
  ASSERT_TRUE(readListTables(*state).isOk());
  ASSERT_EQ(state->scheme.SchemeNodalForces.size(), 1u);
  EXPECT_EQ(state->scheme.SchemeNodalForces[0].node, 9);
  EXPECT_EQ(state->scheme.SchemeBeamLineLoads.size(), 1u);

  auto fresh = std::make_unique<EditorState>(state->store.job);
  fresh->scheme.CurrentSchemeRecord = records[1];
  ASSERT_TRUE(readListTables(*fresh).isOk());
  EXPECT_TRUE(fresh->scheme.SchemeNodalForces.empty());
  EXPECT_EQ(fresh->scheme.ConcentratedMasses.size(), 1u);
}

TEST_F(ListReading, ARaggedFileIsReportedByName) {
  current(1);
  { std::ofstream(state->store.job.path("SKU"), std::ios::app | std::ios::binary) << "abc"; }
  const Status st = readListTables(*state);
  EXPECT_EQ(st.kind(), StatusKind::Damaged);
  EXPECT_NE(st.message().find("SKU"), std::string::npos);
  EXPECT_TRUE(state->scheme.SchemeNodalForces.empty());
}

}  // namespace
}  // namespace tarvo::test
