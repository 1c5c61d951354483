#pragma once
// The catalogue built from data/profiles once per test suite and written
// as PROFILE.DAT into a fresh installation folder for each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "deded/engine/catalogue_builder.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/engine/section_build.h"
#include "platform/core/record_file.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded::test {

inline const std::filesystem::path kTables = TARVO_PROFILE_TABLES;

class ShippedCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto read = readSeriesTables(kTables);
    ASSERT_TRUE(read) << read.message();
    tables_ = new std::vector<SeriesTable>(std::move(*read));
    auto built = buildCatalogue(*tables_);
    ASSERT_TRUE(built) << built.message();
    records_ = new std::vector<TProfileRec>(std::move(*built));
  }
  static void TearDownTestSuite() {
    delete tables_;
    delete records_;
  }
  void SetUp() override { ASSERT_TRUE(TypedFile<TProfileRec>(folder.path() / kCatalogueFileName).rewrite(*records_)); }

  TSectionPropsRec lookup(const std::string& code, const std::string& designation) {
    TProfileRec buffer;
    TSectionPropsRec props;
    const ProfileLookupResult result =
        ReadProfileRecord(ProfileCatalogue(folder.path()), code, designation, buffer, props);
    EXPECT_TRUE(result.found()) << code << " " << designation;
    return props;
  }

  static inline std::vector<SeriesTable>* tables_ = nullptr;
  static inline std::vector<TProfileRec>* records_ = nullptr;
  // The definition built as its page builds it, from this catalogue.
  SectionState built(const TSectionDefRec& def) {
    SectionState state;
    state.PageState = def.Page;
    state.CurrentDefinition = def;
    EXPECT_TRUE(BuildSection(state, standardGenerators(), {.installFolder = folder.path()}).result.built)
        << def.Params[0] << def.Params[1];
    return state;
  }

  tarvo::test::TempFolder folder;
};

}  // namespace tarvo::deded::test
