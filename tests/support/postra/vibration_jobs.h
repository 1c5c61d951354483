#pragma once
// Computed jobs of kinds whose results show dialogs and items of their own:
// natural vibrations of a frame with masses and a subsoil with tangential
// stiffness and friction.

#include <filesystem>

#include "jobfiles/support_records.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {

// A plane portal frame in XZ (4 m wide, 3 m high), clamped at both feet,
// with 2 t at each top node and massless bars, for its first two natural
// frequencies.
inline SolvedJob vibratingPortal(const std::filesystem::path& folder) {
  JobBuilder b(folder, "DRGANIA", ModelKind::PlaneFrame);
  b.header().title = "Rama z masami";
  b.material();
  b.section("Słup", 50, 5000);
  b.portalFrame(4, 3);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  b.mass(2, 2000);
  b.mass(3, 2000);
  b.header().planeInXZ = 1;
  b.naturalVibration(2);
  return prepareAndSolve(b, {.checkEquilibrium = false});
}

// A beam of four 1 m bars along X on a subsoil with tangential stiffness
// and friction, held along X at its first node, pressed down at its middle.
inline SolvedJob frictionSubgradeBeam(const std::filesystem::path& folder) {
  JobBuilder b(folder, "TARCIE", ModelKind::PlaneFrame);
  b.header().pickTolerance = 0.01f;
  b.material();
  b.section("Ława", 10000, 5000);
  for (int i = 0; i <= 4; ++i) b.node(i, 0, 0);
  for (int i = 1; i <= 4; ++i) b.bar(i, i + 1);
  b.rigidSupport(1, {1, 0, 0, 0, 0, 0});
  TSubsoilTypeRec soil;
  soil.description = "Z tarciem";
  soil.bedding = 10;
  soil.tangential = 1;
  soil.tangentialBedding = 5;
  soil.friction = 0.3f;
  b.append("TGR", soil);
  for (int bar = 1; bar <= 4; ++bar) {
    TSubsoilElementRec e;
    e.bar = bar;
    e.subsoilType = 1;
    b.append("EGR", e);
  }
  b.header().subsoilKind = 3;
  b.nodalForce(b.scheme("Siła"), 3, 0, 0, -10);
  return prepareAndSolve(b, {.checkEquilibrium = false});
}

}  // namespace tarvo::test
