// The section commands on small jobs: typed sections from the parameter
// dialog, the first section on every bar, renaming, replacement, compaction
// with the section files, deletion and the menu as it opens.

#include "vavez/properties/sections.h"

#include <cstring>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/properties/tests/section_fixture.h"

namespace tarvo::test {
namespace {

// The answer of a dialog in which the user typed the name and the constants
// given (the rest as shown).
SectionDialogAnswer typedAnswer(const std::string& name, std::vector<std::pair<SectionField, double>> values,
                                bool shownAll = true) {
  SectionDialogAnswer a;
  a.name = name;
  a.edited = true;
  if (shownAll)
    for (auto& v : a.values) v = 1.0;
  for (const auto& [field, value] : values) {
    a.values[static_cast<std::size_t>(field)] = value;
    a.typed[static_cast<std::size_t>(field)] = true;
  }
  return a;
}

TEST_F(SectionTest, FirstTypedSectionGoesToEveryBarWithItsAxisCodes) {
  // A column (vertical: X and Y within 0.01 m), a beam, a bar that is
  // nearly vertical but 0.02 m off, and a beam whose axis code is set.
  nodes = {{0, 0, 0}, {0.005, 0, 3}, {4, 0, 3}, {4.02, 0, 0}, {8, 0, 0}};
  customise = [](JobBuilder&) {};
  load(4, {});
  state->store.editableBars()[3].axisCode = 5;
  window.dialogAnswer = typedAnswer("", {{SectionField::A, 12.5}, {SectionField::Jy, 300}});
  auto c = context();
  EditSectionParameters(c, true);

  EXPECT_EQ(filedNames(), std::vector<std::string>{kUserSectionName});
  EXPECT_EQ(filedCount(), 1);
  EXPECT_EQ(filedSections(), (std::vector<int>{1, 1, 1, 1}));
  std::vector<int> axes;
  for (const TBarRec& b : records<TBarRec>(job(), "BEL")) axes.push_back(b.axisCode);
  EXPECT_EQ(axes, (std::vector<int>{1, 3, 3, 5}));
  EXPECT_FALSE(state->flags.SectionPending);
  EXPECT_FALSE(state->pick.PickActive);
  EXPECT_EQ(state->data.CurrentSection, 0);
  EXPECT_TRUE(window.mainButtons);
  EXPECT_EQ(filedRecords()[0].area, 12.5);
  EXPECT_EQ(filedRecords()[0].inertiaY, 300);
}

TEST_F(SectionTest, TypedSectionsByModelKind) {
  struct Case {
    const char* name;
    ModelKind kind;
    std::string typedName, storedName;
    TSectionRec stored;  // the constants stored
  };
  TSectionRec truss;
  truss.area = 7;
  truss.perimeter = 40;  // the edit "Ob"
  TSectionRec frame;
  frame.area = 7, frame.shearAreaY = 2, frame.shearAreaZ = 3, frame.torsionConstant = 1, frame.inertiaY = 5,
  frame.inertiaZ = 6, frame.perimeter = 40;
  TSectionRec space = frame;
  space.torsionConstant = 4;
  const std::string long45(45, 'x');
  const Case cases[] = {
      {"plane truss: name, A and the perimeter", ModelKind::PlaneTruss, "Pręt", "Pręt", truss},
      {"plane frame: Js is 1", ModelKind::PlaneFrame, "Rama", "Rama", frame},
      {"space frame: all typed", ModelKind::SpaceFrame, long45, std::string(40, 'x'), space},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    jobName = std::string("T") + std::to_string(static_cast<int>(k.kind));
    load(2, {typedSection("A", 1, 1)}, k.kind);
    SectionDialogAnswer a;
    a.name = k.typedName;
    a.edited = true;
    if (isTruss(k.kind)) {
      a.values[0] = 7, a.values[6] = 40;
    } else {
      a.values = {7.0, 2.0, 3.0, 4.0, 5.0, 6.0, 40.0};
    }
    window.dialogAnswer = a;
    auto c = context();
    EditSectionParameters(c, true);
    ASSERT_EQ(filedRecords().size(), 2u);
    const TSectionRec r = filedRecords()[1];
    EXPECT_EQ(r.name, k.storedName);
    EXPECT_EQ(r.area, k.stored.area);
    EXPECT_EQ(r.shearAreaY, k.stored.shearAreaY);
    EXPECT_EQ(r.shearAreaZ, k.stored.shearAreaZ);
    EXPECT_EQ(r.torsionConstant, k.stored.torsionConstant);
    EXPECT_EQ(r.inertiaY, k.stored.inertiaY);
    EXPECT_EQ(r.inertiaZ, k.stored.inertiaZ);
    EXPECT_EQ(r.perimeter, k.stored.perimeter);
    // The second section is assigned by a pick.
    EXPECT_TRUE(state->flags.SectionPending);
    EXPECT_EQ(state->pick.CurrentPrompt, "Zadawanie przekroju (" + k.storedName + ")");
    EXPECT_EQ(state->data.CurrentSection, 2);
  }
}

TEST_F(SectionTest, ConfirmingWithoutTypingWritesNothing) {
  load(2, {typedSection("A", 10, 100)});
  state->data.CurrentSection = 1;
  state->data.CurrentSectionRecord = filedRecords()[0];
  const auto before = folderContents(temp.path());
  SectionDialogAnswer a;
  a.name = "A";
  a.scale = 4;
  a.values = {10.0, 5.0, 5.0, 100.0, 100.0, 100.0, 0.0};
  window.dialogAnswer = a;
  auto c = context();
  EditSectionParameters(c, false);
  EXPECT_EQ(folderContents(temp.path()), before);
  EXPECT_EQ(state->data.SectionMagnification, 4);
}

TEST_F(SectionTest, RenamingAComputedSectionKeepsItsConstantsWhole) {
  // Constants as the section program computes them, with more digits than
  // the dialog shows.
  TSectionRec computed = typedSection("Obliczony", 1.0 / 3, 12345.678912345);
  computed.inertiaZ = 2.0 / 7;
  computed.hasOutline = 1;
  load(2, {computed, typedSection("B", 1, 1)});
  ASSERT_TRUE(writeRectangleSection(sectionFile(1), "Obliczony", 100, 50));
  state->data.CurrentSection = 1;
  state->data.CurrentSectionRecord = filedRecords()[0];
  // The user typed a long name; every edit shows its constant rounded.
  SectionDialogAnswer a = typedAnswer(std::string(25, 'N'), {});
  a.values = {0.3333, 0.1667, 0.1667, 1.235e4, 1.235e4, 0.2857, 0.0};
  window.dialogAnswer = a;
  auto c = context();
  EditSectionParameters(c, false);
  const TSectionRec r = filedRecords()[0];
  EXPECT_EQ(r.name, std::string(25, 'N'));
  EXPECT_EQ(std::memcmp(&r.area, &computed.area, sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(&r.inertiaY, &computed.inertiaY, sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(&r.inertiaZ, &computed.inertiaZ, sizeof(double)), 0);
  // The section file holds the name cut to its 20 characters.
  EXPECT_EQ(fileName(1), std::string(20, 'N'));
  // A constant the user typed is taken as typed.
  a = typedAnswer("Obliczony", {{SectionField::Jz, 9.5}});
  window.dialogAnswer = a;
  EditSectionParameters(c, false);
  EXPECT_EQ(filedRecords()[0].inertiaZ, 9.5);
  EXPECT_EQ(std::memcmp(&filedRecords()[0].area, &computed.area, sizeof(double)), 0);
}

TEST_F(SectionTest, ReplacingMarksTheModelChangedAndRewritesTheBars) {
  TSectionRec variable = typedSection("Zmienny", 3, 3);
  variable.varying = 1;
  variable.slope = 2;
  load(3, {typedSection("A", 1, 1), typedSection("B", 2, 2), variable});
  state->store.editableBars()[2].section = 2;
  ASSERT_TRUE(WriteBarFile(state->store));
  state->store.header.modelChanged = 0;

  window.replaceAnswer = ReplaceAnswer{0, 1, false};
  auto c = context();
  ReplaceSection(c);
  EXPECT_EQ(filedSections(), (std::vector<int>{2, 2, 2}));
  EXPECT_TRUE(filedModelChanged());
  EXPECT_EQ(window.replaceTo[2], "3.Nie można");

  // A variable replacement changes no bar, but the unused sections still go.
  window.replaceAnswer = ReplaceAnswer{1, 2, true};
  ui.addAnswer(true);
  ReplaceSection(c);
  ASSERT_GE(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Nie zmieniono przekrojów");
  EXPECT_EQ(ui.messages()[0].secondLine, "Wybrano zmienny");
  EXPECT_EQ(filedNames(), std::vector<std::string>{"B"});
  EXPECT_EQ(filedSections(), (std::vector<int>{1, 1, 1}));
}

class SectionCompaction : public SectionTest {
 protected:
  // Sections 1 (used by no bar), 2 and 3, each with its section file.
  void loadThree() {
    std::vector<TSectionRec> sections;
    for (const char* name : {"Jeden", "Dwa", "Trzy"}) {
      TSectionRec r = typedSection(name, 1, 1);
      r.hasOutline = 1;
      sections.push_back(r);
    }
    load(3, sections);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(writeRectangleSection(sectionFile(n), sections[n - 1].name, 10.0 * n, 10));
    auto bars = state->store.editableBars();
    bars[0].section = 2, bars[1].section = 3, bars[2].section = 3, bars[2].secondSection = 2;
    ASSERT_TRUE(WriteBarFile(state->store));
  }
};

TEST_F(SectionCompaction, UnusedSectionGoesAndTheFilesMoveDown) {
  loadThree();
  ASSERT_TRUE(compactSections(state->store));
  EXPECT_EQ(filedNames(), (std::vector<std::string>{"Dwa", "Trzy"}));
  EXPECT_EQ(filedCount(), 2);
  EXPECT_EQ(filedSections(), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(records<TBarRec>(job(), "BEL")[2].secondSection, 1);
  EXPECT_EQ(fileName(1), "Dwa");
  EXPECT_EQ(fileName(2), "Trzy");
  EXPECT_FALSE(std::filesystem::exists(sectionFile(3)));
  // Nothing is left beside the job but its files.
  for (const auto& [name, bytes] : folderContents(temp.path())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(SectionCompaction, AFailedRenameLeavesRecordsAndFilesAgreeing) {
  // Every rename of the compaction in turn: setting the first file aside,
  // the two moves, and the renames of the record, bar and header files.
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("rename " + std::to_string(n));
    jobName = "C" + std::to_string(n);
    loadThree();
    const auto before = folderContents(temp.path());
    FaultInjectingFileSystem fs;
    {
      ScopedFileSystem use(fs);
      fs.failNth(FileOperation::Rename, n);
      auto c = context();
      CompactSections(c);
    }
    if (!fs.failedAny()) break;
    ASSERT_EQ(ui.messages().size(), static_cast<std::size_t>(n));
    // The files on disk are the old set, byte for byte, and so are the
    // tables in memory.
    EXPECT_EQ(folderContents(temp.path()), before);
    EXPECT_EQ(state->store.header.sectionCount, 3);
    EXPECT_EQ(barSections(), (std::vector<int>{2, 3, 3}));
  }
}

TEST_F(SectionTest, DeletingAllSectionsClearsBarsFilesAndDirectionPoints) {
  TSectionRec outlined = typedSection("Z", 1, 1);
  outlined.hasOutline = 1;
  load(2, {outlined, typedSection("B", 1, 1)}, ModelKind::PlaneFrame);
  ASSERT_TRUE(writeRectangleSection(sectionFile(1), "Z", 10, 10));
  state->store.setDirectionPoints({{0, 1, 0}});
  state->store.editableBars()[0].directionPoint = 1;
  state->store.editableBars()[1].designLengthOrLimit = 2.5f;
  ASSERT_TRUE(WriteBarFile(state->store));
  ASSERT_TRUE(job().exists("KIE"));
  ui.addAnswer(true);
  auto c = context();
  DeleteSections(c, 0);
  EXPECT_FALSE(job().exists("PRZ"));
  EXPECT_FALSE(job().exists("KIE"));
  EXPECT_FALSE(std::filesystem::exists(sectionFile(1)));
  EXPECT_EQ(filedCount(), 0);
  for (const TBarRec& b : records<TBarRec>(job(), "BEL")) {
    EXPECT_EQ(b.section, 0);
    EXPECT_EQ(b.directionPoint, 0);
    EXPECT_EQ(b.designLengthOrLimit, 0);
  }
  EXPECT_EQ(window.purple, false);
}

TEST_F(SectionTest, TheTwoHundredFiftySixthSectionIsRefused) {
  load(1, std::vector<TSectionRec>(255, typedSection("S", 1, 1)));
  const auto before = folderContents(temp.path());
  window.dialogAnswer = typedAnswer("Nowy", {{SectionField::A, 2}});
  auto c = context();
  EditSectionParameters(c, true);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Najwyżej 255 przekrojów");
  EXPECT_EQ(folderContents(temp.path()), before);
  std::int32_t number = 0;
  EXPECT_FALSE(StoreSectionRecord(state->store, number, typedSection("S", 1, 1)));
}

TEST_F(SectionTest, MenuOfAJobWithoutSectionsAndWithThem) {
  load(2, {});
  auto c = context();
  BuildSectionsMenu(c);
  EXPECT_TRUE(window.visible[SectionItem::ObliczanyNowy]);
  EXPECT_FALSE(window.visible[SectionItem::ObliczanyPrz]);
  EXPECT_TRUE(window.visible[SectionItem::CzytanyPrz]);
  EXPECT_TRUE(window.visible[SectionItem::ParametryPrz]);
  EXPECT_FALSE(window.visible[SectionItem::MiejscePrz]);
  EXPECT_FALSE(window.visible[SectionItem::UsunAllPrz]);
  EXPECT_EQ(window.computeItems, std::vector<std::string>{"1.Nowy"});

  jobName = "DWA";
  load(3, {typedSection("A", 1, 1), typedSection("B", 1, 1)});
  state->store.editableBars()[0].section = 0;
  auto d = context();
  BuildSectionsMenu(d);
  // The bar without a section takes section 1; section 2 is used by none.
  EXPECT_EQ(barSections(), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(window.visible[SectionItem::UsunZbednePrz]);
  EXPECT_TRUE(window.visible[SectionItem::ZamienPrz]);
  EXPECT_FALSE(window.visible[SectionItem::ObliczanyNowy]);
  EXPECT_EQ(window.computeItems, (std::vector<std::string>{"1.A", "2.B", "3.Nowy"}));
  EXPECT_EQ(window.assignItems, (std::vector<std::string>{"1.A", "2.B"}));
  EXPECT_EQ(window.pickListCaption, "Przekrój");
}

}  // namespace
}  // namespace tarvo::test
