// The status line, the computing time, the scale step and the value range,
// on states set up in the test.

#include <gtest/gtest.h>

#include <functional>

#include "postra/core/results/scale_and_range.h"
#include "postra/core/state/variant_status.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

// Ten schemes and two added variants; variant 1 permanent (1,35 / 1,0),
// variant 12 conditional (1,5 / 0,0).
ResultsState tenAndTwo() {
  // The per-variant lists hold 12 entries, the ten schemes followed by the two added variants, so
  // variant n sits at index n - 1.
  ResultsState s;
  s.JobHeader.schemeCount = 10;
  s.JobHeader.addedVariantCount = 2;
  VariantInputs& in = s.variants;
  in.VariantNames.assign(12, "");
  in.PlusFactors.assign(12, 1.0);
  in.MinusFactors.assign(12, 1.0);
  in.LoadMultipliers.assign(12, 1.0);
  in.VariantAttributes.assign(12, 1);
  in.VariantNames[0] = "Ciężar";
  in.PlusFactors[0] = 1.35;
  in.VariantNames[11] = "Suma";
  in.PlusFactors[11] = 1.5;
  in.MinusFactors[11] = 0;
  in.VariantAttributes[11] = 3;
  return s;
}

// One row of the table: setUp changes a fresh tenAndTwo() state, after which the four panels and
// the number label must match; what names the row when a check fails.
struct StatusCase {
  const char* what;
  std::function<void(ResultsState&)> setUp;
  std::array<std::string, 4> panels;
  std::string label;
};

// CurrentVariant[0] picks what is shown: 0 is the envelope, 1 to 10 a scheme, 11 and 12 an added
// variant. An added variant also shows its place among the added ones: 12 - 10 = 2 gives "12/2".
// Rows that leave CurrentVariant alone rely on its initial value showing variant 1.
TEST(VariantStatus, VariantsAndEnvelopes) {
  const std::vector<StatusCase> cases = {
      {"base, design", [](ResultsState& s) { s.options.designValues = true; },
       {" Bazowy: 1", " Ciężar", " Mnoż.obc.1,35/1", " Stały"}, "Nr:1"},
      {"base, characteristic", [](ResultsState&) {}, {" Bazowy: 1", " Ciężar", " Charakterystyczne", " Stały"}, "Nr:1"},
      {"added", [](ResultsState& s) { s.variants.CurrentVariant[0] = 12; },
       {" Dodany: 12/2", " Suma", " Mnoż.1,5/0,0", " Warunkowy"}, "Nr:12/2"},
      {"summation in set 0",
       [](ResultsState& s) {
         s.variants.CurrentVariant[0] = 0;
         s.options.envelopeMode = EnvelopeMode::Design;
       },
       {"Obwiednia", "Przez sumowanie wg atrybutów", "Obliczeniowe", "Bazowe"}, "Razem"},
      {"choice in set 2",
       [](ResultsState& s) {
         s.variants.CurrentVariant[0] = 0;
         s.options.envelopeRule = EnvelopeRule::PermanentChoice;
         // The extent shows in the number label, "Minimum" here against "Razem" in the other
         // envelope rows.
         s.options.envelopeExtent = EnvelopeExtent::OnlyMinimum;
         // A set number other than 0 replaces "Bazowe" in the last panel.
         s.JobHeader.currentCombinationSet = 2;
       },
       {"Obwiednia", "Przez wybór ze stałych", "Charakterystyczne", "Zestaw: 2"}, "Minimum"},
      {"design mode not offered beyond linear statics",
       [](ResultsState& s) {
         s.variants.CurrentVariant[0] = 0;
         s.options.envelopeMode = EnvelopeMode::Design;
         // The mode is still Design, yet with this analysis kind the panel must fall back to
         // "Charakterystyczne".
         s.JobHeader.analysisKind = 2;
       },
       {"Obwiednia", "Przez sumowanie wg atrybutów", "Charakterystyczne", "Bazowe"}, "Razem"},
      // "Wg Mg" of a grillage stores code 6, where the solver keeps its
      // bending moment (see force_components_test.cpp).
      {"grillage forces led by Mg",
       [](ResultsState& s) {
         s.variants.CurrentVariant[0] = 0;
         s.JobHeader.modelKind = 5;
         s.JobHeader.forceEnvelopeLead = 6;
         s.modes.ForceMode = true;
       },
       {"Obwiednia wg Mg", "Przez sumowanie wg atrybutów", "Charakterystyczne", "Bazowe"}, "Razem"},
      {"reaction lead overrides the force lead",
       [](ResultsState& s) {
         s.variants.CurrentVariant[0] = 0;
         // Set to a different lead on purpose: a title taken from it would not read MX, which
         // comes from reaction lead 4.
         s.JobHeader.forceEnvelopeLead = 1;
         s.JobHeader.reactionEnvelopeLead = 4;
         s.modes.ForceMode = s.modes.ReactionMode = true;
       },
       {"Obwiednia wg MX", "Przez sumowanie wg atrybutów", "Charakterystyczne", "Bazowe"}, "Razem"},
  };
  for (const StatusCase& c : cases) {
    // Each row starts from a new state, so the settings of one cannot reach the next.
    ResultsState s = tenAndTwo();
    c.setUp(s);
    ShowVariantStatus(s);
    EXPECT_EQ(s.dialogs.statusLine.panels, c.panels) << c.what;
    EXPECT_EQ(s.dialogs.statusLine.numberLabel, c.label) << c.what;
    EXPECT_TRUE(s.dialogs.statusLine.sideButtonsEnabled) << c.what;
  }
}

