#include "platform/core/record_file.h"

#include <gtest/gtest.h>

#include "platform/core/file_binding.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

struct Pair {
  static constexpr std::size_t kSize = 6;
  std::int16_t a = 0;
  std::int32_t b = 0;
  static Pair decode(const std::uint8_t* p) { return {decodeI16(p), decodeI32(p + 2)}; }
  void encode(std::uint8_t* p) const {
    encodeI16(p, a);
    encodeI32(p + 2, b);
  }
  bool operator==(const Pair&) const = default;
};

TEST(RecordFile, MissingFileHasNoRecordsAndReadingCreatesNothing) {
  TempFolder dir;
  TypedFile<Pair> file(dir / "JOB.SKU");
  EXPECT_EQ(*file.count(), 0u);
  EXPECT_TRUE(file.readAll()->empty());
  EXPECT_FALSE(file.exists());
  EXPECT_TRUE(file.remove().isOk());
}

TEST(RecordFile, RewriteAppendWriteAndReadOne) {
  TempFolder dir;
  TypedFile<Pair> file(dir / "JOB.SKU");
  ASSERT_TRUE(file.rewrite({{1, 10}, {2, 20}}).isOk());
  ASSERT_TRUE(file.append({3, 30}).isOk());
  ASSERT_TRUE(file.write(0, {-1, -10}).isOk());
  EXPECT_EQ(*file.readAll(), (std::vector<Pair>{{-1, -10}, {2, 20}, {3, 30}}));
  EXPECT_EQ(*file.read(2), (Pair{3, 30}));
  EXPECT_FALSE(file.read(3).isOk());
  EXPECT_FALSE(file.write(5, {0, 0}).isOk());
  EXPECT_EQ(readBytes(dir / "JOB.SKU").size(), 18u);
  // Only the job file is left: the temporary file of the rewrite is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(RecordFile, PartialLastRecordIsAnErrorNamingTheFile) {
  TempFolder dir;
  writeBytes(dir / "JOB.SKU", std::vector<std::uint8_t>(13, 0));
  TypedFile<Pair> file(dir / "JOB.SKU");
  auto all = file.readAll();
  ASSERT_FALSE(all.isOk());
  EXPECT_NE(all.message().find("JOB.SKU"), std::string::npos);
  EXPECT_FALSE(file.count().isOk());
  EXPECT_FALSE(file.append({1, 1}).isOk());
}

TEST(RecordFile, EmptyRewriteOrDeleteRemovesTheFile) {
  TempFolder dir;
  TypedFile<Pair> file(dir / "JOB.SKU");
  ASSERT_TRUE(file.rewrite({{1, 1}}).isOk());
  ASSERT_TRUE(file.rewriteOrDelete({}).isOk());
  EXPECT_FALSE(file.exists());
}

TEST(FileBinding, FindsAnExistingFileWhateverItsCase) {
  TempFolder dir;
  writeBytes(dir / "rama.ogl", {1});
  EXPECT_EQ(bindFile(dir / "rama", "OGL"), dir / "rama.ogl");
  EXPECT_EQ(bindFile(dir / "RAMA", ".Ogl"), dir / "rama.ogl");
  EXPECT_EQ(bindFile(dir / "rama", "wez"), dir / "rama.WEZ");  // new files upper case
  writeBytes(dir / "Żuraw.bel", {1});
  EXPECT_EQ(bindFile(dir / "żURAW", "BEL"), dir / "Żuraw.bel");
  EXPECT_EQ(bindFile("rama", "OGL"), std::filesystem::path("rama.OGL"));
}

}  // namespace
}  // namespace tarvo
