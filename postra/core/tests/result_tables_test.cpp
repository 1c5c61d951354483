// The builders of the list window on small buffers filled here. Widths are
// measured with a fixed pitch of 8 pixels per list character and 6 per head
// character, so a head of n characters needs ceil((6n + 12) / 8) blanks.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "postra/core/lists/result_tables.h"
#include "tests/support/postra/list_values.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

// Checks how BuildResultList turns the row buffers, flags and settings of a ResultsState into the
// heads, column widths and text lines of the list window. A list test takes a small model from
// planeFrame, sets a ListKind flag, fills buffers such as ListNumbers and ListRowsMax by hand and
// compares finished strings, so scaling, rounding, the decimal comma, padding and numbering are
// tested together. The build also writes to the state, and several tests change one setting and
// build again from the same buffers. Frequencies and iterations are read from files that the test
// writes to a temporary folder.
const FixedPitchMeasurer kPitch(8, 6, 96);

// As listDecimals this selects the variable format, in which a value shows only the decimals it
// needs: 1.25 gives "1,25" and 2 gives "2".
constexpr std::uint8_t kVariable = 255;

// The expected rows rely on this model giving nodes 1 and 2 the own numbers 5 and 7, and bars 1
// and 2 the own numbers 11 and 12.
ResultsState planeFrame(std::uint8_t decimals = 2) { return test::listPlaneFrame(decimals); }

using test::listValues;

std::vector<std::string> heads(const ResultTable& t) { return test::listHeads(t); }

TEST(DeflectionTable, NodesAndAPointInsideABarWithOwnAndConsecutiveNumbers) {
  ResultsState s = planeFrame();
  s.lists.setFlag(ListKind::Deflections, true);
  // The entries are positions in the model counted from 1, not the printed numbers; -1 marks the
  // point inside the bar, which has no number.
  s.lists.ListNumbers = {1, -1, 2};
  // 0.001 rad = 0.0573 degrees.
  s.lists.ListRowsMax = {listValues({0.0123, -0.002, 0, 0, 0, 0.001}), listValues({0.001, 0, 0, 0, 0, 0.5}),
                         listValues({0, 0.0005, 0, 0, 0, 0})};
  ResultTable own = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(own), (std::vector<std::string>{"Nr", "X[mm]", "Y[mm]", "Zz[°]"}));
  // "Nr" needs 3 blanks, each "x[mm]" head 6.
  EXPECT_EQ(own.table.lines, (std::vector<std::string>{"  5 12,30 -2,00  0,06", "     1,00  0,00     -",
                                                       "  7  0,00  0,50  0,00"}));
  // The build leaves the widths, counted in characters, in the state as well as in the returned
  // table.
  EXPECT_EQ(s.lists.ListColumnWidths[0], 3);
  EXPECT_EQ(s.lists.ListColumnWidths[1], 6);

  s.settings.listNumbering = false;
  ResultTable consecutive = BuildResultList(s, kPitch);
  EXPECT_EQ(consecutive.table.lines[0], "  1 12,30 -2,00  0,06");
  // Row 2 gets the number 2, not 3, because the row inside the bar does not use one up.
  EXPECT_EQ(consecutive.table.lines[2], "  2  0,00  0,50  0,00");
}

TEST(DeflectionTable, MillimetresInStaticsAndUnscaledInDynamics) {
  ResultsState s = planeFrame(kVariable);
  s.lists.setFlag(ListKind::Deflections, true);
  s.lists.ListNumbers = {1};
  s.lists.ListRowsMax = {listValues({0.0123})};
  ResultTable statics = BuildResultList(s, kPitch);
  EXPECT_EQ(statics.table.titles[1], "X[mm]");
  EXPECT_EQ(statics.table.lines[0].substr(3, 6), "  12,3");
  s.dynamics = true;
  ResultTable dynamics = BuildResultList(s, kPitch);
  EXPECT_EQ(dynamics.table.titles[1], "X");
  // In dynamics both the factor 1000 and the unit go. Searching for the text leaves the column
  // width open.
  EXPECT_NE(dynamics.table.lines[0].find(" 0,0123"), std::string::npos) << dynamics.table.lines[0];
}

