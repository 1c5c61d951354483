// The deflection read-out and list picked on the bar the user sees: a
// simply supported beam of three 4 m bars under a uniform load, whose
// middle bar bends between two end nodes that both move, read out where its
// deformed line is drawn and listed along a picked segment; a click on
// nothing is said.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>
#include <QDialog>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/readouts/finish_selection.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/core/state/results_number_format.h"
#include "postra/window/mode_commands.h"
#include "postra/window/pick_commands.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/tests/picture_clicks.h"
#include "tests/support/postra/chart_jobs.h"

namespace tarvo::test {
namespace {

// 12 m in three bars of 4 m (nodes 1..4 at x = 0, 4, 8, 12), q = 10 kN/m
// down: w(x) = q x (L³ - 2 L x² + x³) / 24 EI.
constexpr double kSpan = 12, kLoad = 10;
double sagMm(double x) {
  return 1000 * kLoad * x * (kSpan * kSpan * kSpan - 2 * kSpan * x * x + x * x * x) / (24 * chartBeamEI());
}

// The number after "<component>=" of a read-out label line, mm.
double labelValue(const std::string& line) {
  std::string number = line.substr(line.find('=') + 1);
  for (char& c : number)
    if (c == ',') c = '.';
  return std::atof(number.c_str());
}

class DeflectionPicks : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ASSERT_EQ(computedUniformBeam(dir.path(), "BELKA", 3, 4, kLoad, InnerSupports::None).outcome.end,
              RunEnd::Computed);
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "BELKA.PRS").string());
    w->show();
    ASSERT_TRUE(state.stage2Done);
    state.options.fullMenu = true;
    setPickTolerance(state, 0.01);
    w->modes().modeButtonClick(ResultMenu::Deflections, false);
    ASSERT_TRUE(state.modes.DeflectedView);
    ASSERT_GT(state.variants.CurrentVariant[0], 0);
  }
  void startReadout() {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Odczyt ugięć");
      // The plane frame under vertical load opens with its deflection Z.
      EXPECT_TRUE(d.findChild<QCheckBox*>("CheckBoxZ")->isChecked());
      pressButton(d, "ButtonOK");
    });
    w->modes().itemClick(ResultMenu::Deflections, ModeItem::OdczytUgiec);
    ASSERT_EQ(script.remaining(), 0u);
  }
  // The drawn (displaced) screen point of the k-th intermediate point of
  // calculation bar `bar` (1-based).
  QPoint drawnPoint(std::size_t bar, std::size_t k) const {
    const ScreenPoint p = state.picture.DisplacedScreenPoints[state.model.firstPointRow(bar - 1) + k - 1];
    return {p.x, p.y};
  }
  TempFolder dir;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  std::unique_ptr<TFormWyniki> w;
};

TEST_F(DeflectionPicks, AClickOnTheDeformedLineReadsThePointUnderIt) {
  startReadout();
  // Bar 2 (4 to 8 m) has seven points between its nodes, 0.5 m apart: the
  // fourth is its middle, x = 6 m.
  ASSERT_EQ(state.model.IntermediatePointCounts[1], 7);
  const QPoint middle = drawnPoint(2, 4);
  // The drawn line there stands off the chord of the moved end nodes, where
  // a pick along the chord looked for it, by more than a tight click
  // tolerance ("Klick" 1) takes.
  state.settings.ClickTolerance = 1;
  const QPoint a = nodeOnPicture(state, 2), b = nodeOnPicture(state, 3);
  const double chordY = a.y() + (b.y() - a.y()) * double(middle.x() - a.x()) / (b.x() - a.x());
  ASSERT_GT(std::abs(middle.y() - chordY), 2 * state.settings.ClickTolerance + 2);

  clickPicture(*w, middle);
  ASSERT_EQ(state.later.ReadoutPlaces.size(), 1u);
  const TReadoutPlaceRec& place = state.later.ReadoutPlaces[0];
  EXPECT_EQ(place.node, 0);
  EXPECT_EQ(place.bar, 2);
  EXPECT_NEAR(place.position, 0.5, 0.01);
  const auto& labels = state.later.readouts.marks.labels;
  ASSERT_EQ(labels.size(), 1u);
  std::string z;
  for (const std::string& line : labels[0].lines)
    if (line.rfind("Z=", 0) == 0) z = line;
  ASSERT_FALSE(z.empty());
  // Downwards, the midspan sag of the beam within the label's rounding.
  const double x = 4 + 4 * place.position;
  EXPECT_NEAR(labelValue(z), -sagMm(x), 0.01 * sagMm(6));
  EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
  grabWindow(*w, "deflection_pick_on_curve.png");

  // A click on nothing is said, and reads nothing.
  clickPicture(*w, {middle.x(), middle.y() + 80});
  EXPECT_EQ(state.later.ReadoutPlaces.size(), 1u);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, kNothingAtPick);
  w->SpeedButtonZakoncz->click();
}

