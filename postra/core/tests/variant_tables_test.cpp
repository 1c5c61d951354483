// The tables of load variants and of read-out places across the variants,
// as golden text from small buffers filled here. Widths are measured with a
// fixed pitch of 8 pixels per list character and 6 per head character, so a
// head of n characters needs ceil((6n + 12) / 8) blanks; lines are compared
// without the blanks that pad their last text column.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "jobfiles/load_scheme_record.h"
#include "postra/core/lists/result_tables.h"
#include "tests/support/postra/list_values.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

const FixedPitchMeasurer kPitch(8, 6, 96);
// Cut to 14 characters in the multiplier table, it reads "Obciążenie dac"; accented letters fall
// inside the cut, so characters have to be counted and not bytes.
const std::string kLongName = "Obciążenie dachu hali i stropów (ściany)";  // 40 characters

using test::listValues;

std::vector<std::string> heads(const ResultTable& t) { return test::listHeads(t); }

std::vector<std::string> trimmed(std::vector<std::string> lines) {
  // On a line of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, so the line
  // becomes empty.
  for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
  return lines;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Three base variants and two added ones on the list plane frame (model
// nodes 5, 7, 9; bars 11, 12).
ResultsState variants() {
  // Variant n sits at index n - 1 in these lists. The attributes 1, 2, 3, 4 and 0 print as Stały,
  // Zmienny, Warunkowy, Zależny and Wyłączony, so one state covers the five texts.
  ResultsState s = test::listPlaneFrame();
  s.JobHeader.schemeCount = 3;
  s.JobHeader.addedVariantCount = 2;
  VariantInputs& v = s.variants;
  v.VariantNames = {kLongName, "Wiatr", "Śnieg", "Suma A", "Suma B"};
  v.PlusFactors = {1.35, 1.5, 1.5, 1, 1};
  v.MinusFactors = {1, 0, 0, 1, 1};
  v.LoadMultipliers = {1, 1, 0.7, 1, 1};
  v.VariantAttributes = {1, 2, 3, 4, 0};
  return s;
}

TLoadSchemeRec scheme(const std::string& name, float plus, float minus, float multiplier, std::uint8_t attribute) {
  TLoadSchemeRec r;
  r.name = name;
  r.plusFactor = plus;
  r.minusFactor = minus;
  r.participationMultiplier = multiplier;
  r.attribute = attribute;
  return r;
}

// The set's records: a conditional variant in groups 2 and 5 only (its
// first group byte 0) and a dependent one.
std::vector<TLoadSchemeRec> setRecords() {
  // Names, factors and attributes repeat those of variants() record by record, so a table built
  // from either source shows the same figures.
  std::vector<TLoadSchemeRec> r{scheme(kLongName, 1.35f, 1, 1, 1), scheme("Wiatr", 1.5f, 0, 1, 2),
                                scheme("Śnieg", 1.5f, 0, 0.7f, 3), scheme("Suma A", 1, 1, 1, 4),
                                scheme("Suma B", 1, 1, 1, 0)};
  // Prints as "Grupy:,2,5": the leading 0 leaves an empty place before the comma, and the last 0
  // prints nothing.
  r[2].exclusionGroups = {0, 2, 5, 0};
  r[3].leaders = "1-3";
  return r;
}

// A .DOD record holds a variant, a component and a multiplier, and the list takes the records
// whose first number is the shown variant. Variant 4 is followed by records of another variant and
// variant 5 ends the file, so both ways of finishing the search are covered.
TEST(VariantTables, ComponentsOfTheShownAddedVariantFromDod) {
  test::TempFolder dir;
  ResultsState s = variants();
  s.job = JobFiles(dir.path(), "TAB");
  // Variant 5's second component names no variant: an empty name.
  ASSERT_TRUE(s.job.typed(files::kDOD).rewrite({{4, 1, 1.35f}, {4, 3, 1.5f}, {5, 2, 0.5f}, {5, 9, 1.0f}}).isOk());
  // The flag selects which table BuildResultList makes; the multiplier and group tables below are
  // chosen through the modes in s.later instead.
  s.lists.setFlag(ListKind::VariantComponents, true);

  struct Case {
    std::int32_t variant;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Followed by a later variant's records: only its own; the long name
      // in full.
      {4, {"  1  1,35 " + kLongName, "  3  1,50 Śnieg"}},
      // Its records end the file.
      {5, {"  2  0,50 Wiatr", "  9  1,00"}},
  };
  for (const Case& c : cases) {
    s.variants.CurrentVariant = {c.variant, c.variant};
    const ResultTable t = BuildResultList(s, kPitch);
    EXPECT_EQ(heads(t), (std::vector<std::string>{"Nr", "Mnoż.", "Opis"})) << c.variant;
    EXPECT_TRUE(t.table.sections[2].leftAligned);
    EXPECT_EQ(trimmed(t.table.lines), c.lines) << c.variant;
  }
}

TEST(VariantTables, MultipliersWithGroupsLeadersAndShortNames) {
  ResultsState s = variants();
  // This table takes its rows from the edited records, not from the lists in s.variants.
  s.dialogs.EditedSetRecords = setRecords();
  s.later.AttributeListMode = true;
  const ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t),
            (std::vector<std::string>{"Nr", "Opis", "Obc(+)", "Obc(-)", "Udz.", "Atrybut", "Grupy/Zależności"}));
  for (std::size_t k : {1u, 5u, 6u}) EXPECT_TRUE(t.table.sections[k].leftAligned) << k;
  EXPECT_FALSE(t.table.sections[2].leftAligned);
  // blanks(11) is made of the 9 that fill "Wiatr" up to 14 characters and the 2 that right-align
  // 1,50 in its column of 6.
  EXPECT_EQ(trimmed(t.table.lines),
            (std::vector<std::string>{
                "   1 Obciążenie dac  1,35  1,00 1,00 Stały",
                "   2 Wiatr" + blanks(11) + "1,50  0,00 1,00 Zmienny",
                "   3 Śnieg" + blanks(11) + "1,50  0,00 0,70 Warunkowy Grupy:,2,5",
                " 4/1 Suma A" + blanks(10) + "1,00  1,00 1,00 Zależny   1-3",
                " 5/2 Suma B" + blanks(10) + "1,00  1,00 1,00 Wyłączony",
            }));

  // Without conditional or dependent variants: six columns.
  s.dialogs.EditedSetRecords[2].attribute = 2;
  s.dialogs.EditedSetRecords[3].attribute = 1;
  // The attributes alone decide about the last column: the records still hold their groups and
  // leaders, but with no attribute 3 or 4 left the column goes.
  EXPECT_EQ(heads(BuildResultList(s, kPitch)).size(), 6u);
}

