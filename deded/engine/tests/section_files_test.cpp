/*
 * Checks the section file from both sides: WriteSectionFile stores a state as fixed-size records,
 * and LoadSectionFile or the editor's reader takes them back. Record 0 describes the whole section
 * and holds its characteristic points relative to the centroid; the records after it hold the
 * figures in their own coordinates. Tests of refused input and failed writes compare the state or
 * the old file before and after, because neither may change halfway. Further cases cover library
 * entry names, the answer flag file and the fields that a page's controls add to record 0.
 */
#include "deded/engine/section_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "tests/support/section_fixtures.h"
#include "common/picture/view_section_outline.h"
#include "deded/engine/figure_integration.h"
#include "jobfiles/section_file.h"
#include "platform/core/byte_codec.h"
#include "platform/core/file_system.h"
#include "platform/core/record_file.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded {
namespace {

using test::figureRecord;
using test::rectangle;

// The function returns a value, so it cannot use ASSERT. A failed read is reported here and gives
// an empty vector, at which the caller's check of the record count stops the test.
std::vector<TSectionFileRec> readRecords(const std::filesystem::path& file) {
  auto records = TypedFile<TSectionFileRec>(file).readAll();
  EXPECT_TRUE(records) << records.message();
  return records ? *records : std::vector<TSectionFileRec>{};
}

// Takes only the used slots. For a closed outline that includes the closing one, so a rectangle
// gives five points and not four.
std::vector<SectionPoint> slots(const TSectionFileRec& rec) {
  return {rec.Outline.begin(), rec.Outline.begin() + rec.OutlineCount};
}

// A 100 × 200 rectangle on the page of shapes, its centroid at (50, 100).
SectionState rectangleSection() {
  SectionState state = test::singleFigure(figureRecord(rectangle(0, 0, 100, 200)));
  state.CurrentProps.Name = "Prostokąt";
  // No generator runs in these tests, so the properties are set by hand. The writer takes the
  // centroid from here when it shifts the points of record 0.
  state.CurrentProps.Xc = 50;
  state.CurrentProps.Yc = 100;
  state.CurrentProps.A = 200;
  return state;
}

// Three figures of the composite page.
SectionState compositeSection() {
  SectionState state;
  state.PageState = pageCode(SectionPage::Composite);
  // A left wall, a floor and a right wall, which go to records 1 to 3 behind the record of the
  // whole section.
  state.SectionFigures.push_back(figureRecord(rectangle(0, 0, 10, 100)));
  state.SectionFigures.push_back(figureRecord(rectangle(10, 0, 90, 10)));
  state.SectionFigures.push_back(figureRecord(rectangle(90, 0, 100, 100)));
  state.FigureCount = 3;
  state.ActiveFigure = 2;
  state.CurrentProps.Name = "Złożony";
  state.CurrentProps.Xc = 50;
  state.CurrentProps.Yc = 50;
  return state;
}

// Every test gets a folder of its own, and the file does not exist until the test writes it.
class SectionFiles : public ::testing::Test {
 protected:
  tarvo::test::TempFolder folder;
  // Built from folder, so it has to be declared after it.
  std::filesystem::path file = folder / "RAMA.001";
};

TEST_F(SectionFiles, RectangleGivesItsCornersAndItsContour) {
  SectionState state = rectangleSection();
  // Copied before the write, so that the contour in memory and in record 1 can be compared with
  // the original.
  const TSectionFileRec before = state.SectionFigures[0];
  // Reset leaves this section alone, as the checks at the end show: it empties a composite
  // section, not a single figure.
  ASSERT_TRUE(WriteSectionFile(state, CompositeAfterWrite::Reset, file));
  const std::vector<TSectionFileRec> records = readRecords(file);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].FigureCount, 1);
  EXPECT_EQ(records[0].Page, pageCode(SectionPage::Shapes));
  // Each corner is taken relative to the centroid (50, 100), so (0, 0) becomes (-50, -100). The
  // closing slot is left out, which makes four points here against five in record 1.
  EXPECT_EQ(slots(records[0]), (std::vector<SectionPoint>{{-50, -100}, {50, -100}, {50, 100}, {-50, 100}}));
  EXPECT_EQ(records[0].HoleCount, 0);
  EXPECT_EQ(records[0].Props, state.CurrentProps);
  EXPECT_EQ(slots(records[1]), slots(before));
  EXPECT_EQ(records[1].OutlineCount, 5);
  // In memory the section's own contour is back in record 0.
  EXPECT_EQ(state.FigureCount, 1);
  EXPECT_EQ(slots(state.SectionFigures[0]), slots(before));
  EXPECT_FALSE(state.SectionUnsaved);
}

