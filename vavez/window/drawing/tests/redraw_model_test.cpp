// The redraw's order of layers and its footer.

#include <algorithm>
#include <cmath>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "platform/widgets/colours.h"
#include "vavez/window/drawing/redraw_model.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"

namespace tarvo::test {
namespace {

// The standard tables with every layer replaced by one that notes its row.
RedrawTables recordingTables(std::vector<std::string>& drawn) {
  RedrawTables t = standardRedrawTables();
  for (auto* rows : {&t.emptyModel, &t.overlays, &t.layers})
    for (LayerRow& row : *rows) row.layer = [&drawn, id = row.id](DrawContext&) { drawn.push_back(id); };
  return t;
}

std::vector<std::string> idsOf(const std::vector<LayerRow>& rows) {
  std::vector<std::string> ids;
  for (const LayerRow& r : rows) ids.push_back(r.id);
  return ids;
}

class Redraw : public DrawingTest {
 protected:
  void everyConditionOn() {
    state.display.NumeryWezlowPok = state.display.NumeryBelekPok = state.display.SiatkaWybor = true;
    state.display.PokazCAD = state.display.Gabaryty = true;
    state.pick.CurrentPrompt = "Wybierz";
    state.pending.HingeNodesPending = true;
    state.BarsWithoutSystemFound = state.TooShortBarsFound = true;
    state.data.SectionNumbersShown = state.data.AxesLevelsPreview = true;
    state.data.ChosenGroups = {1};
    state.data.CadUnderlay = {TCadSegmentRec{0, 0, 1, 1}};
    state.store.header.viewProjection = 3;
    state.flags.DistanceReadoutPending = state.flags.BarDescriptionPending = true;
    state.data.FoundNode = state.data.FoundBar = 1;
    state.pickData.ConstructionPoints = {{0, 0, 0}};
    state.pick.PickElements = state.pick.PickNodes = true;
    state.display.PokazWym = true;
    state.display.UkladyWezlowe = state.display.PrzegubyPokaz = state.display.PokazWsp = true;
    PickFlags& p = state.flags;
    p.MoveNodesPending = p.DuplicatePending = p.NodalSystemPending = true;
    p.NodalSystemReadoutPending = p.HingeReadoutPending = true;
    p.NodeListPending = p.BarListPending = p.SupportListPending = p.SubsoilListPending = true;
    p.RemovedDofListPending = p.HingeListPending = p.NodalForceListPending = p.LineLoadListPending = true;
    p.TemperatureListPending = p.IncrementListPending = p.ShrinkageListPending = true;
    p.TensioningListPending = p.DisplacementListPending = true;
    state.data.CollectedBars = {1};
    state.data.ShownMaterial = 1;
    state.pickData.CoordinateReadouts = {1};
    p.SubsoilReadoutPending = p.RemovedDofReadoutPending = p.DependentNodeReadoutPending = true;
    p.SupportStiffnessReadoutPending = p.MassReadoutPending = p.SchemeNumberReadoutPending = true;
    p.NodalForceReadoutPending = p.LineLoadReadoutPending = p.TemperatureReadoutPending = true;
    p.ShrinkageReadoutPending = p.TensioningReadoutPending = p.DisplacementReadoutPending = true;
    p.CableReadoutPending = p.MovingForceReadoutPending = p.FieldForceReadoutPending = true;
    p.DependentNodeListPending = true;
    state.display.PodlozePokaz = state.display.PokazKonce = state.display.PokazImp = true;
    p.ImperfectionValueReadoutPending = p.ImperfectionTypeReadoutPending = true;
    p.SupportReadoutPending = p.SupportTypeReadPending = true;
    state.scheme.ChosenTypeNumber = 1;
    state.display.PokazNielinP = state.overlays.SectionOrientationShown = true;
    state.display.PokazWiezy = state.display.WezZalpokaz = state.display.PokazMasy = true;
    state.display.UkladyBelek = state.display.PokazBT = state.display.PokazCieg = true;
    state.data.CurrentScheme = 1;
    state.display.PokazPrz = state.display.PokazTory = state.display.PokazMat = true;
    state.data.ShownSection = 1;
    state.data.SectionBars = {1};
    state.pending.NewBarsPending = true;
  }
};

TEST_F(Redraw, RunsEveryRowInTheTablesOrderWhenEveryConditionHolds) {
  model({{10, 10}, {100, 10}}, {{1, 2}});
  everyConditionOn();
  std::vector<std::string> drawn;
  DrawContext c = context();
  const RedrawOutcome outcome = RedrawModel(c, recordingTables(drawn));
  std::vector<std::string> expected = idsOf(standardRedrawTables().overlays);
  // The subsoil is drawn early with the loads panel hidden (row 1) and late,
  // over the loads, with it shown (row 71): never both.
  expected.erase(std::find(expected.begin(), expected.end(), "71"));
  for (const std::string& id : idsOf(standardRedrawTables().layers)) expected.push_back(id);
  EXPECT_EQ(drawn, expected);
  EXPECT_TRUE(outcome.showCounts);
  // The rows of this editor's own layers are there, in their order.
  EXPECT_EQ(idsOf(standardRedrawTables().overlays),
            (std::vector<std::string>{"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "material map", "12", "13", "14",
                                      "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27",
                                      "28", "29", "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40",
                                      "41", "42", "43", "44", "45", "46", "47", "48", "49", "50", "51", "52", "53",
                                      "54", "55", "56", "57", "58", "59", "60", "61", "62", "63", "64", "65", "66", "67",
                                      "68", "69", "new bars", "70", "71", "72"}));
  EXPECT_EQ(idsOf(standardRedrawTables().layers),
            (std::vector<std::string>{"8.1", "8.2", "8.3", "8.4", "8.5", "8.6", "8.7", "8.8", "8.9"}));
}

TEST_F(Redraw, DraggingOrBarsOnlyDrawsTheBackgroundAndTheBars) {
  for (const bool dragging : {true, false}) {
    SCOPED_TRACE(dragging ? "dragging" : "bars only");
    model({{10, 10}, {100, 10}}, {{1, 2}});
    everyConditionOn();
    state.output.dragging = dragging;
    state.output.BarsOnlyRedraw = !dragging;
    std::vector<std::string> drawn;
    canvas = RecordingCanvas();
    DrawContext c = context();
    const RedrawOutcome outcome = RedrawModel(c, recordingTables(drawn));
    EXPECT_TRUE(drawn.empty());
    EXPECT_FALSE(outcome.showCounts);
    ASSERT_EQ(canvas.callsOf(Kind::Rectangle).size(), 1u);
    EXPECT_EQ(canvas.callsOf(Kind::Rectangle)[0].x2, 400);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].x1, 10);
    EXPECT_EQ(lines()[0].x2, 100);
  }
}