TEST(VariantTables, ExclusionGroupOfTheDialogsNumbers) {
  ResultsState s = variants();
  s.dialogs.EditedSetRecords = setRecords();
  s.later.GroupListMode = true;
  s.variants.ParsedNumbers = {3, 5};
  const ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nr", "Opis", "Obc(+)", "Obc(-)", "Udz."}));
  // The name column is as wide as the longest name listed, 6 characters here, so "Śnieg" gets one
  // blank more than "Suma B". The last column is a right-aligned number, which leaves nothing to
  // trim.
  EXPECT_EQ(t.table.lines, (std::vector<std::string>{"   3 Śnieg   1,50  0,00 0,70", " 5/2 Suma B  1,00  1,00 1,00"}));
}

TEST(VariantTables, GoverningVariantsCharacteristicAndDesign) {
  ResultsState s = variants();
  s.pick.PickedItems = {1, 3};
  s.lists.setFlag(ListKind::GoverningVariants, true);
  // "1,0" whatever the decimal point.
  s.settings.DecimalPoint = true;
  ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nr", "Obc(+)", "Obc(-)", "Udz.", "Atrybut"}));
  // The decimal point reaches the multiplier column, as 1.00 and 0.70, but not the fixed text that
  // stands for the load factors in characteristic mode.
  EXPECT_EQ(trimmed(t.table.lines), (std::vector<std::string>{"  1   1,0   1,0 1.00 Stały", "  3   1,0   1,0 0.70 Warunkowy"}));
  s.settings.DecimalPoint = false;
  s.options.envelopeMode = EnvelopeMode::Design;
  t = BuildResultList(s, kPitch);
  // Design mode prints the variant's own plus and minus factors; the multiplier, 0,70 for variant
  // 3, is the same in both modes.
  EXPECT_EQ(trimmed(t.table.lines), (std::vector<std::string>{"  1  1,35  1,00 1,00 Stały", "  3  1,50  0,00 0,70 Warunkowy"}));
}

