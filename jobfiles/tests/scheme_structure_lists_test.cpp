/*
 * Flushes in-memory switch lists to their job files and checks both sides afterwards. A list has
 * three states: without a value its file is left alone, loaded but empty it removes the file, and
 * otherwise its live entries replace the contents. A successful flush unloads the list, while a
 * failed one keeps it, so the entries are not lost.
 */
#include "jobfiles/scheme_structure_lists.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

TEST(SchemeSwitchLists, EachLoadedListGoesToItsFile) {
  TempFolder dir;
  const JobFiles job(dir.path(), "A");
  TSchemeSupportSwitchRec uz;
  uz.scheme = 2;
  uz.node = 5;
  uz.components[2] = -1;
  TSchemeSupportSwitchRec gone = uz;
  gone.node = 0;  // deleted in the list
  ASSERT_TRUE(job.typed(files::kZME).rewrite({TSwitchedElementRec{4, 1}}).isOk());
  ASSERT_TRUE(job.typed(files::kZMG).rewrite({TSwitchedElementRec{6, 1}}).isOk());

  SchemeSwitchLists lists;
  lists.supportSwitches = std::vector{gone, uz};
  // A negative bar marks a deleted entry just as node 0 does above. The survivors stay in list
  // order, scheme 3 before scheme 1, without sorting.
  lists.switchedBars = std::vector{TSwitchedBarRec{7, 3}, TSwitchedBarRec{-7, 3}, TSwitchedBarRec{2, 1}};
  lists.switchedElements = std::vector<TSwitchedElementRec>{};  // emptied: the file goes
  ASSERT_TRUE(flushSchemeSwitchLists(job, lists).isOk());

  const auto zmp = *job.typed(files::kZMP).readAll();
  ASSERT_EQ(zmp.size(), 1u);
  EXPECT_EQ(zmp[0].node, 5);
  EXPECT_EQ(zmp[0].components[2], -1);
  const auto zmb = *job.typed(files::kZMB).readAll();
  ASSERT_EQ(zmb.size(), 2u);  // list order kept
  EXPECT_EQ(zmb[0].bar, 7);
  EXPECT_EQ(zmb[1].bar, 2);
  EXPECT_FALSE(job.exists("ZME"));
  EXPECT_EQ(*job.typed(files::kZMG).count(), 1u);  // not loaded, left alone
  EXPECT_FALSE(lists.supportSwitches.has_value());
  EXPECT_FALSE(lists.switchedElements.has_value());

  LoadedList<TSwitchedElementRec> notLoaded;
  // Having nothing loaded is a successful result with its own outcome, not an error.
  EXPECT_EQ(*flushSwitchedSubsoil(job, notLoaded), FlushOutcome::NotLoaded);
}

TEST(SchemeSwitchLists, AFailedFlushKeepsTheList) {
  TempFolder dir;
  // The subfolder is never created, so the file cannot be written there.
  const JobFiles job(dir.path() / "missing-folder", "A");
  LoadedList<TSwitchedBarRec> bars = std::vector{TSwitchedBarRec{1, 1}};
  EXPECT_FALSE(flushSwitchedBars(job, bars).isOk());
  EXPECT_TRUE(bars.has_value());
}

}  // namespace
}  // namespace tarvo
