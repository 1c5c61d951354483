// Concentrated masses and the model's mass without windows: the mass of
// bars against hand values, the summary texts, the shown fragment, the
// multiplier's stored form, and the commands from "Zadaj masy" to .MAS.

#include "vavez/loads/concentrated_masses.h"

#include <gtest/gtest.h>

#include <memory>

#include "jobfiles/bound_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "vavez/loads/tests/displacement_mass_bench.h"

namespace tarvo {
namespace {

using test::records;

// Exercises the mass commands on a small plane frame of bars along X and checks what they show,
// keep in memory and write to the job's files. load writes the job and fills the editor's state,
// so it has to run before context(), which dereferences that state. Dialog answers go into extra
// and ui, and picked nodes into picked, before the command that uses them. Failed writes are
// provoked by a file system swapped in for one block, so the checks after the block read the job
// without it.
TMaterialRec steel(float unitWeight) {
  TMaterialRec m = defaultSteelMaterial();
  m.unitWeight = unitWeight;
  return m;
}

class MassCommands : public ::testing::Test, protected test::DisplacementMassBench {
 protected:
  // Bars along X from the origin, one per length, each with its own section.
  void load(const std::vector<double>& lengths, const std::vector<TSectionRec>& sections,
            const std::function<void(JobBuilder&)>& more = {}) {
    JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
    b.material(steel(78.5f));
    for (const TSectionRec& s : sections) b.section(s);
    double x = 0;
    b.node(0, 0, 0);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      x += lengths[i];
      b.node(x, 0, 0);
      // Node 1 is the origin, so bar i + 1 joins nodes i + 1 and i + 2 and takes section i + 1.
      // Lengths {2, 4} put the nodes at x = 0, 2 and 6 m. There must be a section for each length.
      b.bar(static_cast<int>(i + 1), static_cast<int>(i + 2), 1, static_cast<int>(i + 1));
    }
    // Runs before the job is written, so what it adds reaches the files and is loaded with the
    // rest. A material added here comes after the steel, which stays number 1.
    if (more) more(b);
    ASSERT_TRUE(b.write());
    openJob(folder.path(), "JOB");
  }

  // Area is in cm², perimeter in cm and perMetre in kg/m. A mass per metre takes the place of area
  // times density: 10 cm² with 25 kg/m over 4 m counts as 100 kg, where the steel's density would
  // give 314 / 9.81 = 32.01 kg.
  static TSectionRec section(double area, double perimeter = 0, double perMetre = 0) {
    TSectionRec s;
    s.name = "S";
    s.area = area, s.inertiaY = s.inertiaZ = 100, s.perimeter = perimeter, s.furtherConstant160 = perMetre;
    return s;
  }