TEST(PlaceTables, FullForceReadoutPairsPerLeadAndPlace) {
  ResultsState s = variants();
  s.variants.CurrentVariant = {0, 1};
  s.later.readoutOptions.forces.components = {true, false, false, false, false, true};
  s.lists.ListNumbers = {1, 2};  // bars 11 and 12
  // Rows come bar by bar and, within a bar, one for each asked lead, so two bars with leads N and
  // Mg make four. Slot 0 is N and slot 5 is Mg: bar 11 led by N has 10 with 5, and led by Mg 8
  // with 20.
  s.lists.ListRowsMax = {listValues({10, 0, 0, 0, 0, 5}), listValues({8, 0, 0, 0, 0, 20}),
                         listValues({1, 0, 0, 0, 0, 2}), listValues({3, 0, 0, 0, 0, 4})};
  // The minima follow the same row order as the maxima and go to lowerLines instead of the main
  // lines.
  s.lists.ListRowsMin = {listValues({-4, 0, 0, 0, 0, -2}), listValues({6, 0, 0, 0, 0, -20}),
                         listValues({-1, 0, 0, 0, 0, -2}), listValues({-3, 0, 0, 0, 0, -4})};
  s.lists.ListPairMode = true;
  s.lists.setFlag(ListKind::FullForceReadout, true);
  const ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{" Ne", "Wg", "N[kN]", "Mg[kNm]"}));
  // The column widths are 4 for " Ne", 3 for "Wg", 6 for "N[kN]" and 7 for "Mg[kNm]", which add up
  // to 20.
  const std::string dash(20, '-');
  EXPECT_EQ(t.table.lines, (std::vector<std::string>{"  11  N 10,00   5,00", "   - Mg  8,00  20,00", dash,
                                                     "  12  N  1,00   2,00", "   - Mg  3,00   4,00", dash}));
  EXPECT_EQ(t.lowerLines, (std::vector<std::string>{"  11  N -4,00  -2,00", "   - Mg  6,00 -20,00", dash,
                                                    "  12  N -1,00  -2,00", "   - Mg -3,00  -4,00", dash}));

  // "Składowe": the model kind's components, whatever the leads.
  s.later.readoutOptions.forces.sectionOutline = true;
  // T gets a column here although its component flag is false.
  EXPECT_EQ(heads(BuildResultList(s, kPitch)), (std::vector<std::string>{" Ne", "Wg", "N[kN]", "T[kN]", "Mg[kNm]"}));
}

TEST(PlaceTables, FullReactionReadoutConsumesUnaskedMarkedComponents) {
  ResultsState s = variants();
  s.variants.CurrentVariant = {0, 1};
  // A reference into s, so setting nodalAxes further down acts on the next build.
  TReadoutOptionsRec& o = s.later.readoutOptions.reactions;
  o.components = {true, true, false, false, false, false};
  s.lists.ListNumbers = {1};
  // RZ is marked but not asked for: its pair is passed over.
  s.lists.ListComponentMarks = {{1, 1, 1, 0, 0, 0}};
  // One row is stored for each marked component, asked for or not, so the third has to be stepped
  // over to keep the rows of a further place in line. A 99 in the output would show that it was
  // taken.
  s.lists.ListRowsMax = {listValues({10, 2}), listValues({3, 12}), listValues({99, 99})};
  s.lists.ListRowsMin = {listValues({-10, -2}), listValues({-3, -12}), listValues({-99, -99})};
  s.lists.ListPairMode = true;
  s.lists.setFlag(ListKind::FullReactionReadout, true);

  ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{" Nw", "Wg", "RX[kN]", "RY[kN]"}));
  EXPECT_EQ(t.table.lines, (std::vector<std::string>{"   5 RX  10,00   2,00", "   - RY   3,00  12,00"}));
  EXPECT_EQ(t.lowerLines, (std::vector<std::string>{"   5 RX -10,00  -2,00", "   - RY  -3,00 -12,00"}));

  o.nodalAxes = true;
  t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{" Nw", "Wg", "Rx`[kN]", "Ry`[kN]"}));
  // The nodal axes change the heads and the lead names; the values are printed as stored, so the
  // table does not rotate them.
  EXPECT_EQ(t.table.lines, (std::vector<std::string>{"   5 Rx`  10,00   2,00", "   - Ry`   3,00  12,00"}));
}