TEST(VariantStatus, FontsAndHintsFollowTheShownResult) {
  ResultsState s = tenAndTwo();
  ShowVariantStatus(s);
  EXPECT_EQ(s.dialogs.statusLine.variantColour, 0x800080u);
  EXPECT_EQ(s.dialogs.statusLine.envelopeColour, 0xFF0000u);
  EXPECT_EQ(s.dialogs.statusLine.upDownHint, "Zmiana wariantu obciążenia");
  EXPECT_TRUE(s.dialogs.statusLine.upDownShown);
  s.variants.CurrentVariant[0] = 0;
  // The same state is shown again, so this call has to replace the colours and the hint left by
  // the first; the two colours change places.
  ShowVariantStatus(s);
  EXPECT_EQ(s.dialogs.statusLine.variantColour, 0xFF0000u);
  EXPECT_EQ(s.dialogs.statusLine.envelopeColour, 0x800080u);
  EXPECT_EQ(s.dialogs.statusLine.upDownHint, "Zmiana zakresu prezentacji");
}

// With dynamics on, the shown number is a mode, and line n of the .ITD file holds the frequency
// and error of mode n.
TEST(VariantStatus, ModeShapesFromTheIterationLog) {
  TempFolder dir;
  ResultsState s;
  s.job = JobFiles(dir / "DRGANIA");
  s.dynamics = true;
  // Four modes against three lines in the file, so that mode 4 asks for a line that is not there.
  s.JobHeader.frequencyCount = 4;
  const std::string itd = "   10,0    0,0012\r\n    0,0    0,0000\r\n  oops\r\n";
  writeBytes(dir / "DRGANIA.ITD", std::vector<std::uint8_t>(itd.begin(), itd.end()));
  // Returns a copy of the status line, so each check looks at the result of its own call.
  auto status = [&](int mode) {
    s.variants.CurrentVariant[0] = mode;
    ShowVariantStatus(s);
    return s.dialogs.statusLine;
  };
  // f = 10 / 2pi = 1,5915..., T = 2pi / 10 = 0,62831...
  EXPECT_EQ(status(1).panels, (std::array<std::string, 4>{"w: 10 1/s", "f: 1,592 Hz", "T: 0,6283 sek", "Błąd: 0,0012 %"}));
  EXPECT_EQ(status(1).numberLabel, "Nr:1");
  EXPECT_EQ(status(1).upDownHint, "Zmiana wektora własnego");
  EXPECT_FALSE(status(1).sideButtonsEnabled);
  // No period for a zero frequency; nothing for an unreadable or missing line.
  EXPECT_EQ(status(2).panels, (std::array<std::string, 4>{"w: 0,0 1/s", "f: 0,0 Hz", "", "Błąd: 0,0 %"}));
  for (int mode : {3, 4}) {
    EXPECT_EQ(status(mode).panels, (std::array<std::string, 4>{})) << mode;
    // The number label does not depend on the file, so it stays when the four panels are empty.
    EXPECT_EQ(status(mode).numberLabel, "Nr:" + std::to_string(mode));
  }
  // The picture's title takes the figures kept here, not the file.
  (void)status(1);
  // Stops the test when no figures were kept, since the checks below dereference them.
  ASSERT_TRUE(s.drawing.modeShape);
  EXPECT_EQ(s.drawing.modeShape->omega, 10.0);
  EXPECT_EQ(s.drawing.modeShape->accuracy, 0.0012);
  (void)status(3);
  // Mode 3 cannot be read, so the figures kept from mode 1 must go; otherwise the title would show
  // them under the wrong mode.
  EXPECT_FALSE(s.drawing.modeShape);
}

