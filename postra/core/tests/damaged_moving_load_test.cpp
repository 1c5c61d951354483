// A computed moving-load job damaged after its calculation: a count of
// calculation bars no file holds, a moving-load file missing or holding a
// value that is no number, forces of schemes the job does not have. Each
// start says so at most once, runs in bounded memory without an abort and
// changes no file; the forces that are whole still load their bars.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/variant_results.h"
#include "tests/support/bounded_child.h"
#include "tests/support/job_record_edits.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

constexpr double kL = 6, kP = 1, kStep = 0.5;
constexpr int kSchemes = 5;
constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
constexpr double kPeakMegabytes = 200;

// A beam of 6 m on a pin and a roller in one bar, 1 kN stepped along it:
// scheme k stands at 0,5 k m, one record of .SRU each, in scheme order.
void computeBeam(const std::filesystem::path& folder) {
  JobBuilder b(folder, "BELKA", ModelKind::PlaneFrame);
  steelOfEI10000(b);
  b.node(0, 0, 0);
  b.node(kL, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
  b.rigidSupport(2, {0, 1, 1, 1, 0, 1});
  for (int k = 1; k <= kSchemes; ++k) movingForceDown(b, b.scheme("Poz"), kStep * k, kP);
  SolveOptions options;
  options.checkEquilibrium = false;  // moving forces stay out of the load sums
  const SolvedJob solved = prepareAndSolve(b, options);
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
}

// How the start ends: refused, or opened with or without the file's forces.
enum class Start { Refused, WithoutForces, WithForces };

void setScheme(const JobFiles& job, std::size_t record, std::int32_t scheme) {
  editRecord<TMovingForceRec>(job, files::kSRU, record, [scheme](auto& r) { r.scheme = scheme; });
}

TEST(ResultsDamagedMovingLoad, EachIsToldAtMostOnceInBoundedMemoryAndNoFileChanges) {
  TempFolder base;
  computeBeam(base.path());
  constexpr const char* kLinear = "Bez sił ruchomych: wewnątrz prętów liniowo między końcami";
  struct Case {
    const char* name;
    std::function<void(const JobFiles&)> damage;
    std::string expected;  // {dir} is the job folder; empty: nothing is said
    Start start;
  };
  const std::vector<Case> cases = {
      {"+312 = 2^31 - 1", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.activeBarCount = kHuge; }); },
       "BŁĄD Uszkodzony plik: {dir}/BELKA.BES / Powtórz obliczenia", Start::Refused},
      {"+312 = 10^9", [](const JobFiles& j) { editHeader(j, [](auto& h) { h.activeBarCount = 1000000000; }); },
       "BŁĄD Uszkodzony plik: {dir}/BELKA.BES / Powtórz obliczenia", Start::Refused},
      {"+312 without .BES", [](const JobFiles& j) { ASSERT_TRUE(j.remove("BES").isOk()); },
       "BŁĄD Brak pliku: {dir}/BELKA.BES", Start::Refused},
      {"a force of NaN",
       [](const JobFiles& j) {
         editRecord<TMovingForceRec>(j, files::kSRU, 1, [](auto& r) { r.force[2] = std::nan(""); });
       },
       std::string("UWAGA Uszkodzony plik: {dir}/BELKA.SRU, rekord 2 / ") + kLinear, Start::WithoutForces},
      {"a place 1e31 m away",
       [](const JobFiles& j) { editRecord<TMovingForceRec>(j, files::kSRU, 2, [](auto& r) { r.point[0] = 1e31; }); },
       std::string("UWAGA Uszkodzony plik: {dir}/BELKA.SRU, rekord 3 / ") + kLinear, Start::WithoutForces},
      {".SRU missing", [](const JobFiles& j) { ASSERT_TRUE(j.remove("SRU").isOk()); },
       std::string("UWAGA Brak pliku: {dir}/BELKA.SRU / ") + kLinear, Start::WithoutForces},
      {"scheme 6 of 5", [](const JobFiles& j) { setScheme(j, 0, 6); },
       "UWAGA Siły ruchome spoza schematów pominięto / BELKA.SRU, rekord 1: schemat 6", Start::WithForces},
      {"scheme 2^31 - 1", [](const JobFiles& j) { setScheme(j, 1, kHuge); },
       "UWAGA Siły ruchome spoza schematów pominięto / BELKA.SRU, rekord 2: schemat 2147483647", Start::WithForces},
      // A deleted entry, as the editor marks one.
      {"scheme 0", [](const JobFiles& j) { setScheme(j, 0, 0); }, "", Start::WithForces},
      {"scheme -1", [](const JobFiles& j) { setScheme(j, 1, -1); }, "", Start::WithForces},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    for (const auto& entry : std::filesystem::directory_iterator(base.path()))
      std::filesystem::copy(entry.path(), dir / entry.path().filename());
    c.damage(JobFiles(dir / "BELKA"));
    const FileSet before = filesIn(dir.path());
    const ChildOutcome outcome = runInChild([&] {
      ResultsRun run(dir / "setup.ini");
      std::string out = run.start((dir / "BELKA.PRS").string()) ? "opened" : "refused";
      ResultsState& s = run.state;
      if (s.stage2Done) {
        // Every variant's diagram, then scheme 4's moment under its force.
        s.modes.ForceMode = true;
        for (std::int32_t v = 1; v <= kSchemes; ++v) {
          s.variants.CurrentVariant = {v, v};
          s.shown.clear();
          if (LoadVariantResults(s, run.context) != VariantLoad::Loaded || !LoadBarForces(s).isOk()) out += " unshown";
        }
        s.variants.CurrentVariant = {4, 4};
        Values6 first, second;
        if (GetBarForcesAtPoint(s, 1, first, second, 4 * kStep / kL).isOk())
          out += " M=" + std::to_string(std::fabs(first[5]));
      }
      for (const std::string& text : run.texts()) out += "\n" + text;
      return out;
    });
    ASSERT_TRUE(outcome.endedNormally);
    EXPECT_LT(outcome.peakGrowthMegabytes, kPeakMegabytes);
    std::string told = c.expected;
    if (const auto at = told.find("{dir}"); at != std::string::npos) told.replace(at, 5, dir.path().string());
    if (!told.empty()) told = "\n" + told;
    switch (c.start) {
      case Start::Refused: EXPECT_EQ(outcome.output, "refused" + told); break;
      case Start::WithForces:
        // Scheme 4's force is read: P a b / L under it, 1 x 2 x 4 / 6 kNm.
        EXPECT_EQ(outcome.output, "opened M=" + std::to_string(kP * 2 * 4 / kL) + told);
        break;
      case Start::WithoutForces: {
        // Scheme 4's values then come from its end values alone; only what
        // is told is checked here.
        const std::size_t line = outcome.output.find('\n');
        EXPECT_EQ(outcome.output.substr(0, 6), "opened");
        EXPECT_EQ(line == std::string::npos ? "" : outcome.output.substr(line), told);
        break;
      }
    }
    EXPECT_EQ(filesIn(dir.path()), before);
  }
}

}  // namespace
}  // namespace tarvo::test
