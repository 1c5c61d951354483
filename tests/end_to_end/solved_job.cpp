/*
 * Takes a job from its builder or its files through preparation and the solver inside the test
 * process, then reads the result files back into one SolvedJob that tests can query and compare.
 * Preparation has to come first: the solver run starts from the header it leaves on disk. Results
 * are flat lists, scheme after scheme, so lookups compute an index from the scheme and a position
 * within it. Problems are mostly reported as gtest failures while execution goes on, so a caller
 * may still get a partly filled SolvedJob.
 */
#include "tests/end_to_end/solved_job.h"

#include <cstring>

#include "common/core/user_interface.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_state.h"
#include "vavez/core/calculation_preparation.h"

namespace tarvo::test {

namespace {

template <typename T>
std::vector<T> readAllOf(const JobFiles& job, std::string_view ext) {
  // A file that cannot be read gives an empty list and no failure here; it shows up later as a
  // missing record or a size mismatch.
  auto records = job.typed<T>(ext).readAll();
  return records ? *records : std::vector<T>{};
}

// Reactions are the forces the supports put on the structure, so with the
// applied loads they sum to zero in every direction. The load sums are f32.
void expectEquilibrium(const SolvedJob& s) {
  EXPECT_EQ(s.loadSums.size(), static_cast<std::size_t>(s.header.schemeCount));
  EXPECT_FALSE(s.reactions.empty());
  for (std::size_t k = 0; k < s.loadSums.size(); ++k) {
    const int scheme = static_cast<int>(k) + 1;
    const auto reactions = s.reactionsOf(scheme);
    for (std::size_t d = 0; d < 3; ++d) {
      double total = 0;
      for (const TReactionRec& r : reactions) total += r.reactions[d];
      const double applied = s.loadSums[k].forces[d];
      // The tolerance is relative for sums above 1 and absolute below: an applied 20 allows 2e-4,
      // an applied 0 allows 1e-5. Only the three force directions are checked, not moments.
      EXPECT_NEAR(total + applied, 0, 1e-5 * std::max(1.0, std::fabs(applied)))
          << "scheme " << scheme << ", direction " << d;
    }
  }
}

}  // namespace

const TNodeDisplacementRec& SolvedJob::displacement(int scheme, int modelNode) const {
  // Static, so the reference returned after a failed lookup stays valid; on success the reference
  // points into this SolvedJob and lives only as long as its list.
  static const TNodeDisplacementRec none;
  for (std::size_t k = 0; k < nodes.size(); ++k)
    if (nodes[k].node == modelNode) {
      // Schemes count from 1, and each holds one record per equation node in the order of `nodes`:
      // with 4 nodes, scheme 2 and k = 1 give index 1 * 4 + 1 = 5.
      const std::size_t at = static_cast<std::size_t>(scheme - 1) * nodes.size() + k;
      if (at < displacements.size()) return displacements[at];
    }
  ADD_FAILURE() << "no displacements of node " << modelNode << " in scheme " << scheme;
  return none;
}

const TBarForcesRec& SolvedJob::forces(int scheme, int modelBar) const {
  static const TBarForcesRec none;
  for (std::size_t i = 0; i < bars.size(); ++i)
    if (bars[i].barNumber == modelBar) {
      // Same layout as the displacements, with the position in `bars` as the offset within a
      // scheme.
      const std::size_t at = static_cast<std::size_t>(scheme - 1) * bars.size() + i;
      if (at < barForces.size()) return barForces[at];
    }
  ADD_FAILURE() << "no forces of bar " << modelBar << " in scheme " << scheme;
  return none;
}

std::vector<TReactionRec> SolvedJob::reactionsOf(int scheme) const {
  // At least 1, so that a job without load sums does not divide by zero. The reactions are split
  // evenly: 4 records over 2 schemes give 2 each, and scheme 2 starts at index 2.
  const std::size_t schemes = std::max<std::size_t>(loadSums.size(), 1);
  const std::size_t perScheme = reactions.size() / schemes;
  std::vector<TReactionRec> out;
  for (std::size_t s = 0; s < perScheme; ++s) {
    const std::size_t at = static_cast<std::size_t>(scheme - 1) * perScheme + s;
    if (at < reactions.size()) out.push_back(reactions[at]);
  }
  return out;
}

const TReactionRec& SolvedJob::reaction(int scheme, int modelNode) const {
  static const TReactionRec none;
  const std::size_t schemes = std::max<std::size_t>(loadSums.size(), 1);
  const std::size_t perScheme = reactions.size() / schemes;
  for (std::size_t s = 0; s < perScheme; ++s) {
    const std::size_t at = static_cast<std::size_t>(scheme - 1) * perScheme + s;
    if (at < reactions.size() && reactions[at].node == modelNode) return reactions[at];
  }
  ADD_FAILURE() << "no reaction at node " << modelNode << " in scheme " << scheme;
  return none;
}

SolvedJob prepareAndSolve(JobBuilder& builder, const SolveOptions& options) {
  EXPECT_TRUE(builder.write().isOk());
  return prepareAndSolve(builder.job(), options);
}

void prepareWritten(JobBuilder& builder) {
  // A fatal assertion leaves only this function; the caller has to check HasFatalFailure() before
  // relying on the prepared job.
  ASSERT_TRUE(builder.write().isOk());
  ScriptedUserInterface ui;
  auto prepared = PrepareJob(builder.job().base(), ui);
  ASSERT_TRUE(prepared) << prepared.message();
  ASSERT_EQ(prepared->end, PreparationEnd::Prepared);
}

// Any `nodeThreeZ` other than 4 slopes the beam and changes the length of the right column. The
// path returned is the job's base, without an extension.
std::filesystem::path writeSidewaysPortal(const std::filesystem::path& folder, double nodeThreeZ) {
  std::filesystem::create_directories(folder);
  JobBuilder b(folder, "RAMA", ModelKind::PlaneFrame);
  b.material();
  b.section("HEB", 60, 4000);
  b.node(0, 0, 0), b.node(0, 0, 4), b.node(6, 0, nodeThreeZ), b.node(6, 0, 0);
  b.bar(1, 2), b.bar(2, 3), b.bar(3, 4);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  b.nodalForce(b.scheme("Wiatr"), 2, 20, 0, 0);
  b.header().planeInXZ = 1;
  EXPECT_TRUE(b.write().isOk());
  return folder / "RAMA";
}

SolvedJob prepareAndSolve(const JobFiles& job, const SolveOptions& options) {
  SolvedJob out;
  ScriptedUserInterface ui;
  auto prepared = PrepareJob(job.base(), ui);
  // Copied before the outcome is checked, so the failure below can quote the first message.
  for (const UserMessage& m : ui.messages()) out.preparationMessages.push_back(m.title + ": " + m.text);
  if (!prepared || prepared->end != PreparationEnd::Prepared) {
    ADD_FAILURE() << "preparation: " << (prepared ? std::string("stopped") : prepared.message()) << " "
                  << (out.preparationMessages.empty() ? "" : out.preparationMessages.front());
    out.outcome.end = RunEnd::Failed;
    return out;
  }

  RecordingProgress progress;
  RunState state(job.base(), progress);
  state.sparseSolution = options.sparse;
  state.header = readJobHeader(job.path("OGL")).value();
  if (options.blockDivisor != 0) {
    // Zero keeps the divisor from the prepared header; any other value is also written back to the
    // job's file.
    state.header.blockDivisor = options.blockDivisor;
    EXPECT_TRUE(state.WriteJobHeader().isOk());
  }
  out.outcome = runSolver(state, defaultSolverPhases());
  out.messages = progress.messages;
  out.halfBand = state.HalfBandWidth;
  out.casesPerSolve = state.CasesPerSolve;
  if (!progress.blockRows.empty()) out.blockRows = std::stoll(progress.blockRows);
  // Read again from disk, so tests see the header as the run left it, not the copy in `state`.
  out.header = readJobHeader(job.path("OGL")).value();
  out.nodes = readAllOf<TEquationNodeRec>(job, "WES");
  out.bars = readAllOf<TEquationBarRec>(job, "BES");
  out.displacements = readAllOf<TNodeDisplacementRec>(job, "PRS");
  out.barForces = readAllOf<TBarForcesRec>(job, "SWB");
  out.reactions = readAllOf<TReactionRec>(job, "SWR");
  out.loadSums = readAllOf<TLoadSumRec>(job, "SUM");
  // Skipped unless the run was computed, so tests that expect another ending get no failures from
  // absent results.
  if (out.outcome.end == RunEnd::Computed && options.checkEquilibrium) expectEquilibrium(out);
  return out;
}

void expectSameResults(const SolvedJob& a, const SolvedJob& b) {
  auto same = [](const auto& x, const auto& y, const char* what) {
    // Leaves only the lambda, so the other kinds of result are still compared; it also keeps y[i]
    // within range.
    ASSERT_EQ(x.size(), y.size()) << what;
    for (std::size_t i = 0; i < x.size(); ++i) {
      using Rec = std::decay_t<decltype(x[i])>;
      // Records are compared in their encoded form, byte for byte, with no tolerance.
      std::vector<std::uint8_t> bx(Rec::kSize), by(Rec::kSize);
      x[i].encode(bx.data());
      y[i].encode(by.data());
      EXPECT_EQ(bx, by) << what << " record " << i;
    }
  };
  same(a.displacements, b.displacements, "PRS");
  same(a.barForces, b.barForces, "SWB");
  same(a.reactions, b.reactions, "SWR");
}

void expectCloseResults(const SolvedJob& a, const SolvedJob& b, double relative) {
  auto close = [relative](const auto& x, const auto& y, auto values, const char* what) {
    ASSERT_EQ(x.size(), y.size()) << what;
    if (x.empty()) return;
    const std::size_t components = values(x[0]).size();
    // One scale for all components, taken from `a` alone: with `relative` 1e-6 and a largest value
    // of 200, every component may differ by 2e-4. If `a` is all zeros, `b` must be too.
    double largest = 0;
    for (const auto& r : x)
      for (double v : values(r)) largest = std::max(largest, std::fabs(v));
    for (std::size_t k = 0; k < components; ++k) {
      for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(values(x[i])[k], values(y[i])[k], relative * largest)
            << what << " record " << i << ", component " << k;
    }
  };
  close(a.displacements, b.displacements, [](const TNodeDisplacementRec& r) { return r.values; }, "PRS");
  close(a.barForces, b.barForces, [](const TBarForcesRec& r) { return r.endForces; }, "SWB");
  close(a.reactions, b.reactions, [](const TReactionRec& r) { return r.reactions; }, "SWR");
}

}  // namespace tarvo::test
