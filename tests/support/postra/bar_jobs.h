#pragma once
// Small computed jobs whose forces and stresses are known in closed form,
// for the tests of the results core and of its window.

#include <filesystem>
#include <string>
#include <string_view>

#include "jobfiles/builder/job_builder.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/scheme_kind_files.h"

namespace tarvo::test {

inline constexpr auto kPermanent = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
inline constexpr auto kVariable = static_cast<std::uint8_t>(SchemeAttribute::Variable);

inline TLoadSchemeRec schemeOf(std::string_view name, std::uint8_t attribute, float plus = 1, float minus = 1) {
  TLoadSchemeRec s;
  s.name = std::string(name);
  s.plusFactor = plus;
  s.minusFactor = minus;
  s.participationMultiplier = 1;
  s.attribute = attribute;
  return s;
}

// Fixed at both ends, L = 6 m: scheme 1 permanent q = 10 kN/m, scheme 2
// variable q = 5 kN/m. M(x) = q(6Lx - 6x² - L²)/12, T(x) = q(L/2 - x).
inline constexpr double kL = 6, kQ = 10;
inline void fixedBeam(JobBuilder& b) {
  b.material();
  b.section("Belka", 100, 50000);
  b.node(0, 0, 0);
  b.node(kL, 0, 0);
  b.bar(1, 2);
  for (int n : {1, 2}) b.rigidSupport(n, {1, 1, 1, 1, 1, 1});
  const int q = b.lineLoadType("q", 0, 0, static_cast<float>(-kQ));
  const int half = b.lineLoadType("q/2", 0, 0, static_cast<float>(-kQ / 2));
  b.barLineLoad(b.scheme(schemeOf("Stałe", kPermanent)), 1, q);
  b.barLineLoad(b.scheme(schemeOf("Zmienne", kVariable)), 1, half);
}

// Two space-frame cantilevers of 5 m of a 20 x 40 cm rectangle (A = 800
// cm², W = 5333.3 cm³ about the strong axis, 2666.7 cm³ about the weak
// one), the second turned a quarter: at the tip 100 kN along the bar and
// 10 kN across, so at the clamp N = 100 kN, M = 50 kNm, and the normal
// stresses N/A +- M/W are 10.625 and -8.125 MPa, turned 20.0 and -17.5.
inline void rectangles(JobBuilder& b) {
  b.material();
  TSectionRec r;
  r.name = "Prostokąt";
  r.area = 800;
  r.shearAreaY = r.shearAreaZ = 800;
  r.torsionConstant = 75000;
  // 40 cm across the bending of the load (y′ with the inertia I_y), 20 cm
  // along the other axis.
  r.inertiaY = 20.0 * 40 * 40 * 40 / 12;
  r.inertiaZ = 40.0 * 20 * 20 * 20 / 12;
  r.furtherConstant96 = 5000;
  r.outlinePointCount = 4;
  r.outline[0] = {200, 100};
  r.outline[1] = {-200, 100};
  r.outline[2] = {-200, -100};
  r.outline[3] = {200, -100};
  b.section(r);
  b.node(0, 0, 0);
  b.node(5, 0, 0);
  b.node(0, 0, 2);
  b.node(5, 0, 2);
  b.bar(1, 2);
  TBarRec turned;
  turned.firstNode = 3;
  turned.secondNode = 4;
  turned.material = 1;
  turned.section = 1;
  turned.quarterTurns = 1;
  b.bar(turned);
  for (int n : {1, 3}) b.rigidSupport(n, {1, 1, 1, 1, 1, 1});
  const int scheme = b.scheme("Obc");
  for (int n : {2, 4}) b.nodalForce(scheme, n, 100, 0, -10);
}

// A plane truss of three bars, the bottom chord 1-2 of 4 m and the apex 3
// at (2, 0, 3), scheme "Dół" with 30 kN down at the apex: supports of 15 kN
// each, N12 = 10 kN, N13 = N32 = -15 sqrt(13) / 3 kN.
inline void apexTruss(JobBuilder& b) {
  b.header().planeInXZ = 1;
  b.material();
  b.section("L", 20, 100);
  b.node(0, 0, 0);
  b.node(4, 0, 0);
  b.node(2, 0, 3);
  b.bar(1, 2);
  b.bar(1, 3);
  b.bar(3, 2);
  b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
  b.rigidSupport(2, {0, 0, 1, 0, 0, 0});
  b.nodalForce(b.scheme("Dół"), 3, 0, 0, -30);
}

// Three bars in line fixed at both far ends: 1 (nodes 1-2, 2 m), 2 (2-3,
// 3 m), 3 (3-4, 1.5 m); q = 10 kN/m on all and 20 kN down at node 3.
inline void lineOfThree(JobBuilder& b) {
  b.material();
  b.section("Belka", 100, 50000);
  for (double x : {0.0, 2.0, 5.0, 6.5}) b.node(x, 0, 0);
  for (int n = 1; n <= 3; ++n) b.bar(n, n + 1);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  const int scheme = b.scheme("Obc");
  const int q = b.lineLoadType("q", 0, 0, -10);
  for (int bar = 1; bar <= 3; ++bar) b.barLineLoad(scheme, bar, q);
  b.nodalForce(scheme, 3, 0, 0, -20);
}

// Steel of E = 200 000 MPa and a section of A = 100 cm², I = 5 000 cm⁴
// about both axes and no shear areas: EI = 10 000 kNm², EA = 2e6 kN. Its
// two stress points stand 100 mm either side of the y' axis: 1 kNm of Mz
// stresses them by 100 · 100 / 5 000 = 2 MPa.
inline void steelOfEI10000(JobBuilder& b) {
  TMaterialRec steel = defaultSteelMaterial();
  steel.elasticModulus = 200000;
  b.material(steel);
  TSectionRec r;
  r.name = "EI";
  r.area = 100;
  r.inertiaY = r.inertiaZ = 5000;
  r.outlinePointCount = 2;
  r.outline[0] = {0, 100};
  r.outline[1] = {0, -100};
  b.section(r);
}

// A moving force of `scheme` as the track generation writes it: P (kN)
// down (-Z) at the point (x, 0, 0) of a beam along X.
inline void movingForceDown(JobBuilder& b, int scheme, double x, double P) {
  TMovingForceRec r;
  r.force = {0, 0, -P};
  r.point = {x, 0, 0};
  b.load(kMovingForceFile, scheme, r);
}

// A plane frame in XZ computed by second-order theory to a tight accuracy,
// its one section HEB 200 (E I = 11 676,8 kNm²).
inline JobBuilder secondOrderJob(const std::filesystem::path& folder, std::string_view name) {
  JobBuilder b(folder, name, ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  b.header().staticIterationLimit = 30;
  b.header().iterationAccuracy = 0.0001f;
  b.material();
  b.section("HEB 200", 78.1, 5696);
  return b;
}

}  // namespace tarvo::test
