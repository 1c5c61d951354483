// A job with masses and no load scheme computed for its natural vibration
// from the editor's "Obliczenia" with "M" down: the dialog offers the
// vibration alone, the job is prepared, and the solver's program finds the
// cantilever's frequency under its tip mass.

#include <gtest/gtest.h>

#include <QDialog>
#include <QProcess>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <sstream>

#include "jobfiles/bound_files.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/main_window.h"

namespace tarvo::test {
namespace {

constexpr double kL = 3;                       // cantilever length [m]
constexpr double kE = 205000.0 * 1000;         // default steel [kPa]
constexpr double kInertia = 3000e-8;           // [m4]
constexpr double kTipMass = 1;                 // [t]

class NaturalVibrationFlow : public EditorTest {};

TEST_F(NaturalVibrationFlow, AJobWithoutSchemesComputesTheCantileversFrequency) {
  JobBuilder b(folder.path(), "WSPORNIK");
  b.header().planeInXZ = 1;
  b.header().viewProjection = 2;
  b.header().selfWeightMassMultiplier = -1;  // bars without mass
  b.node(0, 0, 0);
  b.node(kL, 0, 0);
  b.material();
  b.section("IPE", 50, 3000);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.mass(2, static_cast<float>(kTipMass * 1000));
  ASSERT_TRUE(b.write());
  ASSERT_TRUE(start({job("WSPORNIK")}));
  window().show();
  if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  std::vector<ProgramStart> started;
  window().startProgram = [&](const ProgramStart& s) {
    started.push_back(s);
    return Status::ok();
  };

  bool vibrationChosen = false, staticsOffered = true;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    vibrationChosen = d.findChild<QRadioButton*>("RadioButtonDyn")->isChecked();
    staticsOffered = d.findChild<QRadioButton*>("RadioButtonLin")->isEnabled();
    pressButton(d, "ButtonLicz");
  });
  window().mainButton(MainButton::Calculation)->click();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(vibrationChosen);
  EXPECT_FALSE(staticsOffered);
  for (const UserMessage& m : ui.messages()) ADD_FAILURE() << m.title << " " << m.text << " " << m.secondLine;
  ASSERT_EQ(started.size(), 1u) << "the solver starts";
  const JobFiles files(folder.path(), "WSPORNIK");
  EXPECT_EQ(readJobHeader(files.path("OGL")).value().naturalVibration, 1);

  QProcess solver;
  solver.setWorkingDirectory(QString::fromStdString(folder.path().string()));
  solver.setProcessChannelMode(QProcess::MergedChannels);
  solver.start(TARVO_SOLVE_JOB_PROGRAM, {QString::fromStdString(job("WSPORNIK"))});
  ASSERT_TRUE(solver.waitForFinished(120000));
  ASSERT_EQ(solver.exitCode(), 0) << solver.readAll().toStdString();

  // The log's first line holds the lowest circular frequency, decimal comma.
  std::ifstream log(files.path("ITD"));
  std::string line;
  ASSERT_TRUE(std::getline(log, line));
  std::replace(line.begin(), line.end(), ',', '.');
  double omega = 0;
  std::istringstream(line) >> omega;
  const double exact = std::sqrt(3 * kE * kInertia / (kTipMass * kL * kL * kL));  // 26.14 rad/s
  EXPECT_NEAR(omega, exact, 5e-4 * exact);
}

}  // namespace
}  // namespace tarvo::test
