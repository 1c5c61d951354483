/*
 * Leads a test from a described job to the effect of a command: load() writes the job to a
 * temporary folder, reload() makes an EditorState of it, and context() hands state, window, user
 * interface and settings to the command. The outcome can be read in two places, the tables in
 * memory and the records on disk, so a test can tell a change from a save. Answers have to be in
 * the window before the command runs, because its dialogs return at once. The window finds the
 * state through raw, which reload() must renew together with state.
 */
#pragma once
// Small jobs for the section commands, loaded as the editor loads them, with
// a window that records what the commands ask of it and answers the dialogs
// from the test, and section files written by the section program's own
// writer.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "deded/engine/section_files.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "platform/core/program_run.h"
#include "tests/support/section_fixtures.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/job_loading.h"
#include "vavez/properties/tests/editor_state_fixture.h"
#include "vavez/core/model_writers.h"
#include "vavez/properties/section_orientation_window.h"
#include "vavez/properties/sections.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {

// Polls without an event loop: the commands' tests run no window.
class PollingWait : public ProgramWait {
 public:
  // The condition is tested before the first sleep, so a program that has already ended costs no
  // delay. There is no time limit: a condition that never holds keeps the test here.
  bool waitUntil(const std::function<bool()>& ended) override {
    while (!ended()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
  }
};

// Plain settings such as captions, lists and item states keep the last value, while dialog
// requests, topics and view turns pile up in order, so their count tells how often a command
// asked.
class RecordingSectionWindow : public SectionOrientationWindow {
 public:
  // Takes the address of the fixture's pointer, not the state, because the window is built before
  // any job is loaded and outlives each state that a reload replaces.
  explicit RecordingSectionWindow(EditorState** state) : state_(state) {}

  bool prompterShown() const override { return false; }
  void showPrompterTopic(std::string_view topic) override { topics.emplace_back(topic); }
  bool fullMenus() const override { return menus; }
  void setItemVisible(SectionItem item, bool v) override { visible[item] = v; }
  void setItemChecked(SectionItem item, bool c) override { checked[item] = c; }
  void fillComputeItems(const std::vector<std::string>& captions) override { computeItems = captions; }
  void fillAssignItems(const std::vector<std::string>& captions) override { assignItems = captions; }
  void fillPickList(const std::vector<std::string>& lines) override { pickList = lines; }
  void showPickList(std::string_view caption) override { pickListCaption = caption; }
  // An empty caption is the mark of a hidden list. hidePickPanel() clears the same field, so the
  // caption does not tell which of the two was called.
  void hidePickList() override { pickListCaption.clear(); }
  int pickListRow() const override { return listRow; }
  void setSectionButtonPurple(bool p) override { purple = p; }
  void updateSubsoilButton(bool v) override { subsoilVisible = v; }
  void showOutlinePanel(bool shown) override { outlinePanel = shown; }
  int outlinePanelSize() const override { return 97; }
  void EnableMainButtons(bool enabled, bool) override { mainButtons = enabled; }
  // The real StartPick runs here with a quiet window, so prompts and pick flags in the state are
  // those the command asked for. It needs a loaded state, since state_ is followed at this point.
  void startPick(const PickStart& start) override { StartPick(**state_, pick, start); }
  void SetPickMenuItems(bool) override {}
  void offerSegmentTool() override { segmentTool = true; }
  void drawPickMarks(bool) override {}
  void redraw() override { ++redraws; }