TEST(DeflectionTable, EnvelopeTwinsGoToTheLowerListOnlyInThePairLayout) {
  ResultsState s = planeFrame();
  // Variant {0, 0} is the envelope, whose maxima and minima come in two buffers matched row by
  // row.
  s.variants.CurrentVariant = {0, 0};
  s.lists.setFlag(ListKind::Deflections, true);
  s.lists.ListNumbers = {1};
  s.lists.ListRowsMax = {listValues({0.001})};
  s.lists.ListRowsMin = {listValues({-0.003})};
  s.lists.ListPairMode = true;
  ResultTable pair = BuildResultList(s, kPitch);
  ASSERT_EQ(pair.lowerLines.size(), 1u);
  EXPECT_EQ(pair.lowerLines[0], "  5 -3,00  0,00  0,00");
  s.lists.ListPairMode = false;
  // ListRowsMin is still filled here, so the lower list is empty because of the layout and not for
  // lack of data.
  EXPECT_TRUE(BuildResultList(s, kPitch).lowerLines.empty());
}

TEST(DeflectionArrowTable, PairsInFixedAndVariableFormatWithTheMinimaBelow) {
  ResultsState s = planeFrame();
  s.variants.CurrentVariant = {0, 0};
  s.lists.setFlag(ListKind::DeflectionArrow, true);
  s.lists.ListPairMode = true;
  s.pick.PickedItems = {1, 2};
  // (f, L) of the maxima, then of the minima.
  s.lists.ArrowValues = {{0.5, 0}, {1.25, 2}, {-0.5, 0}, {-1, 2}};
  ResultTable fixed = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(fixed), (std::vector<std::string>{"Nr", "L[m]", "f[mm]"}));
  EXPECT_EQ(fixed.table.lines, (std::vector<std::string>{"  1 0,00  0,50", "  2 2,00  1,25"}));
  EXPECT_EQ(fixed.lowerLines, (std::vector<std::string>{"  1 0,00 -0,50", "  2 2,00 -1,00"}));
  s.JobHeader.listDecimals = kVariable;
  ResultTable variable = BuildResultList(s, kPitch);
  // The variable format drops trailing zeros; only zero keeps "0,0".
  EXPECT_EQ(variable.table.lines, (std::vector<std::string>{"  1  0,0   0,5", "  2    2  1,25"}));
}

TEST(BarForceTable, ExtremumOptionNamesTheComponentOfEachRow) {
  ResultsState s = planeFrame();
  s.lists.setFlag(ListKind::BarForces, true);
  s.lists.ForceListProfile.extremum = true;
  s.options.fullMenu = true;
  // Successive rows with the same number step through the shown components, and a new number
  // starts again at the first: 1, 1, 1, 2 gives N, T, Mg, N.
  s.lists.ListNumbers = {1, 1, 1, 2};
  s.lists.ListRowsMax.assign(4, listValues({1, 2, 0, 0, 0, 3}));
  ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nr", "Wg", "N[kN]", "T[kN]", "Mg[kNm]"}));
  // "Wg" starts at 2 characters; its head and "Mg" make it 3.
  EXPECT_EQ(t.table.widths[1], 3);
  const std::vector<std::string> wg = {"N", "T", "Mg", "N"};
  ASSERT_EQ(t.table.lines.size(), 4u);
  for (std::size_t r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const std::string cell = t.table.lines[r].substr(static_cast<std::size_t>(t.table.widths[0]), 3);
    EXPECT_EQ(cell, std::string(3 - wg[r].size(), ' ') + wg[r]);
  }
}