// With "Zarys modelu" ticked the model outline is drawn under the deformed
// line, and a click on it reads the bar at the point under the cursor.
TEST_F(DeflectionPicks, AClickOnTheModelOutlineReadsThePointUnderIt) {
  if (!state.resultMenus.item(ResultMenu::Deflections, ModeItem::ZarysModelu).checked)
    w->modes().itemClick(ResultMenu::Deflections, ModeItem::ZarysModelu);
  ASSERT_TRUE(state.resultMenus.item(ResultMenu::Deflections, ModeItem::ZarysModelu).checked);
  startReadout();
  // The third point of bar 2 on the outline: x = 4 + 4 x 3/8 = 5.5 m,
  // farther from the deformed line below it than a click takes.
  const ScreenPoint outline = state.picture.view.NodeScreenPoints[state.model.firstPointRow(1) + 2];
  const QPoint at{outline.x, outline.y};
  ASSERT_GT(std::abs(drawnPoint(2, 3).y() - at.y()), 2 * state.settings.ClickTolerance + 2);
  clickPicture(*w, at);
  EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
  ASSERT_EQ(state.later.ReadoutPlaces.size(), 1u);
  const TReadoutPlaceRec& place = state.later.ReadoutPlaces[0];
  EXPECT_EQ(place.bar, 2);
  // The place within the pick's pixel of 5.5 m, and the value there.
  const QPoint a = nodeOnPicture(state, 2), b = nodeOnPicture(state, 3);
  const double metresPerPixel = 4.0 / std::hypot(b.x() - a.x(), b.y() - a.y());
  const double x = 4 + 4 * place.position;
  EXPECT_NEAR(x, 5.5, metresPerPixel);
  const auto& labels = state.later.readouts.marks.labels;
  ASSERT_EQ(labels.size(), 1u);
  std::string z;
  for (const std::string& line : labels[0].lines)
    if (line.rfind("Z=", 0) == 0) z = line;
  ASSERT_FALSE(z.empty());
  // The slope of the sag over one pixel, and the label's rounding.
  const double slope = std::fabs(sagMm(5.5 + 0.01) - sagMm(5.5 - 0.01)) / 0.02;
  EXPECT_NEAR(labelValue(z), -sagMm(5.5), slope * metresPerPixel + 0.005 * sagMm(6));
  grabWindow(*w, "deflection_pick_on_outline.png");
  w->SpeedButtonZakoncz->click();
}

TEST_F(DeflectionPicks, TheListOfASegmentOpensWithTheNodeValues) {
  ModalDialogScript script;
  std::vector<std::string> rows;
  script
      .then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Lista przemieszczeń");
        pressButton(d, "ButtonOK");
      })
      .then([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Lista przemieszczeń");
        rows = listRows(d);
        grabWindow(d, "deflection_segment_list.png");
        pressButton(d, "ButtonOK");
      });
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::ListaUgiec);
  // Nodes are clicked where their pick marks stand.
  w->PopupMenuWybor->findChild<QAction*>("Odcinkiem")->trigger();
  clickPicture(*w, nodeOnPicture(state, 1));
  clickPicture(*w, nodeOnPicture(state, 4));
  EXPECT_EQ(script.remaining(), 0u);
  // The four nodes along the beam, each with its sag.
  ASSERT_EQ(rows.size(), 4u);
  const NumberFormat f = resultsNumberFormat(state);
  const std::string inner = FormatResultValue(f.decimals, -sagMm(4), f);
  EXPECT_NE(rows[1].find(inner), std::string::npos) << rows[1] << " / " << inner;
  EXPECT_NE(rows[2].find(inner), std::string::npos) << rows[2] << " / " << inner;
  EXPECT_TRUE(ui.messages().empty());
}

// A straight beam of two 6 m bars (12 m, EI = 10 000 kNm²) on end supports
// with the unit force at its middle node (the seventh position): the
// deflection list opens with the beam's own translations ticked (the form's
// Z is hidden on a straight beam, and a list of nothing was refused) and
// lists the middles of the bars along a picked segment.
TEST(DeflectionListOfABeam, OpensWithTheBeamsTranslationsAndListsTheMiddles) {
  ensureApplication();
  TempFolder dir;
  ASSERT_EQ(computedMovingForceBeam(dir.path(), ModelKind::StraightBeam, MiddleSupport::None).outcome.end,
            RunEnd::Computed);
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  TFormWyniki w(state, settings, ui, (dir / "TOR.PRS").string());
  w.show();
  ASSERT_TRUE(state.stage2Done);
  state.options.fullMenu = true;
  state.variants.CurrentVariant[0] = 7;
  w.modes().modeButtonClick(ResultMenu::Deflections, false);
  ModalDialogScript script;
  std::vector<std::string> rows;
  script
      .then([](QDialog& d) {
        EXPECT_TRUE(d.findChild<QCheckBox*>("CheckBoxX")->isChecked());
        EXPECT_TRUE(d.findChild<QCheckBox*>("CheckBoxY")->isChecked());
        d.findChild<QCheckBox*>("CheckBoxS")->click();  // "w środku elementu"
        grabWindow(d, "deflection_list_profile_beam.png");
        pressButton(d, "ButtonOK");
      })
      .then([&](QDialog& d) {
        rows = listRows(d);
        pressButton(d, "ButtonOK");
      });
  w.modes().itemClick(ResultMenu::Deflections, ModeItem::ListaUgiec);
  EXPECT_EQ(state.later.selectionTool, static_cast<int>(SelectionTool::Segment));
  clickPicture(w, nodeOnPicture(state, 1));
  clickPicture(w, nodeOnPicture(state, 3));
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
  // Node, middle, node, middle, node: P x (3L² - 4x²) / 48 EI at x = 3 m and
  // P L³ / 48 EI under the force, downwards (-Y), mm.
  ASSERT_EQ(rows.size(), 5u);
  const double L = 12, EI = kMovingForceBeamEI;
  const NumberFormat f = resultsNumberFormat(state);
  const std::string quarter = FormatResultValue(f.decimals, -1000 * 3 * (3 * L * L - 4 * 9) / (48 * EI), f);
  const std::string middle = FormatResultValue(f.decimals, -1000 * L * L * L / (48 * EI), f);
  EXPECT_NE(rows[1].find(quarter), std::string::npos) << rows[1] << " / " << quarter;
  EXPECT_NE(rows[2].find(middle), std::string::npos) << rows[2] << " / " << middle;
  EXPECT_NE(rows[3].find(quarter), std::string::npos) << rows[3] << " / " << quarter;
}