// The points must come from the radius and not from the outline: the 36 vertices are 10° apart, so
// points at steps of 45° cannot all be vertices.
TEST_F(SectionFiles, CircularTubeGivesEightPointsOnTheOuterRadius) {
  SectionState state = test::singleFigure(figureRecord(test::regularPolygon(36, 60)));
  // On the page of shapes, family 2 with variant 0 is the round tube.
  state.SectionFigures[0].Family = 2;
  state.SectionFigures[0].Variant = 0;
  const std::vector<SectionPoint> points = characteristicPoints(state);
  ASSERT_EQ(points.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    EXPECT_NEAR(points[k].x, 60 * std::cos(k * std::numbers::pi / 4), 1e-12) << k;
    EXPECT_NEAR(points[k].y, 60 * std::sin(k * std::numbers::pi / 4), 1e-12) << k;
  }
}

TEST(CharacteristicPoints, UpperPointAtUmaxIsFlaggedBelowTheAxis) {
  // Three points at u = 20, all more than 1 mm below the axis: (a) takes the
  // highest, (h) the lowest, the middle one no pick.
  SectionState state = test::singleFigure(
      figureRecord({{0, -10}, {20, -5}, {20, -4}, {20, -3}, {0, 10}}), SectionPage::Shapes);
  // The picks come out in outline order. Of the three points at u = 20 only (20, -4) is missing.
  EXPECT_EQ(characteristicPoints(state), (std::vector<SectionPoint>{{0, -10}, {20, -5}, {20, -3}, {0, 10}}));
}

TEST(CharacteristicPoints, PrincipalAxesTurnThePoints) {
  // A square turned so that its principal angle is 45°: in principal axes
  // its corners lie on the axes.
  SectionState state = test::singleFigure(figureRecord({{10, 0}, {0, 10}, {-10, 0}, {0, -10}}));
  // The angle is set by hand; characteristicPoints takes it from CurrentProps and does not work it
  // out from the outline.
  state.CurrentProps.Alpha = std::numbers::pi / 4;
  const std::vector<SectionPoint> points = characteristicPoints(state);
  ASSERT_EQ(points.size(), 4u);
  const double h = 10 / std::sqrt(2.0);
  // With u = x cos α + y sin α and v = y cos α - x sin α, the corner (10, 0) becomes (h, -h) and
  // (0, 10) becomes (h, h), where h = 10 / √2 ≈ 7.07.
  const std::vector<SectionPoint> expected{{h, -h}, {h, h}, {-h, h}, {-h, -h}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(points[k].x, expected[k].x, 1e-12) << k;
    EXPECT_NEAR(points[k].y, expected[k].y, 1e-12) << k;
  }
}

TEST(CharacteristicPoints, DoubleProfileTakesPointsFromBothProfiles) {
  // Two channels back to back: the first in the outline, the second, to the
  // right, in the hole slots. The right extreme lies on the second.
  TSectionFileRec rec = figureRecord(rectangle(-50, -100, 0, 100), rectangle(0, -100, 50, 100));
  // Page, variant and option together describe the double profile here, in which the hole slots
  // hold solid material and not an opening.
  rec.Page = pageCode(SectionPage::ColdFormed);
  rec.Variant = 2;
  rec.Option1 = 1;
  SectionState state = test::singleFigure(rec, SectionPage::ColdFormed);
  const std::vector<SectionPoint> points = characteristicPoints(state);
  // The points of the outline come first, then those of the hole slots. The corners at x = 0,
  // where the profiles meet, are no extremes and are left out.
  EXPECT_EQ(points, (std::vector<SectionPoint>{{-50, -100}, {-50, 100}, {50, -100}, {50, 100}}));
}