  std::optional<SectionDialogAnswer> EditSection(const SectionDialogRequest& r) override {
    requests.push_back(r);
    // Queued answers go first, and a queued nullopt is an answer too. With A and nullopt in the
    // queue and B in dialogAnswer, successive calls give A, nullopt, B, B. The front is copied
    // before erase because erase would invalidate a reference to it.
    if (dialogAnswers.empty()) return dialogAnswer;
    auto answer = dialogAnswers.front();
    dialogAnswers.erase(dialogAnswers.begin());
    return answer;
  }
  std::optional<SectionDirectionAnswer> ChooseSectionDirection(const SectionDirectionRequest& r) override {
    directionRequests.push_back(r);
    // The callback runs before the answer is read, so a test can look at the request and still set
    // directionAnswer for this very call.
    if (onDirection) onDirection(r);
    return directionAnswer;
  }
  void TurnSections(const SectionTurnRequest& r) override {
    turnRequests.push_back(r);
    // This dialog returns nothing: a test acts through the functions carried by the request, and
    // onTurn is the place to call them, while the command is still waiting.
    if (onTurn) onTurn(r);
  }
  std::optional<std::uint8_t> ChooseSectionAxis(const SectionAxisRequest& r) override {
    axisRequests.push_back(r);
    return axisAnswer;
  }
  std::optional<ShowSectionsAnswer> ChooseShownSections(const ShowSectionsRequest& r) override {
    showRequests.push_back(r);
    return showAnswer;
  }
  void setFinishVisible(bool v) override { finishVisible = v; }
  void hidePickPanel() override { pickListCaption.clear(); }
  void showUndoItem(std::string_view caption) override { undoItem = caption; }
  void uncheckNodeIcons() override {}
  void turnView(int verticalAxis) override { viewTurns.push_back(verticalAxis); }
  std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>& from,
                                                 const std::vector<std::string>& to) override {
    replaceFrom = from;
    replaceTo = to;
    return replaceAnswer;
  }
  std::optional<std::filesystem::path> chooseLibrarySketch(const std::filesystem::path& folder) override {
    libraryFolders.push_back(folder);
    return sketch;
  }
  ProgramWait& sectionProgramWait() override { return wait; }

  QuietPickWindow pick;
  PollingWait wait;
  bool menus = true;
  int listRow = -1;
  // Reading with [] adds a missing item as false, so an item the command never touched looks the
  // same as one it hid or unchecked.
  std::map<SectionItem, bool> visible, checked;
  std::vector<std::string> topics, computeItems, assignItems, pickList, replaceFrom, replaceTo;
  std::string pickListCaption;
  // Optional, so that "never set" can be told from "set to false".
  std::optional<bool> purple, subsoilVisible;
  bool outlinePanel = false, mainButtons = true, segmentTool = false;
  int redraws = 0;
  std::vector<SectionDialogRequest> requests;
  std::optional<SectionDialogAnswer> dialogAnswer;
  // Answers of the parameter dialog in turn, then dialogAnswer.
  std::vector<std::optional<SectionDialogAnswer>> dialogAnswers;
  std::vector<SectionDirectionRequest> directionRequests;
  std::optional<SectionDirectionAnswer> directionAnswer;
  std::function<void(const SectionDirectionRequest&)> onDirection;
  std::vector<SectionTurnRequest> turnRequests;
  std::function<void(const SectionTurnRequest&)> onTurn;
  std::vector<SectionAxisRequest> axisRequests;
  std::optional<std::uint8_t> axisAnswer;
  std::vector<ShowSectionsRequest> showRequests;
  std::optional<ShowSectionsAnswer> showAnswer;
  bool finishVisible = false;
  std::string undoItem;
  std::vector<int> viewTurns;
  std::optional<ReplaceAnswer> replaceAnswer;
  std::optional<std::filesystem::path> sketch;
  std::vector<std::filesystem::path> libraryFolders;

 private:
  EditorState** state_;
};

// A typed section of the given constants.
inline TSectionRec typedSection(const std::string& name, double area, double inertia) {
  TSectionRec r;
  r.name = name;
  r.area = area;
  r.shearAreaY = r.shearAreaZ = area / 2;
  r.torsionConstant = r.inertiaY = r.inertiaZ = inertia;
  return r;
}

