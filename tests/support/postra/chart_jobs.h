#pragma once
// Computed beams for the charts and courses: a simply supported beam with
// a unit force moving over its inner nodes, the same beam under a uniform
// load, a continuous beam of two spans under a uniform load and a grillage
// cantilever. All in the XZ plane of a plane frame (the grillage in XY),
// loads downwards.

#include <cmath>
#include <filesystem>

#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/support_records.h"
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

// Schemes of a moving force `force` [kN] at x = 0, 1, ..., `last` m along
// X (.SRU, one a scheme, attribute "Warunkowy").
inline void unitForcePositions(JobBuilder& b, const std::array<double, 3>& force, int last) {
  for (int x = 0; x <= last; ++x) {
    TLoadSchemeRec s;
    s.name = "Pozycja " + std::to_string(x + 1);
    s.plusFactor = s.minusFactor = 1;
    s.participationMultiplier = 1;
    s.attribute = static_cast<std::uint8_t>(SchemeAttribute::Conditional);
    TMovingForceRec f;
    f.force = force;
    f.point = {static_cast<double>(x), 0, 0};
    b.load(kMovingForceFile, b.scheme(s), f);
  }
}

// A Winkler subsoil of bedding C [MPa/m] under bars 1..`bars`.
inline void winklerSubsoil(JobBuilder& b, int bars, float bedding) {
  TSubsoilTypeRec soil;
  soil.description = "Winkler";
  soil.bedding = bedding;
  b.append("TGR", soil);
  for (int bar = 1; bar <= bars; ++bar) {
    TSubsoilElementRec e;
    e.bar = bar;
    e.subsoilType = 1;
    b.append("EGR", e);
  }
  b.header().subsoilKind = 3;
}

// A beam of two 6 m bars along X (nodes 1..3 at 0, 6 and 12 m), EI =
// 10 000 kNm², pinned at node 1, on rollers at node 3 and, for a
// continuous beam, at node 2: a plane frame in XZ or a straight beam (which
// bends in XY). Schemes 1..13: a unit moving force (1 kN down, .SRU, as the
// track generation writes it for the kind) at x = 0, 1, ..., 12 m, attribute
// "Warunkowy".
inline constexpr double kMovingForceBeamEI = 10000;  // kNm²
enum class MiddleSupport { None, Roller };
inline SolvedJob computedMovingForceBeam(const std::filesystem::path& folder, ModelKind kind, MiddleSupport middle,
                                         std::string_view name = "TOR") {
  JobBuilder b(folder, name, kind);
  b.header().movingLoadKind = 3;
  b.header().pickTolerance = 0.01f;
  b.material();
  b.section("Belka", 100, kMovingForceBeamEI / kSteelE * 1e8);
  for (int i = 0; i <= 2; ++i) b.node(6.0 * i, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  // The transverse axis: Y for a straight beam, Z for the plane frame.
  const bool beam = kind == ModelKind::StraightBeam;
  const ComponentFlags pinned = beam ? ComponentFlags{1, 1, 0, 0, 0, 0} : ComponentFlags{1, 0, 1, 0, 0, 0};
  const ComponentFlags roller = beam ? ComponentFlags{0, 1, 0, 0, 0, 0} : ComponentFlags{0, 0, 1, 0, 0, 0};
  b.rigidSupport(1, pinned);
  if (middle == MiddleSupport::Roller) b.rigidSupport(2, roller);
  b.rigidSupport(3, roller);
  unitForcePositions(b, beam ? std::array<double, 3>{0, -1, 0} : std::array<double, 3>{0, 0, -1}, 12);
  return prepareAndSolve(b, {.checkEquilibrium = false});
}

// A simply supported plane-frame beam of one bar, `length` m along X,
// with `force` kN down standing inside it at `at` m (one moving-force
// scheme, as the track generation writes it): M = P a b / L under the
// force, between the bar's value points.
inline SolvedJob computedOffCentreForceBeam(const std::filesystem::path& folder, double length, double at,
                                            double force) {
  JobBuilder b(folder, "SILA", ModelKind::PlaneFrame);
  b.header().movingLoadKind = 3;
  b.header().pickTolerance = 0.01f;
  b.material();
  b.section("Belka", 50, 5000);
  b.node(0, 0, 0);
  b.node(length, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
  b.rigidSupport(2, {0, 1, 1, 1, 0, 1});
  TMovingForceRec f;
  f.force = {0, 0, -force};
  f.point = {at, 0, 0};
  b.load(kMovingForceFile, b.scheme("Siła"), f);
  return prepareAndSolve(b, {.checkEquilibrium = false});
}

// A free plane-frame beam of 12 m in twelve 1 m bars, EI = 10 000 kNm²,
// on a Winkler subsoil (C = 10 MPa/m), held along X at node 1; schemes
// 1..13: a unit moving force (1 kN down) at node k, attribute "Warunkowy".
inline SolvedJob computedWinklerMovingForceBeam(const std::filesystem::path& folder) {
  JobBuilder b(folder, "PODLOZE", ModelKind::PlaneFrame);
  b.header().movingLoadKind = 3;
  b.header().pickTolerance = 0.01f;
  b.material();
  b.section("Ława", 10000, kMovingForceBeamEI / kSteelE * 1e8);
  for (int i = 0; i <= 12; ++i) b.node(i, 0, 0);
  for (int i = 1; i <= 12; ++i) b.bar(i, i + 1);
  b.rigidSupport(1, {1, 0, 0, 0, 0, 0});
  winklerSubsoil(b, 12, 10);
  unitForcePositions(b, {0, 0, -1}, 12);
  return prepareAndSolve(b, {.checkEquilibrium = false});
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
