#pragma once
// Small jobs for the material commands, loaded as the editor loads them,
// with a window that records what the commands ask of it and answers the
// dialogs from the test.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/job_loading.h"
#include "vavez/properties/tests/editor_state_fixture.h"
#include "vavez/core/model_writers.h"
#include "vavez/properties/materials.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {

class RecordingMaterialWindow : public MaterialWindow {
 public:
  explicit RecordingMaterialWindow(EditorState** state) : state_(state) {}

  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view topic) override { topics.emplace_back(topic); }
  bool fullMenus() const override { return menus; }
  void setItemVisible(MaterialItem item, bool v) override { visible[item] = v; }
  bool itemChecked(MaterialItem item) const override { return checked.count(item) && checked.at(item); }
  void setItemChecked(MaterialItem item, bool c) override { checked[item] = c; }
  void fillDatabaseItems(const std::vector<std::string>& captions) override { databaseItems = captions; }
  void fillAssignItems(const std::vector<std::string>& names) override { assignItems = names; }
  void fillPickList(const std::vector<std::string>& lines) override { pickList = lines; }
  void showPickList(std::string_view caption) override { pickListCaption = caption; }
  void hidePickList() override { pickListCaption.clear(); }
  int pickListRow() const override { return listRow; }
  void setMaterialButtonPurple(bool p) override { purple = p; }
  void updateSubsoilButton(bool v) override { subsoilVisible = v; }
  void EnableMainButtons(bool enabled, bool) override { mainButtons = enabled; }
  void startPick(const PickStart& start) override { StartPick(**state_, pick, start); }
  void SetPickMenuItems(bool) override {}
  void drawElementPickMarks() override { ++pickMarks; }
  void redraw() override { shownWhenDrawn.push_back((*state_)->data.ShownMaterial); }

  std::optional<OfferChoice> ShowMaterialDialog(const MaterialReport& r) override {
    reports.push_back(r);
    return reportAnswer;
  }
  std::optional<OfferedMaterial> DefineOtherMaterial(const OfferRadios& radios,
                                                     std::function<Status(const TMaterialRec&)> add) override {
    offered.push_back(radios);
    if (addToDatabase) {
      EXPECT_TRUE(add(*addToDatabase));
    }
    return dialogAnswer;
  }
  std::optional<OfferedMaterial> ChooseConcrete(const OfferRadios& radios) override {
    offered.push_back(radios);
    return dialogAnswer;
  }
  std::optional<OfferedMaterial> ChooseTimber(const OfferRadios& radios) override {
    offered.push_back(radios);
    return dialogAnswer;
  }
  std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>& lines) override {
    replaceLines = lines;
    return replaceAnswer;
  }
  std::optional<std::vector<int>> EditDatabase(const std::vector<TMaterialRec>& records) override {
    databaseShown = records;
    return databaseAnswer;
  }
  void setDrawButtonEnabled(bool) override {}

  QuietPickWindow pick;

  bool menus = true;
  int listRow = -1;
  std::map<MaterialItem, bool> visible, checked;
  std::vector<std::string> topics, databaseItems, assignItems, pickList;
  std::string pickListCaption;
  std::optional<bool> purple, subsoilVisible;
  bool mainButtons = true;
  int pickMarks = 0;
  std::vector<std::int32_t> shownWhenDrawn;
  std::vector<MaterialReport> reports;
  std::optional<OfferChoice> reportAnswer;
  std::vector<OfferRadios> offered;
  std::optional<OfferedMaterial> dialogAnswer;
  std::optional<TMaterialRec> addToDatabase;
  std::vector<std::string> replaceLines;
  std::optional<ReplaceAnswer> replaceAnswer;
  std::vector<TMaterialRec> databaseShown;
  std::optional<std::vector<int>> databaseAnswer;

 private:
  EditorState** state_;
};

inline TMaterialRec namedMaterial(const std::string& name, float e = 1000) {
  TMaterialRec m;
  m.name = name;
  m.materialKind = static_cast<std::uint8_t>(MaterialKind::OtherIsotropic);
  m.elasticModulus = e;
  return m;
}

class MaterialTest : public ::testing::Test {
 protected:
  // A plane frame of `bars` bars in a row, with the materials given and
  // every bar of material 1 (of none without materials).
  void load(int bars, const std::vector<std::string>& materials, ModelKind kind = ModelKind::PlaneFrame) {
    JobBuilder b(temp.path(), "MAT", kind);
    for (const std::string& m : materials) b.material(namedMaterial(m));
    b.section("S", 10, 100);
    for (int i = 0; i <= bars; ++i) b.node(i, 0, 0);
    for (int i = 1; i <= bars; ++i) b.bar(i, i + 1, materials.empty() ? 0 : 1);
    if (customise) customise(b);
    ASSERT_TRUE(b.write());
    reload(b.job());
  }
  void reload(const JobFiles& job) {
    state = loadedEditorState(job, ui);
    raw = state.get();
  }
  MaterialContext context() { return {*state, window, ui}; }
  const JobFiles& job() const { return state->store.job; }
  std::vector<int> barMaterials() const {
    std::vector<int> m;
    for (const TBarRec& b : state->store.BarTable()) m.push_back(b.material);
    return m;
  }
  // The bars' materials as the bar file holds them.
  std::vector<int> filedMaterials() const {
    std::vector<int> m;
    for (const TBarRec& b : records<TBarRec>(job(), "BEL")) m.push_back(b.material);
    return m;
  }
  std::vector<std::string> filedNames() const {
    std::vector<std::string> names;
    for (const TMaterialRec& r : records<TMaterialRec>(job(), "MAT")) names.push_back(r.name);
    return names;
  }
  int filedCount() const {
    auto header = readJobHeader(job().path("OGL"));
    return header ? header->materialCount : -1;
  }

  TempFolder temp;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  RecordingMaterialWindow window{&raw};
  std::function<void(JobBuilder&)> customise;
};

}  // namespace tarvo::test
