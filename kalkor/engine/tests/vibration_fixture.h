#pragma once
// Natural-vibration jobs for whole solver runs: the calculation model as the
// model editor numbers it for a vibration analysis (the components the
// supports fix have no equation unless the supports are flexible), and a run
// through runSolver whose vibration slot also hands back the results in full
// precision.

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/result_records.h"
#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/vibration/vibration_phase.h"
#include "tests/support/prepared_job.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {

// Model node and component (0..5 = UX..RZ).
using Freedom = std::pair<int, int>;

class VibrationJob {
 public:
  VibrationJob(ModelKind kind, int frequencies) : job_(dir_.path(), "DRGANIA", kind) {
    job_.builder().naturalVibration(frequencies);
  }

  PreparedJob& job() { return job_; }
  TJobHeaderRec& header() { return job_.header(); }
  const JobFiles& files() const { return job_.job(); }

  // Writes the job. Every calculation node must be the model node of the same
  // number (all nodes on bars). The components fixed by supports (unless
  // `flexibleSupports`) and `removed` lose their equations.
  void write(const std::vector<Freedom>& removed = {}, bool flexibleSupports = false) {
    ASSERT_TRUE(job_.write());
    std::set<Freedom> gone(removed.begin(), removed.end());
    if (!flexibleSupports && files().exists("POD")) {
      const auto supports = files().typed(files::kPOD).readAll().value();
      for (const TSupportRec& s : supports)
        for (int k = 0; k < 6; ++k)
          if (s.fixed[static_cast<std::size_t>(k)] != 0) gone.insert({s.node, k});
    }
    auto nur = files().typed(files::kNUR).readAll().value();
    std::int32_t equations = 0;
    for (std::size_t n = 0; n < nur.size(); ++n)
      for (int k = 0; k < 6; ++k) {
        std::int32_t& e = nur[n].equations[static_cast<std::size_t>(k)];
        if (e == 0) continue;
        e = gone.count({static_cast<int>(n + 1), k}) ? 0 : ++equations;
      }
    ASSERT_TRUE(files().typed(files::kNUR).rewrite(nur));
    TJobHeaderRec h = readJobHeader(files().path("OGL")).value();
    h.equationCount = equations;
    ASSERT_TRUE(writeJobHeader(files().path("OGL"), h));
  }

  // Every active bar of the written job gets this bar kind.
  void setBarKind(BarKind kind) {
    auto bes = files().typed(files::kBES).readAll().value();
    for (TEquationBarRec& b : bes) b.bar.kind = static_cast<std::uint8_t>(kind);
    ASSERT_TRUE(files().typed(files::kBES).rewrite(bes));
  }

  // `sparse` false: the stiffness factorised as a band.
  void run(bool sparse = true) {
    state = std::make_unique<RunState>(files().base(), progress);
    state->sparseSolution = sparse;
    state->header = readJobHeader(files().path("OGL")).value();
    SolverPhases phases = defaultSolverPhases();
    phases.subspaceIteration = [this](RunState& s) { return SubspaceIteration(s, &results); };
    outcome = runSolver(*state, phases);
  }

  TJobHeaderRec headerAfter() const { return readJobHeader(files().path("OGL")).value(); }
  std::vector<TNodeDisplacementRec> modeShapes() const {
    return files().typed(files::kPRD).readAll().value();
  }
  std::string log() const {
    const auto bytes = readBytes(files().path("ITD"));
    return std::string(bytes.begin(), bytes.end());
  }
  // The messages that are not the solver's warnings of the iteration.
  std::vector<SolverMessage> errors() const {
    std::vector<SolverMessage> found;
    for (const SolverMessage& m : progress.messages)
      if (m.title != "UWAGA") found.push_back(m);
    return found;
  }

  // K and M of the run's bars (and .MAS masses), dense, by equation; for an
  // independent eigen-solution.
  std::pair<Eigen::MatrixXd, Eigen::VectorXd> denseSystem() const {
    const int N = state->header.equationCount;
    Eigen::MatrixXd K = Eigen::MatrixXd::Zero(N, N);
    Eigen::VectorXd M = Eigen::VectorXd::Zero(N);
    for (std::size_t i = 0; i < state->solve.elements.count(); ++i) {
      const TElementMatrixRec e = state->solve.elements.read(i).value().matrices;
      const int n = 2 * e.dofPerNode;
      for (int r = 0; r < n; ++r) {
        const int qr = e.equations[static_cast<std::size_t>(r)];
        if (qr <= 0) continue;
        if (r % e.dofPerNode < 3) M(qr - 1) += e.masses[static_cast<std::size_t>(r / e.dofPerNode * 3 + r % e.dofPerNode)];
        for (int c = 0; c < n; ++c)
          if (const int qc = e.equations[static_cast<std::size_t>(c)]; qc > 0) K(qr - 1, qc - 1) += e.stiffness(r, c);
      }
    }
    if (files().exists("MAS")) {
      const auto nur = files().typed(files::kNUR).readAll().value();
      const auto masses = files().typed(files::kMAS).readAll().value();
      for (const TMassRec& m : masses)
        for (std::size_t k = 0; k < 3; ++k)
          if (const int q = nur[static_cast<std::size_t>(m.node - 1)].equations[k]; q > 0) M(q - 1) += m.mass / 1000.0;
    }
    return {K, M};
  }

  RecordingProgress progress;
  std::unique_ptr<RunState> state;
  RunOutcome outcome;
  VibrationResults results;

 private:
  TempFolder dir_;
  PreparedJob job_;
};

// The lowest `count` eigenvalues of K x = lambda M x with a diagonal M that
// may hold zeros (massless freedoms have no finite eigenvalue): the largest
// eigenvalues of L^-1 M L^-T, L the Cholesky factor of K, inverted.
inline std::vector<double> lowestEigenvalues(const Eigen::MatrixXd& K, const Eigen::VectorXd& M, int count) {
  const Eigen::LLT<Eigen::MatrixXd> llt(K);
  const Eigen::MatrixXd Linv = llt.matrixL().solve(Eigen::MatrixXd::Identity(K.rows(), K.cols()));
  const Eigen::MatrixXd C = Linv * M.asDiagonal() * Linv.transpose();
  const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(C);
  std::vector<double> lambda;
  for (int i = 0; i < count; ++i) lambda.push_back(1 / solver.eigenvalues()(C.rows() - 1 - i));
  return lambda;
}

}  // namespace tarvo::test
