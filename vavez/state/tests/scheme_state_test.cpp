// The one rule by which the drawing fills an empty scheme list from its file.

#include "vavez/state/scheme_state.h"

#include <gtest/gtest.h>

#include "platform/core/file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

TNodalForceRec force(std::int32_t node, std::int32_t scheme) {
  TNodalForceRec f;
  f.node = node, f.scheme = scheme, f.pz = static_cast<float>(node);
  return f;
}

class SchemeLists : public ::testing::Test {
 protected:
  test::TempFolder folder;
  JobFiles job{folder.path(), "OBC"};
};

TEST_F(SchemeLists, EmptyListTakesTheSchemesRecordsInFileOrder) {
  ASSERT_TRUE(job.typed(files::kSKU).rewrite({force(3, 2), force(1, 1), force(2, 2)}).isOk());
  std::vector<TNodalForceRec> list;
  ASSERT_TRUE(fillSchemeList(job, files::kSKU, 2, list).isOk());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].node, 3);
  EXPECT_EQ(list[1].node, 2);
}

TEST_F(SchemeLists, ListWithUnsavedEditsIsKeptAndAMissingFileLeavesItEmpty) {
  ASSERT_TRUE(job.typed(files::kSKU).rewrite({force(3, 2)}).isOk());
  std::vector<TNodalForceRec> edited{force(7, 2)};
  ASSERT_TRUE(fillSchemeList(job, files::kSKU, 2, edited).isOk());
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited[0].node, 7);
  std::vector<TInitialDisplacementRec> none;
  ASSERT_TRUE(fillSchemeList(job, files::kPRW, 2, none).isOk());
  EXPECT_TRUE(none.empty());
}

TEST_F(SchemeLists, RaggedFileIsDamagedAndLeavesTheListEmpty) {
  ASSERT_TRUE(writeFileAtomically(job.path("SKU"), std::vector<std::uint8_t>(40, 0)).isOk());
  std::vector<TNodalForceRec> list;
  const Status status = fillSchemeList(job, files::kSKU, 0, list);
  EXPECT_EQ(status.kind(), StatusKind::Damaged);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace tarvo