TEST(PlaceTables, FullForceListNumbersAddedVariantsAndRulesThePlaces) {
  ResultsState s = variants();
  s.later.readoutOptions.forces.components = {true, false, false, false, false, true};
  s.lists.ListNumbers = {1, 2};
  // The value 10p + v names its own place and variant: 23 is variant 3 of the second bar. Bars
  // form the outer loop because the table expects the variants of one place together.
  for (int p = 1; p <= 2; ++p)
    for (int v = 1; v <= 5; ++v) s.lists.ListRowsMax.push_back(listValues({10.0 * p + v, 0, 0, 0, 0, -(10.0 * p + v)}));
  s.lists.setFlag(ListKind::AllForces, true);
  const ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Ne", "Nr", "N[kN]", "Mg[kNm]", "Atrybut"}));
  EXPECT_TRUE(t.table.sections[4].leftAligned);
  // The rule spans 3 + 4 + 6 + 7 for the number columns and 10 for " Warunkowy" with its leading
  // blank, 30 in all.
  const std::string dash(30, '-');
  EXPECT_EQ(trimmed(t.table.lines),
            (std::vector<std::string>{" 11   1 11,00 -11,00 Stały", "      2 12,00 -12,00 Zmienny",
                                      "      3 13,00 -13,00 Warunkowy", "    4/1 14,00 -14,00 Zależny",
                                      "    5/2 15,00 -15,00 Wyłączony", dash, " 12   1 21,00 -21,00 Stały",
                                      "      2 22,00 -22,00 Zmienny", "      3 23,00 -23,00 Warunkowy",
                                      "    4/1 24,00 -24,00 Zależny", "    5/2 25,00 -25,00 Wyłączony", dash}));
}

TEST(PlaceTables, FullReactionListInNodalAxesDashesFreeComponents) {
  ResultsState s = test::listPlaneFrame();
  s.JobHeader.schemeCount = 2;
  s.variants.VariantAttributes = {1, 2};
  TNodalSystemRec system;
  system.node = 5;
  s.model.NodalSystems = {system};
  TReactionRec a, b;
  a.node = 5;
  // State 1 is fixed and 0 is free: RX is held at node 5 but not at node 9, while RZ is held at
  // both. In nodal axes a column needs at least one listed support that holds the component.
  a.states = {1, 0, 1, 0, 0, 0};
  b.node = 9;
  b.states = {0, 0, 1, 0, 0, 0};
  s.shown.ShownReactions = {a, b};
  TReadoutOptionsRec& o = s.later.readoutOptions.reactions;
  o.components = {true, true, true, false, false, false};
  o.nodalAxes = true;
  s.lists.ListNumbers = {1, 3};
  s.lists.ListRowsMax = {listValues({1, 0, 2}), listValues({3, 0, 4}), listValues({5, 0, 6}), listValues({7, 0, 8})};
  s.lists.setFlag(ListKind::AllReactions, true);
  ResultTable t = BuildResultList(s, kPitch);
  // RY is fixed at neither node: no column.
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nw", "Nr", "Rx`[kN]", "Rz`[kN]", "Atrybut"}));
  const std::string dash(30, '-');  // two longer than the rows
  EXPECT_EQ(trimmed(t.table.lines), (std::vector<std::string>{"  5  1   1,00   2,00 Stały", "     2   3,00   4,00 Zmienny",
                                                              dash, "  9  1      -   6,00 Stały",
                                                              "     2      -   8,00 Zmienny", dash}));

  // Without the nodal-system choice: global heads, every value.
  o.nodalAxes = false;
  t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nw", "Nr", "RX[kN]", "RY[kN]", "RZ[kN]", "Atrybut"}));
  // Index 3 is the first row of node 9, after two rows and a rule for node 5. The stored 5 that
  // was a dash above is printed now, and RY appears with its 0.
  EXPECT_EQ(trimmed(t.table.lines)[3], "  9  1  5,00  0,00  6,00 Stały");
}

TEST(PlaceTables, SubgradeListKeepsEachBlocksRowsWithItsLabel) {
  ResultsState s = test::listPlaneFrame();
  s.JobHeader.schemeCount = 2;
  s.variants.VariantAttributes = {1, 2};
  s.later.readoutOptions.subgrade.components = {true, false, false};
  // Node 7 shared by two elements: two blocks with the same label.
  s.lists.ListNumbers = {2, 2, -1};
  // Each block takes two rows, one per variant, so the six values belong in pairs to W7, W7 and
  // E11. The sign of the place number tells a node from an element: 2 is node 7 and -1 is element
  // 11. Merging blocks by label would mix 10 and 20 with 30 and 40.
  for (double v : {10, 20, 30, 40, 50, 60}) s.lists.ListRowsMax.push_back(listValues({v}));
  s.lists.setFlag(ListKind::AllSubgrade, true);
  const ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nwe", "Nr", "St[kPa]", "Atrybut"}));
  const std::string dash(24, '-');
  EXPECT_EQ(trimmed(t.table.lines),
            (std::vector<std::string>{"  W7  1  10,00 Stały", "      2  20,00 Zmienny", dash, "  W7  1  30,00 Stały",
                                      "      2  40,00 Zmienny", dash, " E11  1  50,00 Stały", "      2  60,00 Zmienny",
                                      dash}));
}