// A beam of three 2 m bars clamped at node 1 and pinned at node 4 under
// 10 kN/m: the list of its nodes shows the supports' fixed translations
// as 0, however small the solution's round-off there.
TEST(DeflectionListOfSupports, ListsTheFixedTranslationsAsZero) {
  ensureApplication();
  TempFolder dir;
  {
    JobBuilder b(dir.path(), "UTWIERDZ", ModelKind::PlaneFrame);
    // The variable format writes four digits of whatever is there.
    b.header().listDecimals = 255;
    b.header().screenDecimals = 255;
    b.material();
    b.section("Belka", 50, 5000);
    for (int i = 0; i <= 3; ++i) b.node(2.0 * i, 0, 0);
    for (int i = 1; i <= 3; ++i) b.bar(i, i + 1);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.rigidSupport(4, {1, 1, 1, 1, 0, 1});
    const int type = b.lineLoadType("q", 0, 0, -10);
    const int scheme = b.scheme("q");
    for (int i = 1; i <= 3; ++i) b.barLineLoad(scheme, i, type);
    ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
  }
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  TFormWyniki w(state, settings, ui, (dir / "UTWIERDZ.PRS").string());
  w.show();
  ASSERT_TRUE(state.stage2Done);
  state.options.fullMenu = true;
  w.modes().modeButtonClick(ResultMenu::Deflections, false);
  ModalDialogScript script;
  std::vector<std::string> rows;
  setPickTolerance(state, 0.01);
  script.thenPress("ButtonOK").then([&](QDialog& d) {
    rows = listRows(d);
    grabWindow(d, "deflection_list_supports.png");
    pressButton(d, "ButtonOK");
  });
  w.modes().itemClick(ResultMenu::Deflections, ModeItem::ListaUgiec);
  w.PopupMenuWybor->findChild<QAction*>("Odcinkiem")->trigger();
  clickPicture(w, nodeOnPicture(state, 1));
  clickPicture(w, nodeOnPicture(state, 4));
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
  ASSERT_EQ(rows.size(), 4u);
  // Every cell of the supports' rows after the number reads zero: the
  // translations X and Z of both ends (and the clamp's rotation).
  auto cells = [](const std::string& row) {
    std::vector<std::string> out;
    std::istringstream words(row);
    for (std::string word; words >> word;) out.push_back(word);
    return out;
  };
  const NumberFormat f = resultsNumberFormat(state);
  const std::string zero = FormatResultValue(f.decimals, 0, f);
  for (const std::size_t r : {std::size_t{0}, std::size_t{3}}) {
    SCOPED_TRACE(rows[r]);
    const std::vector<std::string> words = cells(rows[r]);
    ASSERT_GE(words.size(), 3u);
    EXPECT_EQ(words[1], zero);
    EXPECT_EQ(words[2], zero);
    if (r == 0 && words.size() > 3) {
      EXPECT_EQ(words[3], zero);
    }
  }
  // The inner nodes sag as a propped cantilever does: w = q x² (3L² - 5Lx +
  // 2x²) / 48 EI, L = 6 m, downwards, mm.
  for (const std::size_t r : {std::size_t{1}, std::size_t{2}}) {
    const double x = 2.0 * static_cast<double>(r), L = 6, q = 10;
    const double sag = 1000 * q * x * x * (3 * L * L - 5 * L * x + 2 * x * x) / (48 * chartBeamEI());
    std::string word = cells(rows[r])[2];
    for (char& ch : word)
      if (ch == ',') ch = '.';
    EXPECT_NEAR(std::atof(word.c_str()), -sag, 0.001 * sag) << rows[r];
  }
}

}  // namespace
}  // namespace tarvo::test