TEST_F(Redraw, EmptyModelDrawsTheUnderlayWhateverItsItemSays) {
  everyConditionOn();
  state.display.PokazCAD = false;
  state.view.CadScreenLines = {{{20, 30}, {60, 90}}};
  std::vector<std::string> drawn;
  DrawContext c = context();
  RedrawModel(c, recordingTables(drawn));
  EXPECT_EQ(drawn, (std::vector<std::string>{"axes icon", "grid", "cad", "prompt"}));
  // Without the recording layers the underlay itself is drawn.
  canvas = RecordingCanvas();
  DrawContext real = context();
  RedrawModel(real);
  // After the axes icon and the grid's lines.
  const auto all = lines();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const RecordingCanvas::Call& l) {
    return l.x1 == 20 && l.y1 == 30 && l.x2 == 60 && l.y2 == 90;
  }));
  // The grid waits for a projection.
  state.store.header.viewProjection = 0;
  drawn.clear();
  RedrawModel(c, recordingTables(drawn));
  EXPECT_EQ(drawn, (std::vector<std::string>{"axes icon", "cad", "prompt"}));
}

TEST_F(Redraw, LoadingShowsOnlyTheNotice) {
  model({{10, 10}, {100, 10}}, {{1, 2}});
  state.output.ModelLoading = true;
  DrawContext c = context();
  RedrawModel(c);
  EXPECT_EQ(texts(), std::vector<std::string>{"Czytanie danych o modelu"});
  EXPECT_TRUE(lines().empty());
  // Centred: 24 characters of 6 px each, 10 px above the middle.
  EXPECT_EQ(canvas.callsOf(Kind::Text)[0].x1, 200 - 72);
  EXPECT_EQ(canvas.callsOf(Kind::Text)[0].y1, 140);
}