TEST(BarForceTable, TrussRowsCarryTheBarNumbers) {
  ResultsState s = planeFrame();
  s.JobHeader.setKind(ModelKind::PlaneTruss);
  s.lists.setFlag(ListKind::BarForces, true);
  s.lists.ListNumbers = {2, 1};
  s.lists.ListRowsMax = {listValues({-12.5}), listValues({4})};
  ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nr", "N[kN]"}));
  // Rows keep the order of ListNumbers, 2 before 1. "-12,50" fills the 6 characters that the head
  // needs, so the column grows to 7 to keep a blank in front.
  EXPECT_EQ(t.table.lines, (std::vector<std::string>{" 12 -12,50", " 11   4,00"}));
}

TEST(CourseTable, EqualNeighboursListOnce) {
  ResultsState s = planeFrame();
  s.lists.setFlag(ListKind::Courses, true);
  // Rows 1 and 2 share the distance 2 and differ by only 5e-7 in one value, which counts as equal,
  // so four rows make three lines.
  s.lists.CourseDistances = {0, 2, 2, 4};
  s.lists.ListRowsMax = {listValues({1, 2, 0, 0, 0, 3}), listValues({1, 2, 0, 0, 0, 5}), listValues({1, 2, 0, 0, 0, 5 + 5e-7}),
                         listValues({1, 2, 0, 0, 0, 0})};
  ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(t.table.titles[0], "");
  EXPECT_EQ(t.table.titles[1], "L[m]");
  EXPECT_EQ(t.table.lines.size(), 3u);
}

// Two supports 4 m apart; the sums come from the caller.
ResultsState twoSupports() {
  ResultsState s = planeFrame();
  s.lists.setFlag(ListKind::Reactions, true);
  s.options.fullMenu = true;
  TListProfileRec& o = s.lists.ReactionListOptions;
  o.components = {true, true, false, false, false, false};
  o.middle = true;        // "Sumy składowych"
  o.intermediate = true;  // "Uśrednione [*/m]"
  o.distanceKind = 2;
  s.pick.PickedItems = {1, 2};
  s.lists.ListPathDistances = {0, 4};
  s.lists.ListRowsMax = {listValues({3, 4}), listValues({7, 16})};
  // The sums agree with the rows above: 3 + 7 and 4 + 16.
  s.lists.ListSums[0] = 10;
  s.lists.ListSums[1] = 20;
  return s;
}

TEST(ReactionTable, SumsAndTheirAveragePerMetreOfTheChain) {
  ResultsState s = twoSupports();
  ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nr", "L[m]", "X[kN/m]", "Y[kN/m]"}));
  // Two supports, a rule of dashes, the sums and the averages make five lines.
  ASSERT_EQ(t.table.lines.size(), 5u);
  EXPECT_EQ(t.table.lines[2], std::string(t.table.lines[1].size(), '-'));
  EXPECT_EQ(t.table.lines[3].substr(0, 5), " Sumy");
  // The unit stands in the cell because the head says kN/m while a sum is in kN.
  EXPECT_NE(t.table.lines[3].find("10,00kN"), std::string::npos);
  EXPECT_NE(t.table.lines[3].find("20,00kN"), std::string::npos);
  // 10 / 4 and 20 / 4.
  EXPECT_NE(t.table.lines[4].find("2,50kN/m"), std::string::npos);
  EXPECT_NE(t.table.lines[4].find("5,00kN/m"), std::string::npos);
}

TEST(ReactionTable, NodalSystemsShowOnlyTheFixedComponents) {
  ResultsState s = twoSupports();
  // With this cleared and nodalSystems set, the rule, the sums and the averages all go, although
  // `intermediate` stays set.
  s.lists.ReactionListOptions.middle = false;
  s.lists.ReactionListOptions.nodalSystems = true;
  TReactionRec first, second;
  first.node = 5;
  first.states = {1, 0, 0, 0, 0, 0};
  second.node = 7;
  second.states = {1, 1, 0, 0, 0, 0};
  s.shown.ShownReactions = {first, second};
  ResultTable t = BuildResultList(s, kPitch);
  ASSERT_EQ(t.table.lines.size(), 2u);
  // The first support holds only X, so its Y is a dash although the buffer has 4 there; the second
  // holds both and prints its 16.
  EXPECT_EQ(t.table.lines[0].back(), '-');
  EXPECT_EQ(t.table.lines[1].substr(t.table.lines[1].size() - 5), "16,00");
}

