#include "hubra/core/program_starts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/support/stub_program.h"
#include "tests/support/temp_folder.h"

namespace tarvo::hubra {
namespace {

using test::TempFolder;

class Starts : public ::testing::Test {
 protected:
  Starts() {
    state_.InstallFolder = install_.path();
    state_.WorkFolder = work_.path();
    (void)settings_.RegWriteString(setup_key::kZure, "Ostatnie", "Poprzednie");
  }
  StartContext context() {
    return {state_, settings_, ui_, [this](const ProgramStart& s) {
              starts_.push_back(s);
              return Status::ok();
            }};
  }
  std::string stored(const char* name) const {
    std::string value = "(none)";
    (void)settings_.RegReadString(setup_key::kZure, name, value);
    return value;
  }

  TempFolder install_, work_;
  LauncherState state_;
  MemorySettings settings_;
  ScriptedUserInterface ui_;
  std::vector<ProgramStart> starts_;
};

TEST_F(Starts, TheArgumentListsAndTheWorkFolder) {
  const auto noUnpack = [] { return false; };
  state_.LastJob = "Rama 1";
  test::writeBytes(work_ / "Rama 1.OGL", {1});
  StartContext c = context();
  ASSERT_TRUE(StartInputProgram(c));
  ASSERT_TRUE(StartResultsProgram(c, ResultsKind::Statics, noUnpack));
  ASSERT_TRUE(StartResultsProgram(c, ResultsKind::Dynamics, noUnpack));
  ASSERT_TRUE(LabelDededClick(c));
  state_.LastJob = "$$$";
  state_.KindWord = "Krata2D";
  ASSERT_TRUE(StartInputProgram(c));

  const struct {
    const char* program;
    std::vector<std::string> arguments;
  } expected[] = {
      {"vavez", {"Rama 1", "Stare"}}, {"postra", {"Rama 1.PRS"}}, {"postra", {"Rama 1.PRD"}},
      {"deded", {}},                  {"vavez", {"$$$", "Krata2D"}},
  };
  ASSERT_EQ(starts_.size(), std::size(expected));
  for (std::size_t k = 0; k < starts_.size(); ++k) {
    EXPECT_EQ(starts_[k].program, install_.path() / expected[k].program);
    EXPECT_EQ(starts_[k].arguments, expected[k].arguments);
    EXPECT_EQ(starts_[k].workingFolder, work_.path());
  }
  // The unnamed job is forgotten and "Ostatnie" keeps the last named one.
  EXPECT_EQ(state_.LastJob, "");
  EXPECT_EQ(stored("Ostatnie"), "Rama 1");
  EXPECT_EQ(stored("Roboczy"), work_.path().string());
}

TEST_F(Starts, TheUnnamedJobLeavesOstatnieAlone) {
  state_.LastJob = "$$$";
  state_.KindWord = "Krata2D";
  StartContext c = context();
  ASSERT_TRUE(StartInputProgram(c));
  EXPECT_EQ(state_.LastJob, "");
  EXPECT_EQ(stored("Ostatnie"), "Poprzednie");
  EXPECT_EQ(stored("Roboczy"), work_.path().string());
}

TEST_F(Starts, AnArchivedJobIsUnpackedBeforeItsResultsAreShown) {
  state_.LastJob = "Rama";
  StartContext c = context();
  int unpacks = 0;
  EXPECT_FALSE(StartResultsProgram(c, ResultsKind::Statics, [&] { return ++unpacks, false; }));
  EXPECT_TRUE(starts_.empty());
  EXPECT_EQ(stored("Ostatnie"), "Poprzednie");
  EXPECT_TRUE(StartResultsProgram(c, ResultsKind::Statics, [&] {
    test::writeBytes(work_ / "Rama.OGL", {1});
    return ++unpacks, true;
  }));
  EXPECT_EQ(unpacks, 2);
  EXPECT_EQ(starts_.size(), 1u);
  EXPECT_EQ(stored("Ostatnie"), "Rama");
}

TEST_F(Starts, TheStartChoiceFollowsTheResultFiles) {
  state_.LastJob = "Rama";
  const struct {
    std::vector<const char*> files;
    bool statics, dynamics, popup;
  } cases[] = {
      {{}, false, false, false},
      {{"Rama.PRS"}, true, false, true},
      {{"rama.prd"}, false, true, true},
      {{"Rama.PRS", "Rama.PRD"}, true, true, true},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(work_.path());
    std::filesystem::create_directories(work_.path());
    for (const char* f : c.files) test::writeBytes(work_ / f, {1});
    const StartChoice choice = startChoiceFor(state_);
    EXPECT_EQ(choice.statics, c.statics);
    EXPECT_EQ(choice.dynamics, c.dynamics);
    EXPECT_EQ(choice.popup(), c.popup);
  }
}

// Results computed before the model was last saved belong to another
// model: only results newer than every model file are offered.
TEST_F(Starts, ResultsOlderThanTheModelAreNotOffered) {
  state_.LastJob = "Rama";
  using namespace std::chrono_literals;
  const auto now = std::filesystem::file_time_type::clock::now();
  test::writeBytes(work_ / "Rama.PRS", {1});
  test::writeBytes(work_ / "Rama.PRD", {1});
  std::filesystem::last_write_time(work_ / "Rama.PRS", now - 10s);
  std::filesystem::last_write_time(work_ / "Rama.PRD", now - 10s);
  for (const char* model : {"Rama.WEZ", "Rama.SKU"}) {
    SCOPED_TRACE(model);
    test::writeBytes(work_ / model, {1});
    std::filesystem::last_write_time(work_ / model, now - 20s);
    EXPECT_TRUE(startChoiceFor(state_).statics);
    std::filesystem::last_write_time(work_ / model, now);
    const StartChoice choice = startChoiceFor(state_);
    EXPECT_FALSE(choice.statics);
    EXPECT_FALSE(choice.dynamics);
    EXPECT_FALSE(choice.popup());
    std::filesystem::remove(work_ / model);
  }
}

// The real starter with stub programs in an installation folder.
TEST_F(Starts, StubProgramsGetTheirArgumentsAndAMissingOneIsReported) {
  const auto record = work_.path().parent_path() / ("record-" + std::to_string(::getpid()));
  test::writeStubProgram(install_ / "vavez", record);
  state_.LastJob = "Rama 1";
  StartContext c{state_, settings_, ui_};
  ASSERT_TRUE(StartInputProgram(c));
  const auto lines = test::waitForStubRecord(record);
  std::filesystem::remove(record);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::filesystem::canonical(work_.path()).string());
  EXPECT_EQ(lines[1], "[Rama 1]");
  EXPECT_EQ(lines[2], "[Stare]");

  (void)settings_.RegWriteString(setup_key::kZure, "Ostatnie", "Poprzednie");
  state_.LastJob = "Inna";
  test::writeBytes(work_ / "Inna.OGL", {1});
  EXPECT_FALSE(StartResultsProgram(c, ResultsKind::Statics, [] { return true; }));
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Nie można uruchomić programu");
  EXPECT_EQ(ui_.messages()[0].secondLine, (install_.path() / "postra").string());
  EXPECT_EQ(stored("Ostatnie"), "Poprzednie");
}

}  // namespace
}  // namespace tarvo::hubra
