// A whole job made in the running editor from an empty folder: a portal
// frame drawn node by node, its steel, its HEB 200 section and its clamped
// feet given through the dialogs, a sway scheme and a beam-load scheme
// entered on the loads panel, the editor closed, and the job computed by the
// preparation and solver programs. The solver's result files then give
// reactions and moments that must match slope-deflection.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "jobfiles/bound_files.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"
#include "vavez/window/properties/section_dialog.h"
#include "vavez/window/properties/support_dialogs.h"

namespace tarvo::test {
namespace {

// The portal: columns 4 m high at x = 0 and x = 6, the beam between their
// heads, every bar HEB 200 of steel.
const Vec3 kCorners[] = {{0, 0, 0}, {0, 0, 4}, {6, 0, 4}, {6, 0, 0}};
constexpr const char* kJob = "rama";

// One of the computing programs run on the job; its output is kept for the
// failure message.
struct ProgramRun {
  int status = -1;
  std::string output;
};
ProgramRun runProgram(const char* program, const std::filesystem::path& folder, const std::string& job) {
  QProcess p;
  p.setWorkingDirectory(QString::fromStdString(folder.string()));
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, QStringList{QString::fromStdString(job)});
  ProgramRun run;
  if (!p.waitForFinished(120000)) return run;
  run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.output = p.readAll().toStdString();
  return run;
}

// The solver's result files of the computed job, read through their record
// codecs.
struct ComputedResults {
  explicit ComputedResults(const JobFiles& job)
      : bars(job.readAll(files::kBES).value()),
        forces(job.readAll(files::kSWB).value()),
        reactions(job.readAll(files::kSWR).value()) {}

  // The reaction (kN, kNm) at the support of a model node in a scheme.
  const TReactionRec& reaction(int scheme, std::int32_t node) const {
    static const TReactionRec none;
    const std::size_t perScheme = reactions.size() / 2;
    for (std::size_t i = 0; i < perScheme; ++i) {
      const TReactionRec& r = reactions[static_cast<std::size_t>(scheme - 1) * perScheme + i];
      if (r.node == node) return r;
    }
    ADD_FAILURE() << "no reaction at node " << node;
    return none;
  }
  // The in-plane bending moment (kNm) of a model bar at x * L from its
  // start: the moment the far part exerts on the near part about the bar's
  // z' axis, from the near end's forces and the load along y'. At the ends
  // it is -Mz1 and Mz2.
  double moment(int scheme, std::int32_t bar, double x, double length) const {
    for (std::size_t i = 0; i < bars.size(); ++i)
      if (bars[i].barNumber == bar) {
        const TBarForcesRec& f = forces.at(static_cast<std::size_t>(scheme - 1) * bars.size() + i);
        const double s = x * length;
        const double q0 = f.intensities[1], q1 = f.intensities[4];
        const double load = q0 * s * s / 2 + (q1 - q0) * s * s * s / (6 * length);
        return -f.endForces[5] + f.endForces[1] * s + load;
      }
    ADD_FAILURE() << "no forces of bar " << bar;
    return 0;
  }

  std::vector<TEquationBarRec> bars;
  std::vector<TBarForcesRec> forces;
  std::vector<TReactionRec> reactions;
};

class WholeJobFlow : public LoadFlowTest {
 protected:
  // A click on the sketch where `point` shows.
  void clickAt(const Vec3& point) {
    const ScreenPoint p = ProjectPointToScreen(state().view, viewMatrixOf(state().store.header), point);
    QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(p.x, p.y));
  }
  void openMenu(MainButton button, const char* menu) {
    window().mainButton(button)->click();
    window().popupMenu(menu)->hide();
  }
  // A new node drawn at `point`: a click on the empty place there and its
  // coordinates typed in the dialog that opens.
  void drawNode(const Vec3& point) {
    ModalDialogScript script;
    script.then([point](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Współrzędne"));
      if (auto* typed = d.findChild<QCheckBox*>("CheckBox1")) typed->setChecked(true);
      setEditText(d, "EditX", QString::number(point.x));
      setEditText(d, "EditY", QString::number(point.y));
      setEditText(d, "EditZ", QString::number(point.z));
      pressButton(d, "ButtonOK");
    });
    clickAt(point);
    EXPECT_EQ(script.remaining(), 0u);
  }
  std::string jobPath() const { return (folder.path() / kJob).string(); }
};

