/*
 * Checks how lists edited in memory go back to their job files. A flush drops records without a
 * positive node or bar, writes the rest and unloads the list; if nothing is left it deletes the
 * file. A list that is not loaded leaves its file untouched, and a failed flush keeps the list
 * loaded. flushConstraintLists does this for two lists and tells whether any constraint remains.
 */
#include "jobfiles/structure_flush.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

// The tests pass a zero or negative node to get a record that the flush must drop.
TRemovedDofRec removedAt(std::int32_t node) {
  TRemovedDofRec r;
  r.node = node;
  r.removed = {1, 0, 0, 0, 0, 0};
  return r;
}

TDependentNodesRec linkOf(std::int32_t a, std::int32_t b) {
  TDependentNodesRec r;
  r.nodeA = a;
  r.nodeB = b;
  r.common = {1, 1, 1, 0, 0, 0};
  return r;
}

TEST(StructureFlush, WritesRecordsOfAPositiveNodeAndUnloadsTheList) {
  TempFolder dir;
  JobFiles job(dir.path(), "A");
  // Of the nodes 0, 3, -2 and 5 only 3 and 5 are positive, and they must be written in this order.
  LoadedList<TRemovedDofRec> removed = std::vector{removedAt(0), removedAt(3), removedAt(-2), removedAt(5)};
  auto outcome = flushRemovedDofs(job, removed);
  // The result is checked before it is dereferenced below, since a failed outcome holds no value.
  ASSERT_TRUE(outcome.isOk()) << outcome.message();
  EXPECT_EQ(*outcome, FlushOutcome::Written);
  EXPECT_FALSE(removed.has_value());
  auto back = job.typed(files::kWIE).readAll();
  ASSERT_TRUE(back.isOk());
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].node, 3);
  EXPECT_EQ((*back)[1].node, 5);

  // A list that is not loaded leaves its file alone.
  EXPECT_EQ(*flushRemovedDofs(job, removed), FlushOutcome::NotLoaded);
  EXPECT_EQ(*job.typed(files::kWIE).count(), 2u);
}

TEST(StructureFlush, AFlushThatWritesNothingDeletesTheFile) {
  TempFolder dir;
  JobFiles job(dir.path(), "A");
  // Each file starts with one record, so its absence afterwards can only come from the flush.
  ASSERT_TRUE(job.typed(files::kZAL).rewrite({linkOf(1, 2)}).isOk());
  ASSERT_TRUE(job.typed(files::kEGR).rewrite({TSubsoilElementRec{.bar = 4}}).isOk());
  ASSERT_TRUE(job.typed(files::kNPD).rewrite({TNonlinearSupportRec{.node = 4}}).isOk());
  ASSERT_TRUE(job.typed(files::kTGR).rewrite({TSubsoilTypeRec{}}).isOk());

  // A zero in the first node is enough to drop the link, although the second node is positive.
  LoadedList<TDependentNodesRec> links = std::vector{linkOf(0, 2)};
  LoadedList<TSubsoilElementRec> elements = std::vector{TSubsoilElementRec{.bar = 0}};
  LoadedList<TNonlinearSupportRec> nonlinear = std::vector{TNonlinearSupportRec{.node = -4}};
  // Loaded but empty, which differs from not loaded: the user has removed the last type, so the
  // file has to go.
  LoadedList<TSubsoilTypeRec> types = std::vector<TSubsoilTypeRec>{};
  EXPECT_EQ(*flushNodeLinks(job, links), FlushOutcome::FileDeleted);
  EXPECT_EQ(*flushSubsoilElements(job, elements), FlushOutcome::FileDeleted);
  EXPECT_EQ(*flushNonlinearSupports(job, nonlinear), FlushOutcome::FileDeleted);
  EXPECT_EQ(*flushSubsoilTypes(job, types), FlushOutcome::FileDeleted);
  for (const char* ext : {"ZAL", "EGR", "NPD", "TGR"}) EXPECT_FALSE(job.exists(ext)) << ext;
  EXPECT_FALSE(links || elements || nonlinear || types);
}