// The file must hold all three figures although the state is emptied, so the reset may only follow
// the writing.
TEST_F(SectionFiles, CompositeWrittenWithResetLeavesAnEmptySection) {
  SectionState state = compositeSection();
  ASSERT_TRUE(WriteSectionFile(state, CompositeAfterWrite::Reset, file));
  const std::vector<TSectionFileRec> records = readRecords(file);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].FigureCount, 3);
  // Figure by figure: the left corners from the first, the right from the third.
  EXPECT_EQ(slots(records[0]), (std::vector<SectionPoint>{{-50, -50}, {-50, 50}, {50, -50}, {50, 50}}));
  // After the reset only the record of the whole section is left, with no figures and zero
  // properties.
  EXPECT_EQ(state.FigureCount, 0);
  EXPECT_EQ(state.ActiveFigure, 0);
  EXPECT_EQ(state.CurrentProps, TSectionPropsRec{});
  EXPECT_EQ(state.SectionFigures.size(), 1u);

  // Starts from a fresh section, since the first one is now empty, and writes over the same file.
  SectionState kept = compositeSection();
  ASSERT_TRUE(WriteSectionFile(kept, CompositeAfterWrite::Keep, file));
  EXPECT_EQ(kept.FigureCount, 3);
  EXPECT_EQ(kept.SectionFigures.size(), 4u);
}

TEST_F(SectionFiles, ArbitraryFiguresGetTheirFirstVertexInTheClosingSlot) {
  SectionState state = compositeSection();
  state.PageState = pageCode(SectionPage::Arbitrary);
  state.SectionFigures[2].Outline[4] = {50, 5};  // a point inside, as a composite generator leaves it
  ASSERT_TRUE(WriteSectionFile(state, CompositeAfterWrite::Keep, file));
  const std::vector<TSectionFileRec> records = readRecords(file);
  ASSERT_EQ(records.size(), 4u);
  // Starts at 1 because record 0 holds characteristic points, not a closed contour.
  for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(records[k].Outline[4], records[k].Outline[0]) << k;
}

// Each page number from 0 to 9 goes through a full write and load, so a field that is lost or
// overwritten on one page only still shows up.
TEST_F(SectionFiles, EveryPageReadsBackItsRecordZeroFields) {
  for (int page = 0; page <= 9; ++page) {
    // The composite page needs its three figures; every other page makes do with the rectangle.
    SectionState state = page == pageCode(SectionPage::Composite) ? compositeSection() : rectangleSection();
    state.PageState = page;
    TSectionFileRec& head = state.SectionFigures[0];
    // The eight numbers are all different, so two fields swapped between writing and reading
    // cannot go unnoticed.
    head.Family = 3;
    head.Variant = 1;
    head.Option1 = 2;
    head.Option2 = 4;
    head.Option3 = 5;
    head.ListIndex1 = 6;
    head.ListIndex2 = 7;
    head.ListIndex3 = 8;
    // Covers texts that are easily damaged on the way: empty ones between filled ones, and a
    // letter outside ASCII.
    head.Params = {"HEB 200", "a", "120 mm", "", "ź", "", "", "8"};
    head.Battens = {1, 1.5, 80, 10};
    head.ThicknessG = 1.2;
    head.ThicknessT = 0.8;
    state.CurrentProps.HeightGradient = 2.5;
    state.CurrentProps.Dim = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Taken before the write, which works on the state itself, so the comparison does not depend
    // on what writing leaves behind.
    const SectionState written = state;
    ASSERT_TRUE(WriteSectionFile(state, CompositeAfterWrite::Keep, file)) << page;

    SectionState loaded;
    const SectionLoad load = LoadSectionFile(loaded, file);
    ASSERT_TRUE(load.loaded()) << page;
    const TSectionFileRec& back = loaded.SectionFigures[0];
    EXPECT_EQ(back.Page, page);
    EXPECT_EQ(loaded.PageState, page);
    EXPECT_EQ(back.Family, 3);
    EXPECT_EQ(back.Variant, 1);
    EXPECT_EQ(back.Option1, 2);
    EXPECT_EQ(back.Option2, 4);
    EXPECT_EQ(back.Option3, 5);
    EXPECT_EQ(back.ListIndex1, 6);
    EXPECT_EQ(back.ListIndex2, 7);
    EXPECT_EQ(back.ListIndex3, 8);
    EXPECT_EQ(back.Params, written.SectionFigures[0].Params);
    EXPECT_EQ(back.Battens, written.SectionFigures[0].Battens);
    EXPECT_EQ(back.ThicknessG, 1.2);
    EXPECT_EQ(back.ThicknessT, 0.8);
    EXPECT_EQ(loaded.CurrentProps, written.CurrentProps);
    // Only pages from 4 on hand the section's name back as the user's own; for pages 0 to 3 it
    // comes back empty, though CurrentProps still has it.
    EXPECT_EQ(load.userSectionName, page < 4 ? "" : written.CurrentProps.Name) << page;
    EXPECT_TRUE(loaded.FigureEditMode);
    const bool singleFigure = page <= 2 || page == 4 || page == 9;
    // Pages 0, 1, 2, 4 and 9 load as one figure and page 5 as its three. The others load with a
    // count of 0, even though the rectangle was written with them.
    EXPECT_EQ(loaded.FigureCount, page == 5 ? 3 : singleFigure ? 1 : 0) << page;
  }
}