TEST_F(WholeJobFlow, PortalDrawnLoadedAndComputedMatchesSlopeDeflection) {
  // `vavez <folder>/rama Rama2D` on an empty folder, the start area as it
  // comes.
  ASSERT_TRUE(filesInFolder().empty());
  {
    ModalDialogScript script;
    script.thenPress("ButtonOK");
    ASSERT_TRUE(start({jobPath(), "Rama2D"}));
    EXPECT_EQ(script.answered(), QStringList{QString::fromUtf8("Obszar początkowy")});
  }
  window().show();
  QApplication::processEvents();
  ASSERT_TRUE(state().pending.NewBarsPending);

  for (const Vec3& p : kCorners) drawNode(p);
  window().ZakonczWyborClick();
  grab("whole_job_bars");
  ModelStore& store = state().store;
  ASSERT_EQ(store.header.nodeCount, 4);
  ASSERT_EQ(store.header.barCount, 3);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(store.node(n).x, kCorners[n - 1].x);
    EXPECT_EQ(store.node(n).y, kCorners[n - 1].y);
    EXPECT_EQ(store.node(n).z, kCorners[n - 1].z);
  }

  // Steel, then HEB 200 typed in. A plane frame's bars bend about z',
  // which stands across the frame's plane: its strong axis goes into Jz.
  openMenu(MainButton::Material, "PopupMenuMat");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      if (auto* fresh = d.findChild<QRadioButton*>("RadioButtonNowy")) fresh->setChecked(true);
      pressButton(d, "ButtonOK");
    });
    item("MatStal")->trigger();
    ASSERT_EQ(script.remaining(), 0u);
  }
  // The first material of a model goes to every bar at once.
  EXPECT_FALSE(state().flags.MaterialPending);
  ASSERT_EQ(store.header.materialCount, 1);

  openMenu(MainButton::Section, "PopupMenuPrz");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      auto& form = dynamic_cast<TFormPrzekroj&>(d);
      form.EditOpis->clear();
      QTest::keyClicks(form.EditOpis, "HEB 200");
      const std::pair<NumericEdit*, const char*> values[] = {
          {form.EditA, "78.1"}, {form.EditAy, "0"},    {form.EditAz, "0"},
          {form.EditJs, "59.3"}, {form.EditJy, "2003"}, {form.EditJz, "5696"}};
      for (const auto& [edit, text] : values) {
        edit->clear();
        for (char ch : std::string(text)) edit->typeKey(ch);
      }
      form.ButtonOKClick();
    });
    item("ParametryPrz")->trigger();
    ASSERT_EQ(script.remaining(), 0u);
  }
  // So does the first section.
  EXPECT_FALSE(state().flags.SectionPending);
  ASSERT_EQ(store.header.sectionCount, 1);

  // Both feet clamped.
  openMenu(MainButton::Supports, "PopupMenuPodpory");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      // The dialog offers a pin first: the rotation is ticked as well.
      auto& form = dynamic_cast<TFormSztywna&>(d);
      for (std::size_t i = 0; i < 6; ++i)
        if (form.groups.shown(i)) form.groups.boxes[i]->setChecked(true);
      form.ButtonOK->click();
    });
    item("Sztywne")->trigger();
    ASSERT_EQ(script.remaining(), 0u);
  }
  ASSERT_TRUE(state().flags.SupportPending);
  clickNode(1);
  clickNode(4);
  window().ZakonczWyborClick();
  grab("whole_job_model");

  const auto bars = records<TBarRec>(store.job, "BEL");
  ASSERT_EQ(bars.size(), 3u);
  for (const TBarRec& b : bars) {
    EXPECT_EQ(b.material, 1);
    EXPECT_EQ(b.section, 1);
  }
  const auto supports = records<TSupportRec>(store.job, "POD");
  ASSERT_EQ(supports.size(), 2u);
  EXPECT_EQ(supports[0].node, 1);
  EXPECT_EQ(supports[1].node, 4);
  for (const TSupportRec& r : supports) EXPECT_EQ(r.fixed, (ComponentFlags{1, 0, 1, 0, 1, 0}));

  // Scheme 1: PX = 10 kN at the top of the left column.
  window().mainButton(MainButton::Loads)->click();
  ASSERT_EQ(state().data.CurrentScheme, 1);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Obciążenia skupione"));
      setEditText(d, "EditPX", "10");
      pressButton(d, "ButtonOK");
    });
    panel().SpeedButtonSilyS->click();
    ASSERT_EQ(script.remaining(), 0u);
  }
  ASSERT_TRUE(state().flags.NodalForcesPending);
  clickNode(2);
  window().SpeedButtonZakoncz->click();
  grab("whole_job_scheme1");

  // Scheme 2: a weight type of qz = -10 kN/m on the beam, picked by a
  // window round it.
  panel().SpeedButtonNowy->click();
  ASSERT_EQ(state().data.CurrentScheme, 2);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Typu ciężar"));
      setEditText(d, "EditPZ", "-10");
      setEditText(d, "EditKZ", "-10");
      pressButton(d, "ButtonOK");
    });
    panel().SpeedButtonSilyL->click();
    window().popupMenu("PopupMenuSilyL")->hide();
    item("TypuCiezar")->trigger();
    ASSERT_EQ(script.remaining(), 0u);
  }
  ASSERT_TRUE(state().flags.LineLoadsPending);
  windowPick(screenOf(2) + QPoint(-12, -12), screenOf(3) + QPoint(12, 12));
  ASSERT_EQ(state().scheme.SchemeBeamLineLoads.size(), 1u);
  EXPECT_EQ(state().scheme.SchemeBeamLineLoads[0].bar, 2);
  window().SpeedButtonZakoncz->click();
  grab("whole_job_scheme2");
  panel().ButtonKoniecObc->click();

  window().SpeedButtonZamknijClick();
  ASSERT_TRUE(window().closed());
  EXPECT_EQ(ui.messages(), std::vector<UserMessage>{});
  EXPECT_EQ(headerOf(JobFiles(folder.path(), kJob)).schemeCount, 2);

  const ProgramRun prepared = runProgram(TARVO_PREPARE_JOB_PROGRAM, folder.path(), jobPath());
  ASSERT_EQ(prepared.status, 0) << prepared.output;
  const ProgramRun solved = runProgram(TARVO_SOLVE_JOB_PROGRAM, folder.path(), jobPath());
  ASSERT_EQ(solved.status, 0) << solved.output;

  const ComputedResults results(JobFiles(folder.path(), kJob));
  ASSERT_EQ(results.bars.size(), 3u);
  ASSERT_EQ(results.forces.size(), 6u);
  ASSERT_EQ(results.reactions.size(), 4u);
  constexpr double kRelative = 0.005;
  const auto near = [](double value, double expected, const char* what) {
    EXPECT_NEAR(value, expected, std::fabs(expected) * kRelative) << what;
  };
  const double column = 4, beam = 6;

  // Sway (scheme 1): with theta = 0.75 psi at both corners and EI psi =
  // 32/3, each foot takes half the push and 12 kNm, each corner 8 kNm, and
  // the overturning moment 10 * 4 - 2 * 12 = 16 kNm is carried by a couple
  // of 16 / 6 = 8/3 kN, up at the far foot.
  {
    SCOPED_TRACE("sway");
    const TReactionRec &left = results.reaction(1, 1), &right = results.reaction(1, 4);
    near(left.reactions[0], -5, "left foot H");
    near(right.reactions[0], -5, "right foot H");
    near(left.reactions[2], -8.0 / 3, "left foot V");
    near(right.reactions[2], 8.0 / 3, "right foot V");
    near(std::fabs(left.reactions[4]), 12, "left foot M");
    near(std::fabs(right.reactions[4]), 12, "right foot M");
    near(std::fabs(results.moment(1, 1, 0, column)), 12, "left column foot");
    near(std::fabs(results.moment(1, 1, 1, column)), 8, "left column head");
    near(std::fabs(results.moment(1, 2, 0, beam)), 8, "beam at the left corner");
    near(std::fabs(results.moment(1, 2, 1, beam)), 8, "beam at the right corner");
    near(std::fabs(results.moment(1, 3, 0, column)), 8, "right column head");
    EXPECT_NEAR(results.moment(1, 2, 0.5, beam), 0, 0.05) << "beam midspan";
  }

  // Beam load (scheme 2): qL/2 = 30 kN at each foot; the corners take
  // 22.5 kNm, so the midspan keeps qL²/8 - 22.5 = 22.5 kNm of the other
  // sign; the feet 11.25 kNm and a thrust of (22.5 + 11.25) / 4 kN inwards.
  {
    SCOPED_TRACE("beam load");
    const TReactionRec &left = results.reaction(2, 1), &right = results.reaction(2, 4);
    near(left.reactions[2], 30, "left foot V");
    near(right.reactions[2], 30, "right foot V");
    near(left.reactions[0], 8.4375, "left foot thrust");
    near(right.reactions[0], -8.4375, "right foot thrust");
    near(std::fabs(left.reactions[4]), 11.25, "left foot M");
    near(std::fabs(right.reactions[4]), 11.25, "right foot M");
    near(std::fabs(results.moment(2, 1, 1, column)), 22.5, "left column head");
    const double corner = results.moment(2, 2, 0, beam), middle = results.moment(2, 2, 0.5, beam);
    near(std::fabs(corner), 22.5, "beam at the left corner");
    near(std::fabs(results.moment(2, 2, 1, beam)), 22.5, "beam at the right corner");
    near(std::fabs(middle), 22.5, "beam midspan");
    EXPECT_LT(corner * middle, 0) << "the midspan sags while the corners hog";
  }

  // Opened again and closed untouched: not a byte of the job changes and
  // the model stays the one the results were computed for.
  const auto computed = folderContents(folder.path());
  ASSERT_EQ(headerOf(JobFiles(folder.path(), kJob)).modelChanged, 0);
  ASSERT_TRUE(start({jobPath()}));
  window().SpeedButtonZamknijClick();
  ASSERT_TRUE(window().closed());
  EXPECT_EQ(ui.messages(), std::vector<UserMessage>{});
  for (const auto& [name, bytes] : computed) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(folder.path() / name));
    EXPECT_TRUE(readBytes(folder.path() / name) == bytes) << "rewritten";
  }
  EXPECT_EQ(headerOf(JobFiles(folder.path(), kJob)).modelChanged, 0);
}

// The bundled examples are models as the editor saves them: opened and
// closed untouched, not a byte of them changes and none is marked changed,
// so that the results program never calls their results out of date.
TEST_F(WholeJobFlow, BundledExamplesOpenedAndClosedUntouchedStayAsTheyWere) {
  const struct {
    const char* folder;
    const char* job;
  } examples[] = {{"portal", "PORTAL"}, {"truss", "KRATA"}, {"building", "BUDYNEK"}};
  for (const auto& e : examples) {
    SCOPED_TRACE(e.job);
    const std::filesystem::path place = folder.path() / e.folder;
    std::filesystem::create_directory(place);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TARVO_EXAMPLES) / e.folder))
      std::filesystem::copy_file(entry.path(), place / entry.path().filename());
    const auto before = folderContents(place);
    ASSERT_TRUE(start({(place / e.job).string()}));
    window().SpeedButtonZamknijClick();
    ASSERT_TRUE(window().closed());
    EXPECT_EQ(ui.messages(), std::vector<UserMessage>{});
    EXPECT_EQ(folderContents(place), before) << "rewritten";
    EXPECT_EQ(headerOf(JobFiles(place, e.job)).modelChanged, 0);
  }
}

}  // namespace
}  // namespace tarvo::test
