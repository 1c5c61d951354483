// Damaged and hand-edited jobs through the preparation and the solver: a
// number no model has in each file that carries one, truncated and empty
// files, missing files and counts far beyond their files. Each job ends with
// a message that names the damage and a failure, and leaves every file of
// the job as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "jobfiles/scheme_kind_files.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/run/run_state.h"
#include "tests/end_to_end/program_runs.h"
#include "tests/support/job_record_edits.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/calculation_preparation.h"

namespace tarvo::test {
namespace {

constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
constexpr ComponentFlags kClamped{1, 1, 1, 1, 1, 1};

using Files = std::map<std::string, std::vector<std::uint8_t>>;

Files contents(const std::filesystem::path& folder) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = readBytes(entry.path());
  return files;
}

// A portal frame in XZ clamped at both feet: four nodes, three bars, self
// weight, a nodal force, a line load and a moving force in one scheme;
// prepared for the solver.
JobFiles preparedPortal(const TempFolder& dir) {
  JobBuilder b(dir.path(), "RAMA", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.material();
  b.section("IPE", 50, 3000);
  b.portalFrame(4, 3);
  b.rigidSupport(1, kClamped);
  b.rigidSupport(4, kClamped);
  const int s = b.scheme("G");
  b.gravity(s, 0, 0, -1);
  b.nodalForce(s, 2, 10, 0, 0);
  b.barLineLoad(s, 2, b.lineLoadType("q", 0, 0, -5));
  TMovingForceRec moving;
  moving.force = {0, 0, -10};
  moving.point = {1.5, 0, 3};
  b.load(kMovingForceFile, s, moving);
  EXPECT_TRUE(b.write().isOk());
  ScriptedUserInterface ui;
  auto prepared = PrepareJob(b.job().base(), ui);
  EXPECT_TRUE(prepared && prepared->end == PreparationEnd::Prepared);
  return b.job();
}

void truncate(const JobFiles& job, std::string_view ext) {
  auto bytes = readBytes(job.path(ext));
  bytes.pop_back();
  writeBytes(job.path(ext), bytes);
}

void empty(const JobFiles& job, std::string_view ext) { writeBytes(job.path(ext), {}); }

void remove(const JobFiles& job, std::string_view ext) { ASSERT_TRUE(job.remove(ext).isOk()); }

std::string joined(const std::string& title, const std::string& text, const std::string& second) {
  return title + ": " + text + (second.empty() ? "" : " / " + second);
}

// Every message of the preparation and the error that ended it, one a line.
std::string prepare(const JobFiles& job, bool& prepared) {
  ScriptedUserInterface ui;
  auto outcome = PrepareJob(job.base(), ui);
  std::string out;
  for (const UserMessage& m : ui.messages()) out += joined(m.title, m.text, m.secondLine) + "\n";
  if (!outcome) out += "błąd: " + outcome.message() + "\n";
  prepared = outcome && outcome->end == PreparationEnd::Prepared;
  return out;
}

std::string solve(const JobFiles& job, bool& computed) {
  RecordingProgress progress;
  RunState state(job.base(), progress);
  auto header = readJobHeader(job.path("OGL"));
  EXPECT_TRUE(header.isOk());
  if (header) state.header = *header;
  const RunOutcome outcome = runSolver(state, defaultSolverPhases());
  std::string out;
  for (const SolverMessage& m : progress.messages) out += joined(m.title, m.text, m.detail) + "\n";
  computed = outcome.end == RunEnd::Computed || outcome.end == RunEnd::CriticalLoad;
  return out;
}

struct DamageCase {
  const char* name;
  std::function<void(const JobFiles&)> damage;
  // What the message of each program says; none: the program does not read
  // the damaged value (the preparation repairs the header's counts of the
  // model as it loads it and writes the calculation-model files itself).
  const char* preparation;
  const char* solver;
};

TEST(DamagedJobs, EachEndsWithItsMessageAndLeavesEveryFileAsItWas) {
  const std::vector<DamageCase> cases = {
      // Numbers no model has, in each file that carries one.
      {"PRZ A nan", [](const JobFiles& j) { editRecord<TSectionRec>(j, files::kPRZ, 0, [](auto& r) { r.area = kNaN; }); },
       "Niedopuszczalna liczba: A = nan / RAMA.PRZ, rekord 1", "Niedopuszczalna liczba: A = nan / RAMA.PRZ, rekord 1"},
      {"PRZ Jy inf", [](const JobFiles& j) { editRecord<TSectionRec>(j, files::kPRZ, 0, [](auto& r) { r.inertiaY = kInf; }); },
       "Jy = inf / RAMA.PRZ, rekord 1", "Jy = inf / RAMA.PRZ, rekord 1"},
      {"PRZ Jz huge", [](const JobFiles& j) { editRecord<TSectionRec>(j, files::kPRZ, 0, [](auto& r) { r.inertiaZ = -1e31; }); },
       "Jz = -1e+31 / RAMA.PRZ, rekord 1", "Jz = -1e+31 / RAMA.PRZ, rekord 1"},
      {"MAT E nan", [](const JobFiles& j) { editRecord<TMaterialRec>(j, files::kMAT, 0, [](auto& r) { r.elasticModulus = NAN; }); },
       "E = nan / RAMA.MAT, rekord 1", "E = nan / RAMA.MAT, rekord 1"},
      {"MAT unit weight inf", [](const JobFiles& j) { editRecord<TMaterialRec>(j, files::kMAT, 0, [](auto& r) { r.unitWeight = -INFINITY; }); },
       "γ = -inf / RAMA.MAT, rekord 1", "γ = -inf / RAMA.MAT, rekord 1"},
      {"WEZ X nan", [](const JobFiles& j) { editRecord<TNodeRec>(j, files::kWEZ, 2, [](auto& r) { r.x = kNaN; }); },
       "X = nan / RAMA.WEZ, rekord 3", nullptr},
      {"WEZ Z huge", [](const JobFiles& j) { editRecord<TNodeRec>(j, files::kWEZ, 1, [](auto& r) { r.z = 2e30; }); },
       "Z = 2e+30 / RAMA.WEZ, rekord 2", nullptr},
      {"WES Y inf", [](const JobFiles& j) { editRecord<TEquationNodeRec>(j, files::kWES, 1, [](auto& r) { r.y = kInf; }); },
       nullptr, "Y = inf / RAMA.WES, rekord 2"},
      {"SKU PX nan", [](const JobFiles& j) { editRecord<TNodalForceRec>(j, files::kSKU, 0, [](auto& r) { r.px = NAN; }); },
       "PX = nan / RAMA.SKU, rekord 1", "PX = nan / RAMA.SKU, rekord 1"},
      {"SKU MY huge", [](const JobFiles& j) { editRecord<TNodalForceRec>(j, files::kSKU, 0, [](auto& r) { r.my = 3e38f; }); },
       "MY = 3e+38 / RAMA.SKU, rekord 1", "MY = 3e+38 / RAMA.SKU, rekord 1"},
      {"TYL qZ inf", [](const JobFiles& j) { editRecord<TLineLoadTypeRec>(j, files::kTYL, 0, [](auto& r) { r.endForce[2] = INFINITY; }); },
       "qZ2 = inf / RAMA.TYL, rekord 1", "qZ2 = inf / RAMA.TYL, rekord 1"},
      {"SRU PZ nan", [](const JobFiles& j) { editRecord<TMovingForceRec>(j, files::kSRU, 0, [](auto& r) { r.force[2] = kNaN; }); },
       "PZ = nan / RAMA.SRU, rekord 1", "PZ = nan / RAMA.SRU, rekord 1"},
      {"SRU X inf", [](const JobFiles& j) { editRecord<TMovingForceRec>(j, files::kSRU, 0, [](auto& r) { r.point[0] = -kInf; }); },
       "X = -inf / RAMA.SRU, rekord 1", "X = -inf / RAMA.SRU, rekord 1"},
      {"WAR gZ nan", [](const JobFiles& j) { editRecord<TLoadSchemeRec>(j, files::kWAR, 0, [](auto& r) { r.gravity[2] = NAN; }); },
       "gZ = nan / RAMA.WAR, rekord 1", "gZ = nan / RAMA.WAR, rekord 1"},
      // Truncated files.
      {"BEL truncated", [](const JobFiles& j) { truncate(j, "BEL"); }, "Zadanie zniszczone / RAMA.BEL, rekord 3", "RAMA.BEL"},
      {"PRZ truncated", [](const JobFiles& j) { truncate(j, "PRZ"); }, "RAMA.PRZ", "RAMA.PRZ"},
      {"SKU truncated", [](const JobFiles& j) { truncate(j, "SKU"); }, "RAMA.SKU", "RAMA.SKU"},
      {"WAR truncated", [](const JobFiles& j) { truncate(j, "WAR"); }, "RAMA.WAR", "RAMA.WAR"},
      {"WES truncated", [](const JobFiles& j) { truncate(j, "WES"); }, nullptr, "RAMA.WES"},
      {"NUR truncated", [](const JobFiles& j) { truncate(j, "NUR"); }, nullptr, "RAMA.NUR"},
      // Empty and missing files.
      {"WEZ empty", [](const JobFiles& j) { empty(j, "WEZ"); }, "Zadanie zniszczone / RAMA.WEZ, rekord 1",
       "RAMA.WEZ: węzłów w nagłówku 4, rekordów 0"},
      {"BEL empty", [](const JobFiles& j) { empty(j, "BEL"); }, "Zadanie zniszczone / RAMA.BEL, rekord 1",
       "RAMA.BEL: prętów w nagłówku 3, rekordów 0"},
      {"BEL missing", [](const JobFiles& j) { remove(j, "BEL"); }, "Zadanie zniszczone / RAMA.BEL, rekord 1",
       "RAMA.BEL: prętów w nagłówku 3, rekordów 0"},
      {"BES empty", [](const JobFiles& j) { empty(j, "BES"); }, nullptr,
       "RAMA.BES: prętów aktywnych w nagłówku 3, rekordów 0"},
      {"WES missing", [](const JobFiles& j) { remove(j, "WES"); }, nullptr,
       "Brak modelu obliczeniowego / Brak pliku RAMA.WES"},
      {"unprepared, no scheme",
       [](const JobFiles& j) {
         for (const char* ext : {"WES", "NUR", "BES"}) remove(j, ext);
         editHeader(j, [](TJobHeaderRec& h) {
           h.calcNodeCount = h.activeBarCount = h.equationCount = h.schemeCount = 0;
         });
       },
       nullptr, "Brak modelu obliczeniowego"},
      {"prepared, no scheme", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.schemeCount = 0; }); },
       "Brak obciążeń", "Brak obciążeń"},
      {"BEL bars on missing nodes",
       [](const JobFiles& j) {
         for (std::size_t i = 0; i < 3; ++i) editRecord<TBarRec>(j, files::kBEL, i, [](auto& r) { r.secondNode = 99; });
       },
       "Zadanie zniszczone / RAMA.BEL, rekord 1", nullptr},
      // Every bar hidden: the purge would leave nothing of the model.
      {"all bars hidden",
       [](const JobFiles& j) {
         for (std::size_t i = 0; i < 3; ++i) editRecord<TBarRec>(j, files::kBEL, i, [](auto& r) { r.firstNode = -r.firstNode; });
       },
       "Brak aktywnych prętów", nullptr},
      // Counts far beyond their files.
      {"nodes huge", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.nodeCount = kHuge; }); }, nullptr,
       "RAMA.WEZ: węzłów w nagłówku 2147483647, rekordów 4"},
      {"auxiliary nodes huge", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.auxNodeCount = kHuge; }); },
       nullptr, "RAMA.WES: węzłów dodatkowych w nagłówku 2147483647, rekordów 4"},
      {"calculation nodes huge", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.calcNodeCount = kHuge; }); },
       nullptr, "RAMA.WES: węzłów obliczeniowych w nagłówku 2147483647, rekordów 4"},
      {"active bars huge", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.activeBarCount = kHuge; }); },
       nullptr, "RAMA.BES: prętów aktywnych w nagłówku 2147483647, rekordów 3"},
      {"supports huge", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.supportCount = kHuge; }); },
       nullptr, "RAMA.POD: podpór w nagłówku 2147483647, rekordów 2"},
      {"schemes huge", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.schemeCount = kHuge; }); },
       "Błędy w opisie obciążeń / RAMA.WAR: schematów w nagłówku 2147483647, rekordów 1",
       "RAMA.WAR: schematów obciążeń w nagłówku 2147483647, rekordów 1"},
      // Options the preparation refuses in the header, refused by the run
      // alike; a negative count named as the header's.
      {"block divisor -1", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.blockDivisor = -1; }); },
       "Błędna liczba bloków / Zmień opcje obliczeń", "Błędna liczba bloków / Zmień opcje obliczeń"},
      {"analysis kind 4", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.analysisKind = 4; }); },
       "Nieznany rodzaj obliczeń / Zmień opcje obliczeń", "Nieznany rodzaj obliczeń / Zmień opcje obliczeń"},
      {"supports -1", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.supportCount = -1; }); },
       nullptr, "RAMA.POD: podpór w nagłówku -1, rekordów 2"},
      {"equations huge", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.equationCount = kHuge; }); },
       nullptr, "RAMA.OGL: równań w nagłówku 2147483647, węzłów obliczeniowych 4"},
      {"plane elements in a frame",
       [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.calcPlaneElementCount = kHuge; }); }, nullptr,
       "RAMA.OGL: elementów płaskich w nagłówku 2147483647, model prętowy"},
      {"BES bar number huge",
       [](const JobFiles& j) { editRecord<TEquationBarRec>(j, files::kBES, 1, [](auto& r) { r.barNumber = kHuge; }); },
       nullptr, "RAMA.BES, rekord 2: pręt 2147483647 poza tablicą prętów"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool preparation : {true, false}) {
      const char* expected = preparation ? c.preparation : c.solver;
      if (!expected) continue;
      SCOPED_TRACE(preparation ? "preparation" : "solver");
      TempFolder dir;
      const JobFiles job = preparedPortal(dir);
      c.damage(job);
      const Files before = contents(dir.path());
      bool finished = true;
      const std::string messages = preparation ? prepare(job, finished) : solve(job, finished);
      EXPECT_FALSE(finished);
      EXPECT_NE(messages.find(expected), std::string::npos) << messages;
      EXPECT_TRUE(contents(dir.path()) == before) << messages;
    }
  }
}