// 2 × UPN 200: a branch of 32,2 cm² with J1 1910 and J2 148 cm⁴ has the
// least radius of gyration √(148 / 32,2) = 2,144 cm.
TEST_F(SectionFiles, SetRecordZeroHoldsTheBranchRadius) {
  SectionState state = compositeSection();
  state.PageState = pageCode(SectionPage::Sets);
  state.FigureCount = 2;
  // Three records are the record of the section and one for each of the two branches.
  state.SectionFigures.resize(3);
  for (std::size_t k : {1u, 2u}) {
    TSectionPropsRec& branch = state.SectionFigures[k].Props;
    branch.A = 32.2, branch.J1 = 1910, branch.J2 = 148;
  }
  ASSERT_TRUE(WriteSectionFile(state, CompositeAfterWrite::Keep, file));
  const std::vector<TSectionFileRec> records = readRecords(file);
  ASSERT_EQ(records.size(), 3u);
  // The smaller moment decides: J1 would give √(1910 / 32.2) ≈ 7.7 cm instead.
  EXPECT_NEAR(records[0].Props.BranchRadius, 2.1439, 0.0001);
}

TEST_F(SectionFiles, LoadedFigureCountAndActiveFigure) {
  SectionState state = compositeSection();
  ASSERT_TRUE(WriteSectionFile(state, CompositeAfterWrite::Keep, file));
  SectionState loaded;
  ASSERT_TRUE(LoadSectionFile(loaded, file).loaded());
  EXPECT_EQ(loaded.FigureCount, 3);
  // The section was saved with figure 2 active; loading does not bring that back but makes the
  // last figure active.
  EXPECT_EQ(loaded.ActiveFigure, 3);
  EXPECT_EQ(loaded.SectionFigures.size(), 4u);
  EXPECT_EQ(slots(loaded.SectionFigures[2]), slots(state.SectionFigures[2]));

  SectionState ribbed = rectangleSection();  // page 4, family 7: no active figure
  ribbed.SectionFigures[0].Family = 7;
  ASSERT_TRUE(WriteSectionFile(ribbed, CompositeAfterWrite::Keep, file));
  // Loads into the state that still has figure 3 active, so the 0 below has to come from this
  // load.
  ASSERT_TRUE(LoadSectionFile(loaded, file).loaded());
  EXPECT_EQ(loaded.ActiveFigure, 0);
}