TEST(VariantStatus, TheIterationErrorOfTheShownBaseVariant) {
  TempFolder dir;
  ResultsState s;
  s.job = JobFiles(dir / "ITER");
  s.JobHeader.schemeCount = 2;
  s.JobHeader.analysisKind = 3;
  // The shown text starts after the first ten characters: "Wariant 1 " and "Iteracja 2" are both
  // ten long, which leaves "0,25" and "7  0,003" once the outer blanks are gone.
  const std::string ite = "Wariant 1   0,25\r\nIteracja 2   7  0,003\r\n";
  writeBytes(dir / "ITER.ITE", std::vector<std::uint8_t>(ite.begin(), ite.end()));
  auto error = [&](int variant) {
    s.variants.CurrentVariant[0] = variant;
    ShowVariantStatus(s);
    return s.drawing.iterationError;
  };
  EXPECT_EQ(error(1), "0,25");
  EXPECT_EQ(error(2), "7  0,003");
  EXPECT_EQ(error(0), "");  // the envelope
  s.JobHeader.analysisKind = 0;
  EXPECT_EQ(error(1), "");  // a linear analysis does not iterate
  // The cracked plate reads the line after the iterations done and drops
  // the field after the first ten characters.
  s.JobHeader.analysisKind = 5;
  s.JobHeader.staticIterationsDone = 1;
  EXPECT_EQ(error(1), "0,003");
  std::filesystem::remove(dir / "ITER.ITE");
  EXPECT_EQ(error(1), "");
}

TEST(ComputingTime, SecondsMinutesAndHours) {
  // n units of 1/100000 day are round(0.864 n) seconds.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Brak danych o czasie obliczeń"},   {59, "Czas obliczeń: 51 sek."},
      {125, "Czas obliczeń: 1:48 min."},     {3725, "Czas obliczeń: 53:38 min."},
      {4170, "Czas obliczeń: 1:00 godz."},   {5000, "Czas obliczeń: 1:12 godz."},
      {70, "Czas obliczeń: 1:00 min."},      {145, "Czas obliczeń: 2:05 min."},
  };
  // For example, 59 gives 50.976, so 51 seconds, and 3725 gives 3218 seconds, so 53:38. 4170 gives
  // 3603 seconds, which passes the hour and is shown without its 3 seconds. Zero gives the no-data
  // text, not 0 seconds.
  for (const auto& [n, text] : cases) EXPECT_EQ(computingTimeText(n), text) << n;
}