// The solver's program on a moving force of NaN and on a block count the
// preparation refuses: each refused with the message naming it, a failed
// exit, and every file as it was, no result file among them.
TEST(DamagedJobs, SolveJobRefusesWhatThePreparationRefuses) {
  struct Case {
    const char* name;
    std::function<void(const JobFiles&)> damage;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"moving force PX nan",
       [](const JobFiles& j) { editRecord<TMovingForceRec>(j, files::kSRU, 0, [](auto& r) { r.force[0] = kNaN; }); },
       "Niedopuszczalna liczba: PX = nan RAMA.SRU, rekord 1"},
      {"block divisor -1", [](const JobFiles& j) { editHeader(j, [](TJobHeaderRec& h) { h.blockDivisor = -1; }); },
       "Błędna liczba bloków Zmień opcje obliczeń"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir, logs;
    const JobFiles job = preparedPortal(dir);
    c.damage(job);
    const Files before = contents(dir.path());
    EXPECT_NE(runProgram(TARVO_SOLVE_JOB_PROGRAM, {job.base().string()}, logs / "out"), 0);
    const std::string out = textOf(logs / "out");
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(out.find("Obliczono"), std::string::npos) << out;
    EXPECT_TRUE(contents(dir.path()) == before) << out;
    EXPECT_FALSE(job.exists("SWB"));
  }
}