// The editor reads the file through a type of its own, so both readers have to agree on the record
// layout. A change of layout on one side only fails here.
TEST_F(SectionFiles, TheEditorsReaderSeesTheSameValuesAndContours) {
  SectionState state = compositeSection();
  state.SectionFigures[0].Family = 2;
  state.CurrentProps.Dim[0] = 120;
  ASSERT_TRUE(WriteSectionFile(state, CompositeAfterWrite::Keep, file));
  const Result<SectionFileData> data = readSectionFile(file);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->figureCount, 3);
  EXPECT_EQ(data->page, pageCode(SectionPage::Composite));
  EXPECT_EQ(data->choice1, 2);
  EXPECT_EQ(data->centroidX, 50);
  EXPECT_EQ(data->centroidY, 50);
  EXPECT_EQ(data->dimensions[0], 120);
  ASSERT_EQ(data->figures.size(), 3u);
  // The editor's list holds figures only, so its entry k matches record k + 1.
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(data->figures[k].outline, slots(state.SectionFigures[k + 1])) << k;

  // The editor's contours: every figure's vertices about the centroid.
  const SectionContours contours = sectionContoursOf(*data, 0);
  ASSERT_EQ(contours.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const auto vertices = outlineVertices(state.SectionFigures[k + 1]);
    // Compared with the vertices and not with the used slots, which also count the closing point.
    ASSERT_EQ(contours[k].outline.size(), vertices.size()) << k;
    for (std::size_t p = 0; p < vertices.size(); ++p) {
      EXPECT_NEAR(contours[k].outline[p].x, vertices[p].x - 50, 1e-9) << k << " " << p;
      EXPECT_NEAR(contours[k].outline[p].y, vertices[p].y - 50, 1e-9) << k << " " << p;
    }
    EXPECT_TRUE(contours[k].hole.empty());
  }
}

// Starts from a well-formed file of two records and keeps its bytes, so that a test can spoil one
// spot at a time.
class RefusedFile : public SectionFiles {
 protected:
  void SetUp() override {
    SectionState state = rectangleSection();
    ASSERT_TRUE(WriteSectionFile(state, CompositeAfterWrite::Keep, file));
    bytes = tarvo::test::readBytes(file);
    // The offsets into record 1 used below rely on this exact size.
    ASSERT_EQ(bytes.size(), 2 * TSectionFileRec::kSize);
  }
  // Writes the current bytes and expects the load to refuse them. It returns void, as ASSERT
  // requires; what names the case in a failure message.
  void expectRefused(const char* what) {
    ASSERT_TRUE(writeFileAtomically(file, bytes));
    // Differs from the file in figure count, page and properties, so even a partly applied load
    // would be noticed.
    SectionState state = compositeSection();
    const SectionState before = state;
    EXPECT_EQ(LoadSectionFile(state, file).message, MessageId::NotASection) << what;
    EXPECT_EQ(state.FigureCount, before.FigureCount) << what;
    EXPECT_EQ(state.PageState, before.PageState) << what;
    EXPECT_EQ(state.CurrentProps, before.CurrentProps) << what;
    EXPECT_EQ(state.SectionFigures.size(), before.SectionFigures.size()) << what;
    EXPECT_FALSE(state.FigureEditMode) << what;
  }
  std::vector<std::uint8_t> bytes;
};

// Each case goes back to the good bytes first, so that just one defect is present and the refusal
// can be put down to it.
TEST_F(RefusedFile, UnsafeInputLoadsNothing) {
  const std::vector<std::uint8_t> good = bytes;
  // Eight bytes less leave the second record incomplete.
  bytes.resize(bytes.size() - 8);
  expectRefused("short");
  bytes = good;
  // Byte 0 is the figure count. Two figures need three records with record 0, but the file has
  // two.
  bytes[0] = 2;
  expectRefused("more figures than records");
  bytes = good;
  // Adding kSize reaches into record 1, the figure itself; the offsets without it, as in the next
  // two cases, belong to record 0.
  encodeI32(bytes.data() + TSectionFileRec::kSize + 1192, 40);
  expectRefused("outline count 40");
  bytes = good;
  encodeI32(bytes.data() + 1196, -1);
  expectRefused("hole count -1");
  bytes = good;
  encodeI32(bytes.data() + 1200, 12);
  expectRefused("page 12");
  bytes = good;
  // A coordinate of the figure that is not a number must be caught on loading, before any
  // calculation uses it.
  encodeF64(bytes.data() + TSectionFileRec::kSize + 8, std::numeric_limits<double>::quiet_NaN());
  expectRefused("NaN");
  bytes = good;
  // The properties of record 0 start at 1328, and the area lies 96 bytes into them.
  encodeF64(bytes.data() + 1328 + 96, std::numeric_limits<double>::infinity());
  expectRefused("infinite area");
  bytes.clear();
  expectRefused("empty");
  EXPECT_EQ(messageText(MessageId::NotASection).text, "To nie jest opis przekroju");
}