TEST(SubgradeTable, ConsecutiveNumbersHoldForTheSameItem) {
  ResultsState s = planeFrame();
  s.lists.setFlag(ListKind::Subgrade, true);
  s.settings.listNumbering = false;
  // The consecutive number advances only when the item changes, so items 1, 1, 2 are numbered 1,
  // 1, 2 and not 1, 2, 3.
  s.lists.ListNumbers = {1, 1, 2};
  s.lists.ListRowsMax = {listValues({1, 2, 3}), listValues({1, 2, 3}), listValues({1, 2, 3})};
  ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nr", "StX[kPa]", "[kPa]", "[kPa]"}));
  ASSERT_EQ(t.table.lines.size(), 3u);
  EXPECT_EQ(t.table.lines[1].substr(0, 3), "  1");
  EXPECT_EQ(t.table.lines[2].substr(0, 3), "  2");
}

TEST(ResultList, FirstSetFlagDecidesAndNoFlagLeavesTheWindowEmpty) {
  ResultsState s = planeFrame();
  ResultTable none = BuildResultList(s, kPitch);
  EXPECT_TRUE(none.table.lines.empty());
  // Even with no list chosen, the heads in the state are set.
  EXPECT_EQ(s.lists.ListColumnHeads[0], "Nr");
  s.lists.ListNumbers = {1};
  s.lists.ListRowsMax = {listValues({1})};
  s.lists.setFlag(ListKind::Iterations, true);
  // The reactions win although Iterations was set first: the builder's own order of kinds decides,
  // not the order of these calls.
  s.lists.setFlag(ListKind::Reactions, true);
  s.pick.PickedItems = {1};
  s.model.ReactionComponentMask = {1, 1, 0, 0, 0, 1};
  EXPECT_EQ(BuildResultList(s, kPitch).table.titles[1], "X[kN]");
}

TEST(ChartPairs, CurvesOfAVariantRestartAtEachPickedNodeUntilThePickEnds) {
  ResultsState s = planeFrame();
  s.lists.setFlag(ListKind::ChartPairs, true);
  s.lists.ChartAbscissaUnit = "[m]";
  s.lists.ChartValueUnit = "[mm]";
  s.pick.PickedItems = {1, 2, 3};
  for (int i = 0; i < 6; ++i) s.lists.ListRowsMax.push_back(listValues({double(i), 1}));
  // Each call builds the list afresh and so sees the current pick. std::stoi skips the leading
  // blanks and stops after the number column.
  auto numbers = [&] {
    std::vector<int> out;
    for (const std::string& line : BuildResultList(s, kPitch).table.lines) out.push_back(std::stoi(line));
    return out;
  };
  // Six rows over three picked nodes are two curves, so the numbers restart after 3.
  EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 1, 2, 3}));
  s.pick.PickedItems.clear();  // "Zakończ"
  EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(RunSummaries, ComputingTimeInSecondsMinutesAndHours) {
  // The cases stand near the changes of unit: 59 is still in seconds and 3599 still in minutes.
  // 3720 = 3600 + 2 * 60 shows that minutes and seconds are padded to two digits after the hours.
  const std::pair<long, const char*> cases[] = {
      {0, "Brak zapisu czasu obliczeń"},     {59, "Czas obliczeń: 59 sek."},
      {61, "Czas obliczeń: 1:01 min."},      {3599, "Czas obliczeń: 59:59 min."},
      {3720, "Czas obliczeń: 1:02:00 godz."}};
  for (const auto& [t, text] : cases) EXPECT_EQ(computingTimeLabel(t), text) << t;
}

