#pragma once
// Computed beams for the charts and courses: a simply supported beam with
// a unit force moving over its inner nodes, the same beam under a uniform
// load, a continuous beam of two spans under a uniform load and a grillage
// cantilever. All in the XZ plane of a plane frame (the grillage in XY),
// loads downwards.

#include <cmath>
#include <filesystem>

#include "postra/core/results/course_data.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {

// The section of the beams: 50 cm², 5000 cm⁴.
inline constexpr double kChartBeamInertia = 5000e-8;  // m⁴
inline double chartBeamEI() { return kSteelE * kChartBeamInertia; }

// Span 4 m in eight bars of 0.5 m (nodes 1..9, pinned at 1, roller at 9).
// Schemes 1..7: a unit force (1 kN down) at nodes 2..8, attribute
// "Warunkowy"; scheme 8: `fixedForce` kN down at node 5, "Stały".
inline SolvedJob computedMovingLoadBeam(const std::filesystem::path& folder, double fixedForce = 2) {
  JobBuilder b(folder, "RUCHOME", ModelKind::PlaneFrame);
  b.header().movingLoadKind = 3;
  b.material();
  b.section("Belka", 50, 5000);
  for (int i = 0; i <= 8; ++i) b.node(0.5 * i, 0, 0);
  for (int i = 1; i <= 8; ++i) b.bar(i, i + 1);
  b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
  b.rigidSupport(9, {0, 1, 1, 1, 0, 1});
  for (int node = 2; node <= 8; ++node) {
    TLoadSchemeRec s;
    s.name = "Pozycja " + std::to_string(node - 1);
    s.plusFactor = s.minusFactor = 1;
    s.participationMultiplier = 1;
    s.attribute = static_cast<std::uint8_t>(SchemeAttribute::Conditional);
    b.nodalForce(b.scheme(s), node, 0, 0, -1);
  }
  const int fixed = b.scheme("Stałe");
  b.nodalForce(fixed, 5, 0, 0, static_cast<float>(-fixedForce));
  return prepareAndSolve(b);
}

// Bars of `bars` x `length` m along X under q kN/m down, pinned at the
// first node, on rollers at the last node and, when told, at every joint.
enum class InnerSupports { None, Rollers };
inline SolvedJob computedUniformBeam(const std::filesystem::path& folder, std::string_view name, int bars,
                                     double length, double q, InnerSupports inner) {
  JobBuilder b(folder, name, ModelKind::PlaneFrame);
  b.material();
  b.section("Belka", 50, 5000);
  for (int i = 0; i <= bars; ++i) b.node(length * i, 0, 0);
  for (int i = 1; i <= bars; ++i) b.bar(i, i + 1);
  b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
  for (int i = 2; i <= bars + 1; ++i)
    if (i == bars + 1 || inner == InnerSupports::Rollers) b.rigidSupport(i, {0, 1, 1, 1, 0, 1});
  const int type = b.lineLoadType("q", 0, 0, static_cast<float>(-q));
  const int s = b.scheme("q");
  for (int i = 1; i <= bars; ++i) b.barLineLoad(s, i, type);
  return prepareAndSolve(b);
}

// A grillage bar of `length` m along X clamped at node 1, F kN down at
// node 2.
inline SolvedJob computedGrillageCantilever(const std::filesystem::path& folder, double length, double force) {
  JobBuilder b(folder, "RUSZT", ModelKind::Grillage);
  b.material();
  b.section("Belka", 50, 5000);
  b.node(0, 0, 0);
  b.node(length, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, {0, 0, 1, 1, 1, 0});
  const int s = b.scheme("F");
  b.nodalForce(s, 2, 0, 0, static_cast<float>(-force));
  return prepareAndSolve(b);
}

// The force course along model bars `bars` in chain order from model node
// `start`.
inline void pickBarChain(ResultsState& s, std::initializer_list<int> bars, int start) {
  s.modes.ForceMode = true;
  s.pick.PickedItems.clear();
  for (int bar : bars) s.pick.PickedItems.push_back(s.model.calcBarOf(bar) + 1);
  s.later.PathStartNode = s.model.calcNodeOf(start) + 1;
}

// The grillage cantilever in the results core with the course of its bar
// from the clamp built.
struct GrillageCantileverCourse {
  static constexpr double L = 3, F = 10;
  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  // False (with the test failed) when the job or the course is missing.
  bool build() {
    if (computedGrillageCantilever(dir.path(), L, F).outcome.end != RunEnd::Computed) return false;
    if (!run.start((dir / "RUSZT.PRS").string())) return false;
    pickBarChain(run.state, {1}, 1);
    return BuildCourse(run.state, run.ui);
  }
};

}  // namespace tarvo::test