TEST(ComputingTime, DynamicsReadsItsOwnTime) {
  ResultsState s;
  s.JobHeader.staticTime = 59;
  s.JobHeader.vibrationTime = 125;
  ScriptedUserInterface ui;
  ShowComputingTime(s, ui);
  // Nothing else changes between the two calls, so the second message must come from
  // vibrationTime: 125 x 0.864 = 108 seconds, or 1:48.
  s.dynamics = true;
  ShowComputingTime(s, ui);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].title, "INFORMACJA");
  EXPECT_EQ(ui.messages()[0].text, "Czas obliczeń: 51 sek.");
  EXPECT_EQ(ui.messages()[1].text, "Czas obliczeń: 1:48 min.");
}

// The shown scale c = 1000 x scale is multiplied by 10 until it exceeds 1,
// or divided until it is below 10; 0,005 shown gives 0,05, 0,5 and 5: 0,001.
TEST(ScaleStep, PowersOfTenOfTheShownScale) {
  const std::vector<std::pair<double, double>> cases = {
      {0.005, 1}, {0.05, 10}, {0.5, 100}, {0.0005, 0.1}, {0, 1}, {-0.05, 10}, {0.01, 1}, {0.000005, 0.001}, {0.08, 10}};
  // 0.5 is shown as 500 and divided twice to 5, so the step is 100; 0.0005 is shown as 0.5 and
  // multiplied once, so the step is 0.1. The sign is ignored, zero gives 1, and 0.01, shown as
  // exactly 10, keeps step 1.
  for (const auto& [scale, step] : cases) EXPECT_DOUBLE_EQ(ScaleStep(scale), step) << scale;
}

TEST(ValueRange, SetupAndChoice) {
  ResultsState s;
  s.JobHeader.screenDecimals = 2;
  s.maxima.rangeMax = -1.5;
  s.maxima.rangeMin = -4.25;
  ValueRangeSetup all = valueRangeSetup(s);
  EXPECT_EQ(all.maxText, "-1,50");
  EXPECT_EQ(all.minText, "-4,25");
  // Both limits are negative, so a choice by sign has nothing to separate; it is enabled below
  // once the limits lie on both sides of zero.
  EXPECT_FALSE(all.signChoicesEnabled);
  EXPECT_EQ(all.choice, RangeChoice::Whole);

  s.maxima.rangeMax = 8;
  EXPECT_TRUE(valueRangeSetup(s).signChoicesEnabled);
  EXPECT_EQ(valueRangeSetup(s).choice, RangeChoice::Negative);
  s.maxima.rangeMin = 0;
  EXPECT_EQ(valueRangeSetup(s).choice, RangeChoice::Positive);

  s.maxima.rangeMin = -4;
  s.modes.DeflectedView = true;
  applyValueRange(s, RangeChoice::Whole, 0, 0);
  EXPECT_TRUE(s.dialogs.WholeRange);
  // The whole range leaves the deflected view on, while the choice of a part of the range below
  // turns it off.
  EXPECT_TRUE(s.modes.DeflectedView);
  applyValueRange(s, RangeChoice::Positive, 0, 0);
  // ShownRange holds the maximum first and the minimum second; a choice by sign replaces the other
  // end with 0.
  EXPECT_EQ(s.dialogs.ShownRange, (std::array<double, 2>{8, 0}));
  EXPECT_FALSE(s.dialogs.WholeRange);
  EXPECT_FALSE(s.modes.DeflectedView);
  applyValueRange(s, RangeChoice::Negative, 0, 0);
  EXPECT_EQ(s.dialogs.ShownRange, (std::array<double, 2>{0, -4}));
  applyValueRange(s, RangeChoice::FromTo, 5, -9);  // the minimum lies outside: the extreme stays
  EXPECT_EQ(s.dialogs.ShownRange, (std::array<double, 2>{5, -4}));
  applyValueRange(s, RangeChoice::FromTo, 8, -2);  // equal to the extreme is not inside
  EXPECT_EQ(s.dialogs.ShownRange, (std::array<double, 2>{8, -2}));
}

}  // namespace
}  // namespace tarvo::test