  test::TempFolder folder;
};

TEST_F(MassCommands, MassOfBarsFromDensityOrMassPerMetre) {
  // 10 cm² of steel (78.5 kN/m³) over 2 m weighs 2 · 78.5 · 0.001 = 0.157
  // kN, 157 / 9.81 kg; a section of 25 kg/m over 4 m adds 100 kg. The
  // perimeters of 30 and 50 cm give 2 · 0.3 + 4 · 0.5 = 2.6 m² of surface.
  load({2, 4}, {section(10, 30), section(10, 50, 25)});
  auto m = ComputeModelMass(*state, ui, MassScope::WholeModel);
  ASSERT_TRUE(m);
  EXPECT_NEAR(m->mass, 157 / 9.81 + 100, 1e-9);
  EXPECT_NEAR(m->barArea, 2.6, 1e-12);

  // Only the first bar shown.
  state->store.setElementFlags({{1, 1, 0}, {1, 0}, {1, 1, 0}, {1, 0}});
  auto c = context();
  // Asks for the shown fragment. With bar 2 hidden, 0.157 kN, 16.0041 kg and 2 · 0.3 = 0.6 m²
  // remain.
  extra.whole = false;
  ShowMassAndArea(c);
  ASSERT_EQ(extra.summaries.size(), 1u);
  const MassSummary& s = extra.summaries[0];
  EXPECT_EQ(s.caption, "Pokazany fragment");
  EXPECT_EQ(s.weight, "Ciężar: 0,1570 kN");
  EXPECT_EQ(s.mass, "Masa: 16,0041 kg");
  // The job has no concentrated masses and no plates, and such a line stays empty instead of
  // showing a zero.
  EXPECT_EQ(s.concentrated, "");
  EXPECT_EQ(s.barArea, "Pole belek: 0,6000 m^2");
  EXPECT_EQ(s.plateArea, "");
}

TEST_F(MassCommands, SummaryAddsTheMassesOfShownNodesInTonnes) {
  load({2, 4}, {section(10), section(10, 0, 25)}, [](JobBuilder& b) {
    b.mass(2, 1500);
    b.mass(3, 700);
  });
  // Node 3 and bar 2 are hidden, so the 700 kg at that node and the 100 kg of that bar stay out of
  // the sums, though the caption names the whole model. What remains is 1500 + 16.0041 kg, 1.5160
  // t.
  state->store.setElementFlags({{1, 1, 0}, {1, 0}, {1, 1, 0}, {1, 0}});
  auto c = context();
  ShowMassAndArea(c);
  ASSERT_EQ(extra.summaries.size(), 1u);
  EXPECT_EQ(extra.summaries[0].caption, "Cały model");
  EXPECT_EQ(extra.summaries[0].concentrated, "Masa skupiona: 1,5000 t");
  EXPECT_EQ(extra.summaries[0].mass, "Masa: " + FormatResultValue(4, (1500 + 157 / 9.81) / 1000, [] {
                                       NumberFormat f;
                                       f.decimals = 4;
                                       return f;
                                     }()) + " t");
}

TEST_F(MassCommands, ASectionFileThatCannotBeReadGivesNoMass) {
  TSectionRec tapered = section(10);
  // A varying section takes its mass from the section file JOB.001. As that cannot be read here,
  // the command reports it and gives no summary, not even a partial one.
  tapered.varying = 1, tapered.slope = 5;
  load({2}, {tapered}, [](JobBuilder& b) {
    TDirectionPointRec p;
    b.append("KIZ", p);
  });
  TBarRec& bar = state->store.editableBars()[0];
  bar.taperPoint = 1;
  auto c = context();
  ShowMassAndArea(c);
  EXPECT_TRUE(extra.summaries.empty());
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  EXPECT_EQ(ui.messages().back().text, "Nie można odczytać pliku przekroju JOB.001");
}

TEST_F(MassCommands, BarsWithoutMaterialTakeMaterialOne) {
  load({2}, {section(10)}, [](JobBuilder& b) { b.material(steel(25)); });
  // Material 0 means that none is set. The command puts 1 in the bar's record, writes .BEL and
  // stops with a warning, so the user can check the material before a mass is shown.
  state->store.editableBars()[0].material = 0;
  auto c = context();
  ShowMassAndArea(c);
  EXPECT_TRUE(extra.summaries.empty());
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().title, "UWAGA");
  EXPECT_EQ(ui.messages().back().text, "Sprawdź materiał");
  EXPECT_EQ(records<TBarRec>(job(), "BEL")[0].material, 1);
}

TEST_F(MassCommands, SelfMassMultiplierStoredForm) {
  // A new job's header holds 0, which has to mean the full self mass. A multiplier of 0 therefore
  // needs a mark of its own, -1, while 0.5 is stored as it is.
  const struct {
    float stored;
    double shown;
  } rows[] = {{0, 1}, {-1, 0}, {0.5f, 0.5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    EXPECT_EQ(shownSelfMassMultiplier(row.stored), row.shown);
    // The first row does not return to its stored form: 0 is shown as 1, and 1 is stored as 1.
    EXPECT_EQ(storedSelfMassMultiplier(row.shown), row.shown == 1 ? 1.0f : row.stored);
  }
  load({2}, {section(10)});
  state->store.header.selfWeightMassMultiplier = 0;  // a new job
  auto c = context();
  extra.multiplierAnswer = 0;
  EditSelfMassMultiplier(c);
  EXPECT_EQ(extra.shownMultiplier, 1);
  EXPECT_NEAR(extra.shownModelMass, 157 / 9.81, 1e-9);
  EXPECT_EQ(test::headerOf(job()).selfWeightMassMultiplier, -1);
  EditSelfMassMultiplier(c);
  EXPECT_EQ(extra.shownMultiplier, 0);
}

TEST_F(MassCommands, AMultiplierThatCannotBeWrittenIsNotTaken) {
  load({2}, {section(10)});
  auto c = context();
  extra.multiplierAnswer = 0.5;
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(test::writesOf("OGL"));
    EditSelfMassMultiplier(c);
  }
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");
  // Memory and file must agree after the failed write; the next check rules out that both took the
  // 0.5.
  EXPECT_EQ(state->store.header.selfWeightMassMultiplier, test::headerOf(job()).selfWeightMassMultiplier);
  EXPECT_NE(state->store.header.selfWeightMassMultiplier, 0.5f);
}