TEST(RunSummaries, FrequenciesPeriodsAndAZeroFrequency) {
  test::TempFolder folder;
  ResultsState s = planeFrame(3);
  s.job = JobFiles(folder.path() / "RAMA");
  s.JobHeader.frequencyCount = 3;
  s.JobHeader.eigenIterationsDone = 7;
  s.lists.setFlag(ListKind::Frequencies, true);
  // Each line holds w and its error; uneven blanks and CRLF line ends must not matter.
  const std::string itd = "  6.2832   0.001\r\n12.5664 0.002\r\n0   0.5\r\n";
  test::writeBytes(folder / "RAMA.ITD", std::vector<std::uint8_t>(itd.begin(), itd.end()));
  ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nr", "w[1/s]", "f[Hz]", "T[sek]", "Błąd[%]"}));
  ASSERT_EQ(t.table.lines.size(), 3u);
  // f = w / 2 pi and T = 2 pi / w: 1 and 1, then 2 and 0.5.
  auto words = [](const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while ((i = line.find_first_not_of(' ', i)) != std::string::npos) {
      const std::size_t end = line.find(' ', i);
      // For the last word `end` is npos: substr then stops at the end of the line, and the next
      // search from npos ends the loop.
      out.push_back(line.substr(i, end - i));
      i = end;
    }
    return out;
  };
  EXPECT_EQ(words(t.table.lines[0]), (std::vector<std::string>{"1", "6,283", "1,000", "1,000", "0,001"}));
  EXPECT_EQ(words(t.table.lines[1]), (std::vector<std::string>{"2", "12,566", "2,000", "0,500", "0,002"}));
  // At w = 0 the period would divide by zero, so T is a dash, and f with it. The error keeps the
  // digits of the file, "0,5", despite the three fixed decimals.
  EXPECT_EQ(words(t.table.lines[2]), (std::vector<std::string>{"3", "0,000", "-", "-", "0,5"}));
  EXPECT_EQ(t.labelIter, "Liczba wykonanych iteracji: 7");
  EXPECT_TRUE(t.unreadableFile.empty());

  std::filesystem::remove(folder / "RAMA.ITD");
  ResultTable missing = BuildResultList(s, kPitch);
  EXPECT_TRUE(missing.table.lines.empty());
  EXPECT_NE(missing.unreadableFile.find("RAMA.ITD"), std::string::npos);
}

TEST(RunSummaries, CrackingIterationsAreNumberedFromZeroAndAShortLineEndsTheData) {
  test::TempFolder folder;
  ResultsState s = planeFrame(1);
  s.job = JobFiles(folder.path() / "PLYTA");
  s.JobHeader.analysisKind = 5;
  s.JobHeader.staticIterationsDone = 3;
  s.JobHeader.staticIterationLimit = 20;
  s.lists.setFlag(ListKind::Iterations, true);
  // Four lines fit the three iterations done, since the first is numbered 0.
  const std::string ite = "a 1.25 3\nb 2.5 1\nc 2.75 0.5\nd 2.8 0.1\n";
  test::writeBytes(folder / "PLYTA.ITE", std::vector<std::uint8_t>(ite.begin(), ite.end()));
  ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(t.table.titles[1], "fz[mm]");
  ASSERT_EQ(t.table.lines.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::stoi(t.table.lines[static_cast<std::size_t>(i)]), i);
  // The label gives the limit, 20, and not the 3 iterations done.
  EXPECT_EQ(t.labelIter, "Maks.liczba iteracji: 20");
  // The errors written with a point are listed with the list's comma.
  EXPECT_NE(t.table.lines[3].find("0,1"), std::string::npos) << t.table.lines[3];
  EXPECT_EQ(t.table.lines[3].find("0.1"), std::string::npos) << t.table.lines[3];

  const std::string shortLine = "a 1.25 3\nb 2.5\nc 2.75 0.5\n";
  test::writeBytes(folder / "PLYTA.ITE", std::vector<std::uint8_t>(shortLine.begin(), shortLine.end()));
  // The second line lacks its error, so reading stops there and the complete third line is dropped
  // too.
  EXPECT_EQ(BuildResultList(s, kPitch).table.lines.size(), 1u);
}

}  // namespace
}  // namespace tarvo