TEST_F(SectionFiles, MissingSectionBesideItsPictureChangesNothing) {
  // The chosen name may have either extension in any case: Belka.bmp leads to the same pair of
  // files, with the extensions in capitals.
  const LibraryEntryFiles entry = libraryEntryFiles(folder / "Belka.bmp");
  EXPECT_EQ(entry.picture, folder / "Belka.BMP");
  EXPECT_EQ(entry.section, folder / "Belka.PRM");
  // Only the picture is created, so what is missing is the section beside it.
  ASSERT_TRUE(writeFileAtomically(entry.picture, std::vector<std::uint8_t>(100, 0)));
  SectionState state = compositeSection();
  const SectionLoad load = LoadSectionFile(state, entry.section);
  EXPECT_EQ(load.message, MessageId::SectionFileMissing);
  EXPECT_EQ(messageText(load.message).text, "Nie ma pliku z opisem przekroju");
  EXPECT_EQ(state.FigureCount, 3);
  EXPECT_EQ(state.SectionFigures.size(), 4u);
  EXPECT_FALSE(state.FigureEditMode);
}

TEST(LibraryEntry, InstallFolderAndWhatLiesBelowItAreRefused) {
  // Whole path components count, not leading characters: /opt/tarvo-moje and /opt/tarvo2 begin
  // with the same text but lie outside. A trailing slash changes nothing, and the parent folder is
  // not refused.
  for (const auto& [chosen, refused] : {std::pair{"/opt/tarvo", true}, std::pair{"/opt/tarvo/", true},
                                        std::pair{"/opt/tarvo/przekroje", true}, std::pair{"/opt/tarvo-moje", false},
                                        std::pair{"/opt/tarvo2/przekroje", false}, std::pair{"/opt", false},
                                        std::pair{"/home/jan/opt/tarvo", false}})
    EXPECT_EQ(isInInstallFolder(chosen, "/opt/tarvo"), refused) << chosen;
}

// A chosen path names a library entry only with a file name that is no
// existing folder; the entry's files take their extensions from the name.
TEST_F(SectionFiles, ALibraryEntryNeedsAFileNameThatIsNoFolder) {
  std::filesystem::create_directories(folder.path() / "baza");
  const std::string f = folder.path().string();
  // A trailing slash leaves the file name empty, hence NoFileName, whereas "." and ".." are names
  // that lead to an existing folder, hence FolderChosen. The folder nowa does not exist, and that
  // alone is no reason to refuse.
  const std::pair<std::string, MessageId> cases[] = {
      {"", MessageId::NoFileName},
      {"/", MessageId::NoFileName},
      {f + "/baza/", MessageId::NoFileName},
      {f + "/baza", MessageId::FolderChosen},
      {f + "/baza/.", MessageId::FolderChosen},
      {f + "/baza/..", MessageId::FolderChosen},
      {"baza", MessageId::None},  // relative: not the test's folder
      {f + "/baza/Belka", MessageId::None},
      {f + "/nowa/Belka.bmp", MessageId::None},
  };
  for (const auto& [chosen, refusal] : cases) EXPECT_EQ(libraryEntryRefusal(chosen), refusal) << chosen;
  EXPECT_EQ(messageText(MessageId::NoFileName).text, "Nie podano nazwy pliku");
  EXPECT_EQ(messageText(MessageId::FolderChosen).text, "To jest katalog, nie plik");
}