TEST(PlaceTables, DeflectionListInMillimetresAndDegreesWithABarPlace) {
  ResultsState s = test::listPlaneFrame();
  s.JobHeader.schemeCount = 1;
  s.variants.VariantAttributes = {1};
  s.later.readoutOptions.deflections.components = {true, false, false, false, false, true};
  // Place number 0 is a bar place, which prints a dash instead of a node number.
  s.lists.ListNumbers = {1, 0};
  // 0.001 rad = 0.0573 degrees.
  s.lists.ListRowsMax = {listValues({0.0012, 0, 0, 0, 0, 0.001}), listValues({0.0005})};
  s.lists.setFlag(ListKind::AllDeflections, true);
  ResultTable t = BuildResultList(s, kPitch);
  EXPECT_EQ(heads(t), (std::vector<std::string>{"Nw", "Nr", "X[mm]", "Zz[°]", "Atrybut"}));
  // The number columns take 3 + 3 + 6 + 6 and the head "Atrybut" takes 7, together 25.
  const std::string dash(25, '-');
  EXPECT_EQ(trimmed(t.table.lines),
            (std::vector<std::string>{"  5  1  1,20  0,06 Stały", dash, "  -  1  0,50  0,00 Stały", dash}));
  // A list that begins with a bar place leaves the rotations out.
  s.lists.ListWindowTag = 1;
  EXPECT_EQ(heads(BuildResultList(s, kPitch)), (std::vector<std::string>{"Nw", "Nr", "X[mm]", "Atrybut"}));
}

TEST(PlaceTables, ValueListColumnsByLead) {
  ResultsState s = variants();
  s.variants.CurrentVariant = {0, 1};
  s.pick.PickedItems = {1, 2};
  s.lists.ListRowsMax = {listValues({1, 2, 3, 4, 5, 6}), listValues({-1, -2, -3, -4, -5, -6})};
  // Counts from 1, so 3 is the third slot: Z for deflections and T for forces. It matters with
  // lead 0; with lead 1 several components are listed, for forces those chosen in the readout
  // options.
  s.later.ComponentChoice = 3;
  s.lists.setFlag(ListKind::VariableVariantValues, true);

  struct Case {
    PendingAction readout;
    std::uint8_t lead;
    std::vector<std::string> heads;
  };
  const Case cases[] = {
      // Lead 0: the chosen component alone.
      {PendingAction::DeflectionReadout, 0, {"Nr", "Z[mm]", "Atrybut"}},
      {PendingAction::DeflectionReadout, 1, {"Nr", "X[mm]", "Y[mm]", "Zz[°]", "Atrybut"}},
      {PendingAction::ForceReadout, 0, {"Nr", "T[kN]", "Atrybut"}},
      {PendingAction::ForceReadout, 1, {"Nr", "N[kN]", "Mg[kNm]", "Atrybut"}},
      {PendingAction::StressReadout, 1, {"Nr", "MPa", "Atrybut"}},
  };
  s.later.readoutOptions.forces.components = {true, false, false, false, false, true};
  for (const Case& c : cases) {
    // The three flags are cleared first so that one readout at a time is on; a flag left from the
    // previous case could decide the heads instead.
    s.pick.flag(PendingAction::DeflectionReadout) = false;
    s.pick.flag(PendingAction::ForceReadout) = false;
    s.pick.flag(PendingAction::StressReadout) = false;
    s.pick.flag(c.readout) = true;
    s.JobHeader.displacementEnvelopeLead = s.JobHeader.forceEnvelopeLead = c.lead;
    const ResultTable t = BuildResultList(s, kPitch);
    EXPECT_EQ(heads(t), c.heads) << static_cast<int>(c.readout) << " " << int(c.lead);
  }
  // The chosen slot of each picked variant's row, as handed over.
  s.JobHeader.displacementEnvelopeLead = 0;
  // The loop ends with the stress readout on, so it is switched off before deflections are tried
  // again.
  s.pick.flag(PendingAction::StressReadout) = false;
  s.pick.flag(PendingAction::DeflectionReadout) = true;
  // The third slots hold 3 and -3 and print as 3,00 and -3,00, with no conversion to millimetres.
  EXPECT_EQ(trimmed(BuildResultList(s, kPitch).table.lines),
            (std::vector<std::string>{"  1  3,00 Stały", "  2 -3,00 Zmienny"}));
}

TEST(PlaceTables, VariantNumberText) {
  ResultsState s;
  s.JobHeader.schemeCount = 5;
  EXPECT_EQ(variantNumberText(s, 5), "5");
  // 7 lies past the five schemes, and 7 - 5 = 2 gives the number after the slash.
  EXPECT_EQ(variantNumberText(s, 7), "7/2");
}

}  // namespace
}  // namespace tarvo