TEST(StructureFlush, SubsoilAndNonlinearListsKeepTheirValidRecords) {
  TempFolder dir;
  JobFiles job(dir.path(), "A");
  LoadedList<TSubsoilElementRec> elements =
      std::vector{TSubsoilElementRec{.bar = 2, .subsoilType = 1}, TSubsoilElementRec{.bar = 0}};
  LoadedList<TNonlinearSupportRec> nonlinear = std::vector{TNonlinearSupportRec{.node = 6, .active = 1}};
  TSubsoilTypeRec sand;
  sand.description = "Piasek";
  sand.bedding = 40;
  // Two equal types are both kept; the flush does not merge duplicates.
  LoadedList<TSubsoilTypeRec> types = std::vector{sand, sand};
  EXPECT_EQ(*flushSubsoilElements(job, elements), FlushOutcome::Written);
  EXPECT_EQ(*flushNonlinearSupports(job, nonlinear), FlushOutcome::Written);
  EXPECT_EQ(*flushSubsoilTypes(job, types), FlushOutcome::Written);
  EXPECT_EQ(*job.typed(files::kEGR).count(), 1u);
  EXPECT_EQ(job.typed(files::kNPD).read(0)->node, 6);
  auto back = job.typed(files::kTGR).readAll();
  ASSERT_TRUE(back.isOk());
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].description, "Piasek");
}

TEST(StructureFlush, ConstraintsButtonTellsWhetherAnyConstraintIsLeft) {
  struct Case {
    const char* name;
    // Separate from the list itself, because a list that is loaded and empty deletes its file,
    // while one that is not loaded leaves it alone.
    bool wieLoaded;
    std::vector<TRemovedDofRec> wie;
    bool zalLoaded;
    std::vector<TDependentNodesRec> zal;
    bool onDiskZal;  // .ZAL holds a record before the flush
    bool expected;
  };
  // In "all dropped" the stored link is deleted along with the invalid one in memory, so the
  // answer is false. In the last case the links are not loaded, the file survives, and the answer
  // is true although nothing was written.
  const Case cases[] = {
      {"nothing loaded, no files", false, {}, false, {}, false, false},
      {"removal written", true, {removedAt(2)}, true, {}, false, true},
      {"link written", true, {}, true, {linkOf(1, 2)}, false, true},
      {"all dropped", true, {removedAt(0)}, true, {linkOf(0, 1)}, true, false},
      // .ZAL was not loaded, so its records are still there.
      {"links untouched on disk", true, {removedAt(0)}, false, {}, true, true},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    JobFiles job(dir.path(), "A");
    if (c.onDiskZal) {
      ASSERT_TRUE(job.typed(files::kZAL).rewrite({linkOf(1, 2)}).isOk());
    }
    LoadedList<TRemovedDofRec> wie;
    // Assigned only when loaded; otherwise the optional stays empty, which is how the flush
    // recognises a list that was not loaded.
    if (c.wieLoaded) wie = c.wie;
    LoadedList<TDependentNodesRec> zal;
    if (c.zalLoaded) zal = c.zal;
    auto present = flushConstraintLists(job, wie, zal);
    ASSERT_TRUE(present.isOk()) << c.name << ": " << present.message();
    EXPECT_EQ(*present, c.expected) << c.name;
    EXPECT_FALSE(wie || zal) << c.name;
  }
}

TEST(StructureFlush, AFailedWriteKeepsTheListLoaded) {
  TempFolder dir;
  JobFiles job(dir.path(), "A");
  // A folder in the way of the file: it can be neither replaced nor deleted.
  std::filesystem::create_directories(dir / "A.EGR" / "inside");
  LoadedList<TSubsoilElementRec> elements = std::vector{TSubsoilElementRec{.bar = 2}};
  // The edits exist only in memory at this point, so unloading the list after a failed write would
  // lose them.
  EXPECT_FALSE(flushSubsoilElements(job, elements).isOk());
  ASSERT_TRUE(elements.has_value());
  EXPECT_EQ(elements->size(), 1u);
  // An empty list takes the other path, deletion, which fails as well because the folder is not
  // empty. The list must stay loaded, so that the pending deletion is not forgotten.
  LoadedList<TSubsoilElementRec> none = std::vector<TSubsoilElementRec>{};
  EXPECT_FALSE(flushSubsoilElements(job, none).isOk());
  EXPECT_TRUE(none.has_value());
}

}  // namespace
}  // namespace tarvo