// A moving force whose scheme is no scheme of the job (a deleted entry's 0,
// one above the count, the largest number) loads nothing: the preparation
// and the run each name its record and scheme once, and the job is
// computed with the other loads.
TEST(DamagedJobs, MovingForceOfNoSchemeIsNamedAndLeftOut) {
  for (const std::int32_t scheme : {0, 2, kHuge}) {
    SCOPED_TRACE(scheme);
    TempFolder dir;
    const JobFiles job = preparedPortal(dir);
    editRecord<TMovingForceRec>(job, files::kSRU, 0, [scheme](auto& r) { r.scheme = scheme; });
    const std::string named = "Siły ruchome spoza schematów pominięto / RAMA.SRU, rekord 1: schemat " + std::to_string(scheme);
    bool finished = false;
    const std::string prepared = prepare(job, finished);
    EXPECT_TRUE(finished) << prepared;
    EXPECT_EQ(prepared, "UWAGA: " + named + "\n");
    const std::string solved = solve(job, finished);
    EXPECT_TRUE(finished) << solved;
    EXPECT_EQ(solved, "UWAGA: " + named + "\n");
  }
}

// A header that counts no bar while the bar file holds them: the bars are
// loaded with the message of a changed count and the job is computed as it
// was, none of its files emptied.
TEST(DamagedJobs, HeaderWithoutBarsOverABarFileLosesNothing) {
  for (const std::int32_t bars : {0, -5}) {
    SCOPED_TRACE(bars);
    TempFolder dir;
    const JobFiles job = preparedPortal(dir);
    const Files before = contents(dir.path());
    editHeader(job, [bars](TJobHeaderRec& h) { h.barCount = bars; });
    bool prepared = false;
    const std::string messages = prepare(job, prepared);
    EXPECT_TRUE(prepared) << messages;
    EXPECT_NE(messages.find("BŁĄD: Zmieniono liczbę prętów"), std::string::npos) << messages;
    const Files after = contents(dir.path());
    for (const char* name : {"RAMA.WEZ", "RAMA.BEL", "RAMA.POD", "RAMA.SKU", "RAMA.LIB", "RAMA.BES", "RAMA.NUR"})
      EXPECT_TRUE(after.at(name) == before.at(name)) << name;
    bool computed = false;
    EXPECT_EQ(solve(job, computed), "");
    EXPECT_TRUE(computed);
  }
}

}  // namespace
}  // namespace tarvo::test