class Footer : public DrawingTest {
 protected:
  Footer() {
    model({{10, 10}, {100, 10}}, {{1, 2}});
    state.output.target = OutputTarget::Bitmap;
    state.output.OutputPixelsPerMm = 4;
    state.output.DrawingFontSize = 8;
    state.store.header.viewProjection = 2;
    state.store.header.drawingsWithoutDate = 1;
    state.JobName = "RYS";
  }
  std::vector<RecordingCanvas::Call> footerTexts() {
    DrawContext c = context();
    DrawFooter(c);
    return canvas.callsOf(Kind::Text);
  }
};

TEST_F(Footer, PictureHasNoScaleLinePrintoutHasIt) {
  state.output.pictureToFile = true;
  auto picture = footerTexts();
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_EQ(picture[0].text, "Zadanie: RYS");
  // At (m, H − rnd(1.1 × 12)) with m = 4.
  EXPECT_EQ(picture[0].x1, 4);
  EXPECT_EQ(picture[0].y1, 300 - 13);
  state.output.pictureToFile = false;
  state.output.DrawingScale = 50;
  canvas = RecordingCanvas();
  auto printed = footerTexts();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].text, "Skala 1:50");
  EXPECT_EQ(printed[0].x1, 400 - 10 * 6 - 4);
}

TEST_F(Footer, SumsLineEndsWithoutSlashAndJoinsUnitsToTheNextName) {
  state.store.header.minimumNumber = 1e-6f;
  state.store.header.screenDecimals = 1;
  struct Case {
    std::array<double, 6> sums;
    const char* line;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0}, ""},
      {{1.5, 0, 0, 0, 0, 0}, "Sumy: PX=1,5kN"},
      {{0, 0, -2, 0, 0, 3}, "Sumy: PZ=-2,0kN/MZ=3,0kNm"},
      {{0, 0, 0, 4, 0, 0}, "Sumy: MX=4,0kNm"},
  };
  for (const Case& k : cases) {
    state.data.SchemeLoadSums = k.sums;
    EXPECT_EQ(schemeSumsLine(state), k.line);
  }
}

TEST_F(Footer, SchemeMaterialAndSectionStackOneTextHeightApart) {
  JobBuilder b(folder.path(), "RYS");
  b.material();
  b.section("IPE 200", 28.5, 1940);
  b.node(0, 0, 0), b.node(1, 0, 0);
  b.bar(1, 2);
  ASSERT_TRUE(b.write());
  state.output.pictureToFile = true;
  state.output.loadsPanelShown = true;
  state.data.CurrentScheme = 1;
  state.scheme.CurrentSchemeRecord.name = "Stałe";
  state.data.ShownMaterial = 1;
  state.data.ShownSection = 1;
  auto t = footerTexts();
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0].text, "Schemat: 1 (Stałe)");
  EXPECT_EQ(t[1].text.rfind("Materiał: 1 (Stal", 0), 0u) << t[1].text;
  EXPECT_EQ(t[2].text, "Przekrój: 1 (IPE 200)");
  EXPECT_EQ(t[3].text.rfind("A=28,5cm2; Js=", 0), 0u) << t[3].text;
  // The first line keeps from the top edge the margin of one millimetre
  // that the side labels keep.
  const int margin = static_cast<int>(std::lround(state.output.OutputPixelsPerMm));
  EXPECT_EQ(t[4].x1, margin);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t[static_cast<std::size_t>(i)].y1, margin + 12 * i);
}

TEST_F(Footer, AMissingMaterialOrSectionFileLeavesItsLineOut) {
  state.output.pictureToFile = true;
  state.data.ShownMaterial = 1;
  state.data.ShownSection = 2;
  auto t = footerTexts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "Zadanie: RYS");
}

}  // namespace
}  // namespace tarvo::test