TEST_F(SectionFiles, FlagRecordHoldsTheAnswerInByteZero) {
  const std::filesystem::path flag = folder / "TNZ";
  // The refusal is written over the acceptance, so the second pass also shows that the old 1 does
  // not survive.
  for (bool accepted : {true, false}) {
    ASSERT_TRUE(WriteDoneFlag(flag, accepted));
    const std::vector<std::uint8_t> bytes = tarvo::test::readBytes(flag);
    ASSERT_EQ(bytes.size(), 2048u);
    EXPECT_EQ(bytes[0], accepted ? 1 : 0);
    EXPECT_TRUE(std::all_of(bytes.begin() + 1, bytes.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

TEST_F(SectionFiles, FailedWritesNameTheFileAndKeepTheOldOne) {
  // The old section and the old flag are written first, while the file system still works
  // normally, to have something that could be damaged.
  SectionState first = rectangleSection();
  ASSERT_TRUE(WriteSectionFile(first, CompositeAfterWrite::Keep, file));
  const std::filesystem::path flag = folder / "TNZ";
  ASSERT_TRUE(WriteDoneFlag(flag, true));
  const std::vector<std::uint8_t> oldSection = tarvo::test::readBytes(file);
  const std::vector<std::uint8_t> oldFlag = tarvo::test::readBytes(flag);

  FaultInjectingFileSystem fs;
  // From here to the end of the test, file operations go through the failing file system.
  ScopedFileSystem use(fs);
  fs.makeReadOnly(folder.path());
  SectionState state = compositeSection();
  // Reset is asked for on purpose: a failed write must not empty the section, or the user's work
  // would be gone from memory as well as from disk.
  const Status written = WriteSectionFile(state, CompositeAfterWrite::Reset, file);
  EXPECT_FALSE(written);
  // The message has to name the file, so that the user learns which one could not be written.
  EXPECT_NE(written.message().find(file.string()), std::string::npos) << written.message();
  EXPECT_EQ(state.FigureCount, 3);  // the section stays to be written elsewhere
  EXPECT_TRUE(state.SectionUnsaved);
  const Status flagged = WriteDoneFlag(flag, false);
  EXPECT_FALSE(flagged);
  EXPECT_NE(flagged.message().find(flag.string()), std::string::npos) << flagged.message();
  EXPECT_EQ(tarvo::test::readBytes(file), oldSection);
  EXPECT_EQ(tarvo::test::readBytes(flag), oldFlag);
}

// The count takes one byte, which holds 255 at most; 256 would be stored as 0 and the figures
// would be lost on loading.
TEST_F(SectionFiles, MoreFiguresThanTheCountByteHoldsAreRefused) {
  SectionState state = compositeSection();
  // Record 0 plus 256 figures, the added ones being copies of the first figure.
  state.SectionFigures.resize(257, state.SectionFigures[1]);
  state.FigureCount = 256;
  const Status written = WriteSectionFile(state, CompositeAfterWrite::Reset, file);
  EXPECT_EQ(written.kind(), StatusKind::Invalid);
  // The refusal comes before anything is written, so not even an empty file is left. The state
  // keeps its figures too, in spite of Reset.
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(state.FigureCount, 256);
}

// New content gets its final name by a rename as the last step, so when that step fails the old
// file must still be there byte for byte.
TEST_F(SectionFiles, FailedRenameKeepsTheOldFile) {
  SectionState first = rectangleSection();
  ASSERT_TRUE(WriteSectionFile(first, CompositeAfterWrite::Keep, file));
  const std::vector<std::uint8_t> old = tarvo::test::readBytes(file);
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // The first write ran before this file system was in use, so rename number 1 is the one of the
  // second write.
  fs.failNth(FileOperation::Rename, 1);
  SectionState state = compositeSection();
  EXPECT_FALSE(WriteSectionFile(state, CompositeAfterWrite::Keep, file));
  EXPECT_EQ(tarvo::test::readBytes(file), old);
  // One attempt only: a failed rename is not tried again.
  EXPECT_EQ(fs.count(FileOperation::Rename), 1);
}

}  // namespace
}  // namespace tarvo::deded

namespace tarvo::deded {
namespace {

TEST(PageFileFields, ShapesLayoutDimensionsAndVariableHeight) {
  PageControls c;
  // Each edit field holds its own name as text, so the parameters below show directly which
  // control filled which slot.
  for (const char* edit : {"EditH", "EditT", "EditS", "EditW", "EditGg", "EditGd", "EditLg", "EditLd"})
    c.text[edit] = edit;
  c.text["EditZmienny"] = "2,5";
  c.index = {{"RadioGroupProste", 5}, {"RadioGroupProsteTyp", 0}};
  c.checked = {{"CheckBoxScisle", true}, {"CheckBoxZmienny", true}};
  TProfileRec buffer;
  // The values 10 to 50 tell the buffer's entries apart in the dimensions.
  for (int k = 1; k <= 5; ++k) buffer.real(k) = 10.0f * k;
  TSectionFileRec head;
  head.Props.Name = "Skrzynka 300x200x10";
  applyPageFileFields(4, c, buffer, head);
  // With type 0, EditGd goes to slot 6 while slots 5 and 7 stay empty; with type 1 below, slot 5
  // takes EditGd and slot 7 EditLd.
  EXPECT_EQ(head.Params, (std::array<std::string, 8>{"EditH", "EditT", "EditS", "EditW", "EditGg", "", "EditGd", ""}));
  EXPECT_EQ(head.Option3, 0);
  // The fourth buffer value, 40, is not carried over; its place stays zero and the fifth keeps its
  // own position.
  EXPECT_EQ(head.Props.Dim, (std::array<double, 9>{10, 20, 30, 0, 50, 0, 0, 0, 0}));
  EXPECT_EQ(head.Props.HeightGradient, 0);  // the check box is not shown
  EXPECT_EQ(head.Props.Name, "Skrzynka 300x200x10");

  // Being checked was not enough above; once the check box is also available, the text "2,5" is
  // read as a height gradient of 2.5.
  c.available.insert("CheckBoxZmienny");
  c.index["RadioGroupProsteTyp"] = 1;
  // Clearing this box adds a suffix to the name. The name has 19 characters already, so only the
  // hyphen still fits.
  c.checked["CheckBoxScisle"] = false;
  applyPageFileFields(4, c, buffer, head);
  EXPECT_EQ(head.Params[5], "EditGd");
  EXPECT_EQ(head.Params[7], "EditLd");
  EXPECT_EQ(head.Option3, 1);
  EXPECT_EQ(head.Props.HeightGradient, 2.5);
  EXPECT_EQ(head.Props.Name, "Skrzynka 300x200x10-");  // cut to the 20 characters of the field
}

TEST(PageFileFields, WrittenWithTheSectionOnTheRolledPage) {
  tarvo::test::TempFolder folder;
  SectionState state = test::singleFigure(test::figureRecord(test::rectangle(0, 0, 10, 10)), SectionPage::Rolled);
  // Differs from the 2 chosen in the controls below, so it is clear whether a record got its
  // family from the controls or from the state.
  state.SectionFigures[0].Family = 1;
  PageControls c;
  c.index = {{"RadioGroupWalc", 2}, {"RadioGroupTypWalc", 3}, {"RadioGroupCienki", 1}, {"RadioGroupWalcZet", 1},
             {"ComboBoxWalc", 9}, {"ComboBoxWalc2", 4}};
  // Given the controls, the writer puts their choices into record 0 over what the state holds
  // there.
  ASSERT_TRUE(WriteSectionFile(state, CompositeAfterWrite::Keep, folder / "A.PRM", c));
  auto records = TypedFile<TSectionFileRec>(folder / "A.PRM").readAll();
  ASSERT_TRUE(records);
  const TSectionFileRec& head = (*records)[0];
  EXPECT_EQ(std::tuple(head.Family, head.Variant, head.Option1, head.Option2, head.ListIndex1, head.ListIndex2),
            std::tuple(2, 3, 1, 1, 9, 4));
  EXPECT_EQ((*records)[1].Family, 1);  // the figure keeps its own definition
}

}  // namespace
}  // namespace tarvo::deded
