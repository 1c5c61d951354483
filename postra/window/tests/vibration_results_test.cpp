// The results of a natural-vibration job, prepared and computed as the
// console tools do, in the results window.

#include <gtest/gtest.h>

#include <QDialog>
#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "common/core/number_text.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/lists/result_tables.h"
#include "postra/window/mode_dialogs.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/tests/results_window_fixture.h"

namespace tarvo::test {
namespace {

// A column of 3 m standing in XZ, clamped at its foot, with 1 t at its
// top and no mass of its own: a portal with masses as the results program
// reads it, reduced to the case with a closed form. Its first mode sways
// the top sideways, against the column's tip stiffness 3EI/L³, and the
// list of frequencies gives it with its frequency and period.
using VibrationResults = ResultsWindowFixture;

TEST_F(VibrationResults, TheFirstFrequencyOfAMassOnAColumnIsItsClosedForm) {
  constexpr double L = 3, mass = 1;  // m, t
  JobBuilder b(dir.path(), "SLUP", ModelKind::PlaneFrame);
  // The number formats of a job the editor made.
  applyEditorOpenDefaults(b.header(), {});
  b.material();
  b.section("Słup", 50, 5000);
  b.node(0, 0, 0);
  b.node(0, 0, L);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.mass(2, static_cast<float>(mass * 1000));
  b.header().planeInXZ = 1;
  b.naturalVibration(1);
  const SolvedJob solved = prepareAndSolve(b, {.checkEquilibrium = false});
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;

  auto w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "SLUP.PRD").string());
  w->show();
  ASSERT_TRUE(state.stage2Done);
  EXPECT_TRUE(state.dynamics);
  EXPECT_FALSE(state.blocks.displacements.empty());
  ModalDialogScript script;
  std::vector<std::string> words;
  script.then([&](QDialog& d) {
    const ResultTable& t = dynamic_cast<TFormListy&>(d).table();
    if (!t.table.lines.empty()) {
      std::istringstream line(t.table.lines[0]);
      for (std::string word; line >> word;) words.push_back(word);
    }
    d.reject();
  });
  ResultsView quiet;
  ResultsContext context{settings, ui, quiet, {}};
  ShowIterationList(state, context, nullptr);
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
  ASSERT_EQ(words.size(), 5u) << ::testing::PrintToString(words);
  const double EI = kSteelE * 5000e-8;
  const double omega = std::sqrt(3 * EI / (mass * L * L * L));
  // The run's log holds four digits.
  EXPECT_NEAR(ParseReal(words[1]), omega, 1e-3 * omega);
  const double f = omega / (2 * std::numbers::pi);
  EXPECT_NEAR(ParseReal(words[2]), f, 1e-3 * f);
  EXPECT_NEAR(ParseReal(words[3]), 1 / f, 1e-3 / f);
}

}  // namespace
}  // namespace tarvo::test