// A b × h mm rectangle about its centroid as the section program writes it,
// with its constants by hand: A = b·h, J1 = b·h³/12 (about x), J2 = h·b³/12,
// perimeter 2(b + h), in cm² and cm⁴ as the file keeps them.
inline Status writeRectangleSection(const std::filesystem::path& file, const std::string& name, double b, double h) {
  auto state = deded::test::singleFigure(deded::test::figureRecord(deded::test::rectangle(-b / 2, -h / 2, b / 2, h / 2)));
  state.FigureCount = 1;
  TSectionPropsRec& p = state.CurrentProps;
  p.Name = name;
  // Sizes come in mm, so mm² are divided by 100 and mm⁴ by 10⁴. For 200 × 300: A = 600, J1 =
  // 45000, J2 = 20000 and both shear areas 500. The perimeter is not converted and stays 1000 mm.
  p.A = b * h / 100;
  p.J1 = b * h * h * h / 12 / 1e4;
  p.J2 = h * b * b * b / 12 / 1e4;
  p.Jt = 1;
  p.Avx = p.Avy = p.A / 1.2;
  p.PerimeterOuter = 2 * (b + h);
  return deded::WriteSectionFile(state, deded::CompositeAfterWrite::Keep, file);
}

class SectionTest : public ::testing::Test {
 protected:
  // Bars in a row along X of the kind given, each of section 1 when the
  // job has sections.
  void load(int bars, const std::vector<TSectionRec>& sections, ModelKind kind = ModelKind::SpaceFrame) {
    JobBuilder b(temp.path(), jobName, kind);
    b.material();
    for (const TSectionRec& s : sections) b.section(s);
    // Bar i joins nodes i and i + 1, so a list given in `nodes` must hold at least bars + 1
    // points. Left empty, it becomes a row at 0, 1, 2 and so on.
    std::vector<Vec3> points = nodes;
    if (points.empty())
      for (int i = 0; i <= bars; ++i) points.push_back({double(i), 0, 0});
    for (const Vec3& n : points) b.node(n.x, n.y, n.z);
    for (int i = 1; i <= bars; ++i) b.bar(i, i + 1, 1, sections.empty() ? 0 : 1);
    // Runs once nodes and bars are in the builder and before anything is written, so it can add
    // loads or switch records that refer to them. It must be set before load().
    if (customise) customise(b);
    // A failed assertion leaves load() but not the test that called it, which goes on with
    // whatever state it had.
    ASSERT_TRUE(b.write());
    reload(b.job());
  }
  void reload(const JobFiles& job) {
    // Loading talks to a user interface of its own, so messages in `ui` come from the commands and
    // can be counted.
    ScriptedUserInterface loading;
    state = loadedEditorState(job, loading);
    // The window follows this pointer; left as it was, it would lead to the state just destroyed.
    raw = state.get();
  }
  SectionContext context() { return {*state, window, ui, settings}; }
  const JobFiles& job() const { return state->store.job; }
  std::vector<int> barSections() const {
    std::vector<int> m;
    for (const TBarRec& b : state->store.BarTable()) m.push_back(b.section);
    return m;
  }
  // Read from BEL on disk, where barSections() reads memory; the two differ while an assignment is
  // not saved.
  std::vector<int> filedSections() const {
    std::vector<int> m;
    for (const TBarRec& b : records<TBarRec>(job(), "BEL")) m.push_back(b.section);
    return m;
  }
  std::vector<TSectionRec> filedRecords() const { return records<TSectionRec>(job(), "PRZ"); }
  std::vector<std::string> filedNames() const {
    std::vector<std::string> names;
    for (const TSectionRec& r : filedRecords()) names.push_back(r.name);
    return names;
  }
  int filedCount() const {
    auto header = readJobHeader(job().path("OGL"));
    // -1 for an unreadable header cannot be taken for a job of no sections.
    return header ? header->sectionCount : -1;
  }
  bool filedModelChanged() const {
    auto header = readJobHeader(job().path("OGL"));
    return header && header->modelChanged != 0;
  }
  std::filesystem::path sectionFile(int n) const { return MakeSectionFileName(job().base(), n); }
  // The name of record 0 of a section file, as the file holds it.
  std::string fileName(int n) const {
    auto data = readSectionFile(sectionFile(n));
    return data ? data->record.Props.Name : std::string("?");
  }

  TempFolder temp;
  std::string jobName = "PRZ";
  std::vector<Vec3> nodes;
  ScriptedUserInterface ui;
  MemorySettings settings;
  std::unique_ptr<EditorState> state;
  EditorState* raw = nullptr;
  RecordingSectionWindow window{&raw};
  std::function<void(JobBuilder&)> customise;
};

}  // namespace tarvo::test
