#pragma once
// Computed jobs and the services a test of the results program runs them
// with: a settings file of its own (so a test can show it unchanged), a
// scripted user interface and a program starter that records its starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "jobfiles/builder/job_builder.h"
#include "platform/core/settings.h"
#include "postra/core/state/results_state.h"
#include "postra/core/state/startup.h"
#include "tests/end_to_end/solved_job.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {

using FileSet = std::map<std::string, std::vector<std::uint8_t>>;

inline FileSet filesIn(const std::filesystem::path& folder) {
  FileSet files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = readBytes(entry.path());
  return files;
}

// A plane portal frame in XZ (4 m wide, 3 m high unless told), clamped at
// both feet: scheme 1 pushes the top left node sideways, scheme 2 presses
// the top right one down.
inline SolvedJob computedPortal(const std::filesystem::path& folder, std::string_view name = "RAMA", double span = 4,
                                double height = 3) {
  JobBuilder b(folder, name, ModelKind::PlaneFrame);
  b.header().title = "Rama portalowa";
  b.material();
  b.section("Słup", 50, 5000);
  b.portalFrame(span, height);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  const int wind = b.scheme("Wiatr");
  b.nodalForce(wind, 2, 10, 0, 0);
  const int load = b.scheme("Ciężar");
  b.nodalForce(load, 3, 0, 0, -20);
  return prepareAndSolve(b);
}

// A space frame with a hidden diagonal: two clamped columns, a beam and a
// cantilever loaded at its tip.
inline SolvedJob computedSpaceFrame(const std::filesystem::path& folder, std::string_view name = "PRZESTRZEN") {
  JobBuilder b(folder, name, ModelKind::SpaceFrame);
  b.header().title = "Rama przestrzenna";
  b.material();
  b.section("Rura", 40, 3000);
  b.node(0, 0, 0);
  b.node(0, 0, 3);
  b.node(4, 0, 3);
  b.node(4, 0, 0);
  b.node(0, 3, 3);
  b.bar(1, 2);
  TBarRec hidden;
  hidden.firstNode = -1;
  hidden.secondNode = 3;
  hidden.material = 1;
  hidden.section = 1;
  b.bar(hidden);
  b.bar(2, 3);
  b.bar(3, 4);
  b.bar(2, 5);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  const int tip = b.scheme("Koniec");
  b.nodalForce(tip, 5, 0, 0, -5);
  const int side = b.scheme("Bok");
  b.nodalForce(side, 3, 0, 4, 0);
  return prepareAndSolve(b);
}

// A simply supported beam of span 4 m along X (nodes 1, 2, 3, bars 1-2
// and 2-3), without loads: node 1 holds X and Z, node 3 Z only.
inline void simpleBeam(JobBuilder& b) {
  b.material();
  b.section("Belka", 50, 5000);
  b.node(0, 0, 0);
  b.node(2, 0, 0);
  b.node(4, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
  b.rigidSupport(3, {0, 1, 1, 1, 0, 1});
}

// The simple beam under a central force F = 10 kN: each support carries
// F/2.
inline SolvedJob computedSimpleBeam(const std::filesystem::path& folder) {
  JobBuilder b(folder, "BELKA", ModelKind::PlaneFrame);
  simpleBeam(b);
  const int s = b.scheme("F");
  b.nodalForce(s, 2, 0, 0, -10);
  return prepareAndSolve(b);
}

struct StartRecord {
  std::vector<ProgramStart> starts;
  Status result = Status::ok();
};

// Everything one run of the results core needs.
struct ResultsRun {
  explicit ResultsRun(const std::filesystem::path& settingsFile) : settings(settingsFile) {}
  ResultsState state;
  SettingsFile settings;
  ScriptedUserInterface ui;
  ResultsView view;
  StartRecord started;
  ResultsContext context{settings, ui, view, [this](const ProgramStart& p) {
                           started.starts.push_back(p);
                           return started.result;
                         }};

  bool start(const std::string& argument) {
    if (!StartStageOne(state, context, argument, {1200, 900})) return false;
    if (!StartStageTwo(state, context, {1000, 800})) return false;
    ShowStartWarnings(state, context.ui);
    return true;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : ui.messages()) out.push_back(m.title + " " + m.text + (m.secondLine.empty() ? "" : " / " + m.secondLine));
    return out;
  }
};

}  // namespace tarvo::test