TEST_F(MassCommands, EnterReplaceDeleteAndSave) {
  load({2, 2, 2}, {section(10), section(10), section(10)});
  auto c = context();
  // A mass of 0 starts no pick.
  extra.massAnswers = {std::string("0 kg")};
  StartConcentratedMasses(c);
  EXPECT_EQ(extra.massTexts.back(), "1,0000 kg");
  EXPECT_FALSE(state->pick.PickActive);

  extra.massAnswers = {std::string("25,5 kg")};
  StartConcentratedMasses(c);
  EXPECT_TRUE(state->flags.MassesPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Masa skupiona (25,50 kg) - Wybierz węzły");
  EXPECT_EQ(window.restartCaption, "Nowa masa..");
  picked = {2, 3};
  AssignConcentratedMasses(c);
  // "Nowa masa.." takes a value as it is typed.
  extra.massAnswers = {std::string("12,123456 kg")};
  RepeatConcentratedMasses(c);
  picked = {4};
  AssignConcentratedMasses(c);
  SaveMasses(c);
  auto mas = records<TMassRec>(job(), "MAS");
  // Nodes 2 and 3 took 25.5 kg from the first pick and node 4 took 12.123456 kg from the second.
  // The stored value keeps the digits that the prompt rounds to two decimals.
  ASSERT_EQ(mas.size(), 3u);
  EXPECT_EQ(mas[0].node, 2);
  EXPECT_EQ(mas[0].mass, 25.5f);
  EXPECT_EQ(mas[2].mass, 12.123456f);

  // Every mass shown in the replacement, the stored value replaced exactly.
  ShowMassesMenu(c);
  EXPECT_TRUE(extra.items["ZamianaMasSkup"]);
  extra.replacements = {{12.123456f, 30}};
  ReplaceMasses(c);
  // Two nodes hold 25.5 kg, but the value is offered once, and the list ascends.
  EXPECT_EQ(extra.offeredMasses, (std::vector<float>{12.123456f, 25.5f}));
  // The replacement is in .MAS without a call of SaveMasses.
  mas = records<TMassRec>(job(), "MAS");
  EXPECT_EQ(mas[2].mass, 30);

  // A file that cannot be written keeps the masses it holds.
  ShowMassesMenu(c);
  DeleteMasses(c, DeleteWhich::Picked);
  picked = {2};
  DeletePickedMasses(c);
  // Just the nodes that still hold a mass can be picked, so node 2 drops out at once, before
  // anything is saved.
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{0, 0, 1, 1}));
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(test::writesOf("MAS"));
    SaveMasses(c);
  }
  EXPECT_EQ(records<TMassRec>(job(), "MAS").size(), 3u);
  EXPECT_EQ(ui.messages().back().title, "BŁĄD");

  picked = {3, 4};
  // Node 2 stayed deleted in the editor through the failed save. Removing 3 and 4 leaves no mass
  // at all, and saving an empty list deletes .MAS instead of writing an empty file.
  DeletePickedMasses(c);
  SaveMasses(c);
  EXPECT_FALSE(job().exists("MAS"));
  ShowMassesMenu(c);
  EXPECT_EQ(extra.shownItems(), (std::vector<std::string>{"MasaWlasna", "ZadajMasySkup"}));
}

TEST_F(MassCommands, DeleteAllAsksFirst) {
  load({2}, {section(10)}, [](JobBuilder& b) { b.mass(2, 10); });
  auto c = context();
  ui.addAnswer(false);
  DeleteMasses(c, DeleteWhich::All);
  EXPECT_TRUE(job().exists("MAS"));
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie masy skupione?");
  ui.addAnswer(true);
  // Unlike the deletion of picked masses, this one changes the file at once, without SaveMasses.
  DeleteMasses(c, DeleteWhich::All);
  EXPECT_FALSE(job().exists("MAS"));
}

}  // namespace
}  // namespace tarvo
