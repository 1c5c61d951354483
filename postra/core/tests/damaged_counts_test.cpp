// Header counts and added-variant definitions that do not match the job's
// files: each start ends with one message naming the file and the field or
// record, sizes nothing by the bad count and changes no file of the job. A
// damaged .DOD leaves the base variants open.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "jobfiles/bound_files.h"
#include "tests/support/postra/hand_job.h"

namespace tarvo::test {
namespace {

// Packs the records back to back with no header or padding between them: record i, counted from 0,
// starts at byte i * kSize. The messages count from 1, so "Rekord 2" is the entry at index 1 of
// the list given here. An empty list gives an empty file.
std::vector<std::uint8_t> dodBytes(const std::vector<TAddedVariantRec>& records) {
  std::vector<std::uint8_t> bytes(records.size() * TAddedVariantRec::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * TAddedVariantRec::kSize);
  return bytes;
}

// Two bars on three nodes, two schemes and one added variant (3 = 1,35 x 1
// + 1,5 x 2) still to be computed after a fresh run.
void jobWithAddedVariant(HandJob& job) {
  for (int i = 0; i < 3; ++i) job.builder().node(i, 0, 0);
  job.builder().bar(1, 2);
  job.builder().bar(2, 3);
  // Model nodes are numbered from 1, so i - 1 puts them at 0, 1 and 2, the same places as the
  // builder's nodes above.
  for (int i = 1; i <= 3; ++i) job.calcNode(i, 0, i - 1, 0, 0);
  job.calcBar(1, 1, 2);
  job.calcBar(2, 2, 3);
  job.writeWithAddedVariant(2);
  // One zeroed record for each pair of bar and scheme, two bars times two schemes, four in all.
  writeBytes(job.path("SWB"), std::vector<std::uint8_t>(2 * 2 * TBarForcesRec::kSize, 0));
  // Both records carry number 3, the first after schemes 1 and 2; each adds one component with its
  // factor.
  writeBytes(job.path("DOD"), dodBytes({{3, 1, 1.35f}, {3, 2, 1.5f}}));
}

// Rewrites the header with one change and keeps its other fields as read. A failed ASSERT leaves
// only this helper: the calling case is marked as failed but still runs on.
void setHeader(HandJob& job, const std::function<void(TJobHeaderRec&)>& change) {
  auto h = readJobHeader(job.path("OGL"));
  ASSERT_TRUE(h);
  change(*h);
  ASSERT_TRUE(writeJobHeader(job.path("OGL"), *h));
}

TEST(ResultsDamagedCounts, EachEndsWithItsMessageAndNoFileChanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(HandJob&)> damage;
    std::string expected;  // {dir} is the job folder
    // False where a header count is at fault, true where only .DOD is.
    bool opens;            // the base variants stay open
  };
  const std::vector<Case> cases = {
      {"a million added variants",
       [](HandJob& j) { setHeader(j, [](TJobHeaderRec& h) { h.addedVariantCount = 1000000; }); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.OGL / Pole +300 = 1000000", false},
      {"2^31-1 schemes",
       [](HandJob& j) { setHeader(j, [](TJobHeaderRec& h) { h.schemeCount = 2147483647; }); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.OGL / Pole +260 = 2147483647", false},
      {"without .WAR, more schemes than .PRS holds blocks",
       [](HandJob& j) {
         // The job has two schemes, so 3 is the smallest count that is too high.
         setHeader(j, [](TJobHeaderRec& h) { h.schemeCount = 3; });
         std::filesystem::remove(j.path("WAR"));
       },
       "BŁĄD Uszkodzony plik: {dir}/MALA.OGL / Pole +260 = 3", false},
      {"two added variants, one defined",
       [](HandJob& j) {
         // The added .WAR record goes with the raised count, which leaves .DOD as the file that
         // disagrees: it defines variant 3 but not 4. The message still names the header's field.
         setHeader(j, [](TJobHeaderRec& h) { h.addedVariantCount = 2; });
         TLoadSchemeRec more;
         ASSERT_TRUE(j.builder().job().typed(files::kWAR).append(more).isOk());
         writeBytes(j.path("DOD"), dodBytes({{3, 1, 1.35f}}));
       },
       "BŁĄD Uszkodzony plik: {dir}/MALA.OGL / Pole +300 = 2", false},
      {"NaN factor", [nan](HandJob& j) { writeBytes(j.path("DOD"), dodBytes({{3, 1, 1.35f}, {3, 2, nan}})); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.DOD / Rekord 2", true},
      {"infinite factor",
       [](HandJob& j) { writeBytes(j.path("DOD"), dodBytes({{3, 1, std::numeric_limits<float>::infinity()}})); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.DOD / Rekord 1", true},
      {"component -1", [](HandJob& j) { writeBytes(j.path("DOD"), dodBytes({{3, -1, 1.0f}, {3, 2, 1.5f}})); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.DOD / Rekord 1", true},
      {"component 10^6", [](HandJob& j) { writeBytes(j.path("DOD"), dodBytes({{3, 1, 1.0f}, {3, 1000000, 1.5f}})); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.DOD / Rekord 2", true},
      {"a variant the header does not count",
       [](HandJob& j) { writeBytes(j.path("DOD"), dodBytes({{3, 1, 1.0f}, {4, 2, 1.5f}})); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.DOD / Rekord 2", true},
      {"missing .DOD", [](HandJob& j) { std::filesystem::remove(j.path("DOD")); },
       "BŁĄD Brak pliku: {dir}/MALA.DOD", true},
      {"empty .DOD", [](HandJob& j) { writeBytes(j.path("DOD"), {}); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.DOD / Brak rekordów", true},
      {".DOD cut in a record", [](HandJob& j) { std::filesystem::resize_file(j.path("DOD"), 20); },
       "BŁĄD Uszkodzony plik: {dir}/MALA.DOD / Powtórz obliczenia", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh job for each case, so no damage carries over to the next.
    HandJob job;
    jobWithAddedVariant(job);
    c.damage(job);
    // Taken after the damage and before the start, so the comparison below shows only what the
    // start itself changed.
    const FileSet before = filesIn(job.dir().path());
    ResultsRun run(job.dir() / "setup.ini");
    EXPECT_EQ(run.start(job.argument()), c.opens);
    std::string expected = c.expected;
    // The folder is known only at run time. 5 is the length of "{dir}"; each expected text must
    // contain it, since replace throws when find returns npos.
    expected.replace(expected.find("{dir}"), 5, job.dir().path().string());
    // Comparing the whole list also catches a second message.
    EXPECT_EQ(run.texts(), std::vector<std::string>{expected});
    EXPECT_EQ(filesIn(job.dir().path()), before);
    if (c.opens) {
      // Two schemes and the added variant: its name stays listed even though its definition cannot
      // be used.
      EXPECT_EQ(run.state.variants.VariantNames.size(), 3u);
      EXPECT_EQ(run.state.JobHeader.addedVariantsRecomputed, 0);  // tried again at the next start
    }
  }
}

}  // namespace
}  // namespace tarvo::test
