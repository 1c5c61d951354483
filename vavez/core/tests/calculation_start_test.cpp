/*
 * Starts a calculation and the results program over real job files in temporary folders, with
 * scripted answers in place of the user and with stub programs or recording callbacks in place of
 * the programs started. A typical test writes a job with a JobBuilder, opens it as a ModelStore,
 * calls the start function and compares the outcome, the messages shown and the files left behind.
 * The outcome tells whether the editor may close, so a refused or failed start is checked as an
 * ordinary result and not as an error status. The remaining tests cover the steps around a start:
 * packing the chosen options into header bytes and removing added variants from the scheme table.
 */
#include "vavez/core/calculation_start.h"
#include "jobfiles/bound_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobfiles/scheme_table.h"
#include "vavez/core/job_loading.h"
#include "tests/support/store_fixture.h"
#include "tests/support/stub_program.h"

namespace tarvo::test {
namespace {

// The load is checked with EXPECT because ASSERT returns without a value and so cannot stand in a
// function that returns a store.
ModelStore loadedStore(const JobFiles& job) {
  ModelStore store = openStore(job);
  ScriptedUserInterface ui;
  EXPECT_TRUE(LoadJobModel(store, ui));
  // The counts at open are set equal to the loaded header, so a start sees a model whose size has
  // not changed. The thumbnail check in the first test depends on this.
  store.countsAtOpen = {store.header.nodeCount, store.header.barCount, 0, store.header.supportCount};
  return store;
}

TEST(CalculationStart, StubSolverGetsTheJobPathInTheJobFolder) {
  TempFolder folder, install;
  std::filesystem::create_directories(folder / "prace 1");
  // The job in a folder with a blank, the program in another folder.
  JobBuilder job = cantilever(folder.path() / "prace 1");
  ASSERT_TRUE(job.write().isOk());
  // The stub records its working folder and then its arguments, each in brackets, in args.txt. A
  // path split at the blank in "prace 1" would therefore show up as two bracketed entries instead
  // of one.
  writeStubProgram(install / "kalkor", install / "args.txt");
  MemorySettings settings;
  settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
  ModelStore store = loadedStore(job.job());
  // With this file the job already has a thumbnail. Together with the unchanged counts it leaves
  // no reason to call writeThumbnail, which is why the counter must still be 0 at the end.
  writeBytes(store.job.path("BMP"), {'B', 'M'});
  ScriptedUserInterface ui;
  int thumbnails = 0;
  CalculationStartServices services;
  services.writeThumbnail = [&](ModelStore&) {
    ++thumbnails;
    return Status::ok();
  };
  auto out = StartCalculation(store, ui, settings, services);
  ASSERT_TRUE(out.isOk()) << out.message();
  // The first message is printed only to explain a failure, and the empty check keeps front() from
  // being called on an empty list.
  EXPECT_EQ(out->end, CalculationStartEnd::SolverStarted) << (ui.messages().empty() ? "" : texts(ui).front());
  EXPECT_TRUE(out->closesEditor());
  // The stub runs as a process of its own, so its record may appear after StartCalculation has
  // returned and has to be waited for.
  EXPECT_EQ(waitForStubRecord(install / "args.txt"),
            (std::vector<std::string>{(folder.path() / "prace 1").string(),
                                      "[" + (folder.path() / "prace 1" / "RAMA").string() + "]"}));
  // Without the dialog the solver waits for "Licz" and starts the results
  // program by itself.
  bool before = false, after = true;
  // Both variables start with the opposite of the expected value, so a read that leaves them
  // untouched cannot pass for a stored setting.
  EXPECT_TRUE(settings.RegReadBool(setup_key::kZure, "SolBegin", before) && before);
  EXPECT_TRUE(settings.RegReadBool(setup_key::kZure, "SolEnd", after) && !after);
  EXPECT_EQ(thumbnails, 0);  // the counts did not change and the job has one
}

// A job named "-reverse" in the current folder and a relative installation
// folder: the started program and the job reach it as absolute paths, never
// as an option.
TEST(CalculationStart, StartsPassAbsolutePaths) {
  const JobFiles job(std::filesystem::path("-reverse"));
  // The solver gets the job path without an extension, the results program the path of one results
  // file. Both must meet the same conditions, so one loop checks them.
  for (const ProgramStart& start : {SolverStart(job, "instalacja"), ResultsProgramStart(job, "instalacja", "PRS")}) {
    SCOPED_TRACE(start.program.string());
    EXPECT_TRUE(start.program.is_absolute());
    ASSERT_EQ(start.arguments.size(), 1u);
    const std::filesystem::path argument(start.arguments.front());
    EXPECT_TRUE(argument.is_absolute());
    EXPECT_EQ(argument.parent_path(), std::filesystem::current_path());
    // stem() drops an extension if there is one, so "-reverse" and "-reverse.PRS" compare alike.
    EXPECT_EQ(argument.stem().string(), "-reverse");
  }
}

TEST(CalculationStart, MissingSolverIsReportedAndTheEditorStays) {
  TempFolder folder, install;
  JobBuilder b = cantilever(folder);
  ASSERT_TRUE(b.write().isOk());
  // An empty "Miejsce" stands for the program's own folder.
  MemorySettings unset;
  unset.RegWriteString(setup_key::kZure, "Miejsce", "");
  EXPECT_EQ(InstallationFolder(unset), executableFolder());
  // Two ways for the program to be missing: the folder exists but holds no "kalkor", and the
  // folder itself does not exist. The user must get the same report for both.
  for (const std::filesystem::path& place : {install.path(), install.path() / "nie ma"}) {
    MemorySettings settings;
    settings.RegWriteString(setup_key::kZure, "Miejsce", place.string());
    ModelStore store = loadedStore(b.job());
    ScriptedUserInterface ui;
    auto out = StartCalculation(store, ui, settings);
    // The status stays ok although nothing was started: a program that cannot start is an outcome
    // with a message of its own, and the caller reads it from the end field.
    ASSERT_TRUE(out.isOk()) << out.message();
    EXPECT_EQ(out->end, CalculationStartEnd::StartFailed) << place;
    EXPECT_FALSE(out->closesEditor());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
    // The program's path on the second line, ending in its name.
    EXPECT_EQ(ui.messages()[0].secondLine, (place / "kalkor").string());
    // The path belongs on the second line alone, so the main text must not repeat it.
    EXPECT_EQ(ui.messages()[0].text.find(place.string()), std::string::npos) << ui.messages()[0].text;
  }
}

TEST(CalculationStart, CancelledOptionsAndFindingsKeepTheEditorOpen) {
  TempFolder folder;
  JobBuilder b = cantilever(folder);
  ASSERT_TRUE(b.write().isOk());
  // Taken before the first start, so the comparison after the cancelled dialog shows that no file
  // was added, removed or changed.
  const auto filesBefore = folderContents(folder.path());
  MemorySettings settings;
  int starts = 0;
  CalculationStartServices services;
  services.startProgram = [&](const ProgramStart&) {
    ++starts;
    return Status::ok();
  };
  {
    ModelStore store = loadedStore(b.job());
    ScriptedUserInterface ui;
    // An empty optional means the dialog was shown and dismissed. That differs from an unset
    // chooseOptions, used in the next block, where no dialog exists and the default options apply.
    services.chooseOptions = [](ModelStore&) { return std::optional<CalculationOptions>{}; };
    auto out = StartCalculation(store, ui, settings, services);
    ASSERT_TRUE(out.isOk());
    EXPECT_EQ(out->end, CalculationStartEnd::Cancelled);
    EXPECT_EQ(folderContents(folder.path()), filesBefore);
  }
  {
    // The support file and its count in the header go together, so that the job loaded next agrees
    // with itself and the start stops for the lack of supports, not for a broken job.
    ASSERT_TRUE(b.job().remove("POD").isOk());
    editHeader(b.job(), [](TJobHeaderRec& h) { h.supportCount = 0; });
    ModelStore store = loadedStore(b.job());
    ScriptedUserInterface ui;
    services.chooseOptions = {};
    auto out = StartCalculation(store, ui, settings, services);
    ASSERT_TRUE(out.isOk());
    EXPECT_EQ(out->end, CalculationStartEnd::Stopped);
    EXPECT_TRUE(out->noSupport);
    EXPECT_EQ(texts(ui), std::vector<std::string>{"BŁĄD Brak podparcia"});
  }
  // The counter is shared by both blocks, so this one check covers the cancelled and the stopped
  // start.
  EXPECT_EQ(starts, 0);
}

// A job with a mass and no load scheme: with the dialog ("M" down) the
// vibration is chosen there and the solver starts; statics chosen for it, or
// the defaults without the dialog, stop at "Brak obciążeń" before any
// calculation file is written.
TEST(CalculationStart, AJobWithoutSchemesIsCalculatedForItsVibration) {
  struct Case {
    const char* name;
    std::optional<AnalysisChoice> chosen;  // none: no dialog
    CalculationStartEnd end;
  };
  const Case cases[] = {
      {"vibration chosen", AnalysisChoice::NaturalVibration, CalculationStartEnd::SolverStarted},
      {"statics chosen", AnalysisChoice::Linear, CalculationStartEnd::Stopped},
      {"no dialog", std::nullopt, CalculationStartEnd::Stopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    JobBuilder b(folder.path(), "RAMA", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(3, 0, 0);
    b.bar(1, 2);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.mass(2, 1000);
    ASSERT_TRUE(b.write().isOk());
    ModelStore store = loadedStore(b.job());
    // Guards the premise of the test: if the builder ever added a scheme by default, the "Brak
    // obciążeń" rows would no longer test anything.
    ASSERT_EQ(store.header.schemeCount, 0);
    ScriptedUserInterface ui;
    MemorySettings settings;
    int dialogs = 0, starts = 0;
    CalculationStartServices services;
    services.startProgram = [&](const ProgramStart&) {
      ++starts;
      return Status::ok();
    };
    // Left unset for the row without a choice, which selects the path without a dialog and its
    // default options.
    if (c.chosen)
      services.chooseOptions = [&](ModelStore&) {
        ++dialogs;
        CalculationOptions o;
        o.analysis = *c.chosen;
        return std::optional<CalculationOptions>(o);
      };
    auto out = StartCalculation(store, ui, settings, services);
    ASSERT_TRUE(out.isOk()) << out.message();
    EXPECT_EQ(out->end, c.end);
    EXPECT_EQ(dialogs, c.chosen ? 1 : 0);
    if (c.end == CalculationStartEnd::SolverStarted) {
      EXPECT_TRUE(ui.messages().empty());
      EXPECT_EQ(starts, 1);
      // Read back through the job and not from the store, so the vibration flag must have reached
      // the header file before the solver was started.
      EXPECT_EQ(headerOf(b.job()).naturalVibration, 1);
      EXPECT_TRUE(b.job().exists("NUR"));
    } else {
      EXPECT_EQ(texts(ui), std::vector<std::string>{"UWAGA Brak obciążeń"});
      EXPECT_EQ(starts, 0);
      EXPECT_FALSE(b.job().exists("NUR")) << "no calculation file is written";
    }
  }
}

TEST(CalculationStart, OptionsGoIntoTheHeaderClampedToTheirBytes) {
  // The first five fields are the choice and the model it meets, the other five are the header
  // bytes expected afterwards.
  struct Case {
    AnalysisChoice analysis;
    bool variable;
    int schemes, subsoil, limit;
    std::uint8_t kind, vibration, staticLimit, eigenLimit, variableByte;
  };
  const Case cases[] = {
      {AnalysisChoice::Linear, true, 2, 0, 30, 1, 0, 7, 9, 1},           // variable structure
      {AnalysisChoice::Linear, true, 1, 0, 30, 0, 0, 7, 9, 1},           // one scheme: plain linear
      {AnalysisChoice::Linear, false, 2, 1, 300, 0, 0, 255, 9, 0},       // one-sided subsoil iterates
      {AnalysisChoice::SecondOrder, false, 2, 0, 300, 2, 0, 255, 9, 0},  // clamped to the byte
      {AnalysisChoice::Nonlinear, false, 2, 0, -4, 3, 0, 0, 9, 0},
      {AnalysisChoice::NaturalVibration, false, 2, 0, 1000, 3, 1, 7, 255, 0},  // kind kept
  };
  for (const Case& c : cases) {
    // The header starts with 3, 7 and 9 so that a field left alone can be told from one written.
    // Plain linear statics keeps both limits at 7 and 9 although 30 was asked for. Vibration with
    // a limit of 1000 keeps kind 3 and the static 7 and turns the eigenvalue limit into 255.
    TJobHeaderRec h;
    h.analysisKind = 3;
    h.schemeCount = c.schemes;
    h.subsoilKind = static_cast<std::uint8_t>(c.subsoil);
    h.staticIterationLimit = 7;
    h.eigenIterationLimit = 9;
    CalculationOptions o;
    o.analysis = c.analysis;
    o.variableStructure = c.variable;
    o.iterationLimit = c.limit;
    o.frequencyCount = 400;
    o.accuracy = 0.5;
    // A count below the byte's range must end as 0 and not wrap round: -3 cut to eight bits would
    // be 253.
    o.blockCount = -3;
    StoreCalculationOptions(h, o);
    const std::string at = std::to_string(static_cast<int>(c.analysis)) + "/" + std::to_string(c.limit);
    EXPECT_EQ(h.analysisKind, c.kind) << at;
    EXPECT_EQ(h.naturalVibration, c.vibration) << at;
    EXPECT_EQ(h.staticIterationLimit, c.staticLimit) << at;
    EXPECT_EQ(h.eigenIterationLimit, c.eigenLimit) << at;
    EXPECT_EQ(h.blockDivisor, 0) << at;
    // The frequency count matters only for vibration, where 400 is clamped to 255. The other rows
    // check the variable structure byte instead, which stays 1 even with a single scheme, when the
    // kind falls back to 0.
    if (c.vibration) {
      EXPECT_EQ(h.frequencyCount, 255) << at;
    } else {
      EXPECT_EQ(h.variableStructure, c.variableByte) << at;
    }
  }
}

// Two schemes, one added variant, two combination sets: .WAR holds three
// blocks of three records.
JobBuilder jobWithVariants(const TempFolder& folder) {
  // The cantilever brings the first scheme and "S2" is the second. The variant and the further
  // sets are added by the test itself, after the job has been written.
  JobBuilder b = cantilever(folder);
  b.scheme("S2");
  return b;
}

TEST(CalculationStart, DeletingAddedVariantsKeepsEveryCombinationSet) {
  TempFolder folder;
  JobBuilder b = jobWithVariants(folder);
  ASSERT_TRUE(b.write().isOk());
  auto base = records<TLoadSchemeRec>(b.job(), "WAR");
  ASSERT_EQ(base.size(), 2u);
  std::vector<TLoadSchemeRec> war;
  // Each block repeats the two schemes and ends with its own variant. The factor is 1, 2 or 3 by
  // set, which marks the records so that a block that was lost or moved can be recognised later.
  for (int set = 0; set < 3; ++set) {
    for (auto r : base) {
      r.plusFactor = static_cast<float>(set + 1);
      war.push_back(r);
    }
    TLoadSchemeRec variant;
    variant.name = "W" + std::to_string(set);
    war.push_back(variant);
  }
  ASSERT_TRUE(b.job().typed(files::kWAR).rewrite(war).isOk());
  writeBytes(b.job().base().string() + ".DOD", std::vector<std::uint8_t>(12, 1));
  editHeader(b.job(), [](TJobHeaderRec& h) {
    // The header must describe the table just written: two schemes and one variant make three
    // records a block, and a highest set of 2 means sets 0 to 2, so nine records in all.
    h.addedVariantCount = 1;
    h.highestCombinationSet = 2;
  });
  // Opened only after the header was edited, because the checks below decide from the store's copy
  // of it.
  ModelStore store = openStore(b.job());

  CalculationOptions linear;
  linear.deleteAddedVariants = true;
  EXPECT_FALSE(deletesAddedVariants(store.header, linear));  // not an iterative analysis
  CalculationOptions nonlinear = linear;
  nonlinear.analysis = AnalysisChoice::Nonlinear;
  ASSERT_TRUE(deletesAddedVariants(store.header, nonlinear));

  ASSERT_TRUE(DeleteAddedVariants(store).isOk());
  EXPECT_FALSE(b.job().exists("DOD"));
  EXPECT_EQ(headerOf(b.job()).addedVariantCount, 0);
  // The table is split by the header as it now stands, so six records must read as three blocks of
  // two. This fails if the file and the variant count were not changed together.
  auto table = readSchemeTable(b.job(), headerOf(b.job()));
  ASSERT_TRUE(table.isOk()) << table.message();
  ASSERT_EQ(table->blocks.size(), 3u);
  for (std::size_t set = 0; set < 3; ++set) {
    ASSERT_EQ(table->blocks[set].size(), 2u);
    // Shows that the variant was taken out of each block. Cutting the last three of the nine
    // records instead would leave W0 at the head of the second block and its first scheme here, in
    // place of "S2".
    EXPECT_EQ(table->blocks[set][1].name, "S2");
    EXPECT_EQ(table->blocks[set][0].plusFactor, static_cast<float>(set + 1));
  }
}

TEST(ResultsStart, ResultsFileDecidesTheArgument) {
  TempFolder folder;
  JobBuilder b = cantilever(folder);
  ASSERT_TRUE(b.write().isOk());
  MemorySettings settings;
  // No program has to exist at this place, since startProgram is replaced and only records what it
  // would start.
  settings.RegWriteString(setup_key::kZure, "Miejsce", "/opt/tarvo");
  std::vector<ProgramStart> started;
  ResultsStartServices services;
  services.startProgram = [&](const ProgramStart& s) {
    started.push_back(s);
    return Status::ok();
  };
  std::optional<std::string> choice;
  // The choice is captured by reference, so assigning it later changes the answer for the next
  // run.
  services.chooseResults = [&] { return choice; };
  // Opens the store afresh on each call, so every run meets the results files as they are then.
  // The return value is true when the editor should close.
  const auto run = [&] {
    ModelStore store = openStore(b.job());
    ScriptedUserInterface ui;
    auto close = StartResultsProgram(store, ui, settings, services);
    EXPECT_TRUE(close.isOk()) << close.message();
    return close.isOk() && *close;
  };
  const std::string base = b.job().base().string();

  EXPECT_TRUE(run());  // no results: no argument
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, std::filesystem::path("/opt/tarvo/postra"));
  EXPECT_TRUE(started[0].arguments.empty());
  EXPECT_EQ(started[0].workingFolder, folder.path());

  // A single results file needs no choice: the start goes ahead while the choice is still empty,
  // and the argument keeps the lower case extension found on the disk.
  writeBytes(base + ".prd", {0});
  EXPECT_TRUE(run());
  EXPECT_EQ(started.back().arguments, std::vector<std::string>{base + ".prd"});

  writeBytes(base + ".PRS", {0});
  EXPECT_FALSE(run());  // both: the choice was dismissed
  // The dismissed choice started nothing, so the two earlier starts are still the only ones.
  EXPECT_EQ(started.size(), 2u);
  choice = "PRS";
  EXPECT_TRUE(run());
  EXPECT_EQ(started.back().arguments, std::vector<std::string>{base + ".PRS"});
}

TEST(ResultsStart, ChangedModelOffersTheCalculation) {
  TempFolder folder;
  JobBuilder b = cantilever(folder);
  ASSERT_TRUE(b.write().isOk());
  MemorySettings settings;
  int calculations = 0, starts = 0;
  ResultsStartServices services;
  // This program fails every time, yet while the model is marked as changed it must not even be
  // tried. Only the last part of the test reaches it.
  services.startProgram = [&](const ProgramStart&) {
    ++starts;
    return Status::ioError("Nie można uruchomić programu postra");
  };
  services.startCalculation = [&] {
    ++calculations;
    return true;
  };
  // With "no" nothing is started and the editor stays. With "yes" the calculation is started, and
  // its result, true here, becomes the answer whether to close.
  for (bool answer : {false, true}) {
    ModelStore store = openStore(b.job());
    store.setModelChanged();
    ScriptedUserInterface ui{answer};
    auto close = StartResultsProgram(store, ui, settings, services);
    ASSERT_TRUE(close.isOk());
    EXPECT_EQ(*close, answer);
    EXPECT_EQ(texts(ui), std::vector<std::string>{"PYTANIE Do modelu wprowadzono zmiany"});
  }
  // The totals of both passes: one calculation from the "yes" and no results program from either.
  EXPECT_EQ(calculations, 1);
  EXPECT_EQ(starts, 0);
  // A results program that cannot start is reported and the editor stays.
  ModelStore store = openStore(b.job());
  // With the flag cleared the question is skipped and the start goes straight to the program,
  // which fails.
  store.header.modelChanged = 0;
  ScriptedUserInterface ui;
  auto close = StartResultsProgram(store, ui, settings, services);
  ASSERT_TRUE(close.isOk());
  EXPECT_FALSE(*close);
  EXPECT_EQ(texts(ui),
            std::vector<std::string>{"BŁĄD Nie można uruchomić programu postra. Sprawdź ustawienie \"Miejsce\""});
}

}  // namespace
}  // namespace tarvo::test
