/*
 * Feeds drawings to the DXF underlay code at three levels: parseDxfText on a string in memory,
 * readDxfSegments on a file, and importDxfUnderlay, which goes from a DXF file to a CAD file. A
 * refused drawing is not an error result of the import: the call succeeds, the optional inside it
 * is empty, and one message in the scripted user interface says why. The import tests therefore
 * look at the optional, the message and the CAD file on disk. Small drawings are put together by
 * the macros below, damaged ones come from a fixture folder.
 */
#include "vavez/core/dxf_underlay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/store_fixture.h"
#include "vavez/core/dxf_reader.h"

namespace tarvo {
namespace {

using test::readBytes;
using test::writeBytes;

// A DXF text from its lines, one per word.
std::string dxf(std::initializer_list<const char*> lines) {
  // DXF is a run of pairs, a group code on one line and its value on the next. The strings passed
  // in must alternate the same way, since one left out shifts every pair after it.
  std::ostringstream out;
  for (const char* line : lines) out << line << "\n";
  return out.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the reader
// can open the file at once. An existing file is truncated, which lets a loop reuse one name for
// all its cases.
void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// The body must be made of whole code and value pairs and may not be empty, because the commas
// around __VA_ARGS__ would then meet and not compile.
#define ENTITIES(...) dxf({"0", "SECTION", "2", "ENTITIES", __VA_ARGS__, "0", "ENDSEC", "0", "EOF"})
// Codes 10 and 20 give the start and 11 and 21 the end, here (100, 50) to (110, 50). The line lies
// away from the origin so that the shift made by the import can be seen.
#define LINE_100_50 "0", "LINE", "8", "0", "10", "100", "20", "50", "30", "0", "11", "110", "21", "50", "31", "0"
// Four corners of a rectangle 2 wide and 3 high, in the order (0,0), (2,0), (2,3), (0,3), closed
// off by the SEQEND a vertex list needs.
#define SQUARE_VERTICES                                                                                           \
  "0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX", "10", "2", "20", "0", "0", "VERTEX", "10", "2", "20", "3", "0", \
      "VERTEX", "10", "0", "20", "3", "0", "SEQEND"

// Four vertices give three segments, each from one vertex to the next. The closed polyline (code
// 70 set to 1) expects the same three, with none from (0,3) back to (0,0).
TEST(DxfUnderlay, ReadsSegmentsOfLinesAndPolylines) {
  using S = TCadSegmentRec;
  struct Case {
    const char* what;
    std::string text;
    std::vector<S> segments;  // as read, before the move to the origin
  } cases[] = {
      {"line", ENTITIES(LINE_100_50), {{100, 50, 110, 50}}},
      {"line without Z", ENTITIES("0", "LINE", "10", "100", "20", "50", "11", "110", "21", "50"), {{100, 50, 110, 50}}},
      {"polyline", ENTITIES("0", "POLYLINE", "66", "1", "70", "0", SQUARE_VERTICES),
       {{0, 0, 2, 0}, {2, 0, 2, 3}, {2, 3, 0, 3}}},
      {"closed polyline", ENTITIES("0", "POLYLINE", "66", "1", "70", "1", SQUARE_VERTICES),
       {{0, 0, 2, 0}, {2, 0, 2, 3}, {2, 3, 0, 3}}},
      {"polyline without the vertices flag", ENTITIES("0", "POLYLINE", "70", "1", SQUARE_VERTICES),
       {{0, 0, 2, 0}, {2, 0, 2, 3}, {2, 3, 0, 3}}},
      {"lower-case line", ENTITIES("0", "line", "10", "1", "20", "2", "11", "3", "21", "4"), {}},
      {"two ENTITIES sections",
       dxf({"0", "SECTION", "2", "ENTITIES", LINE_100_50, "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "LINE",
            "10", "1", "20", "2", "11", "3", "21", "4", "0", "ENDSEC", "0", "EOF"}),
       {{100, 50, 110, 50}, {1, 2, 3, 4}}},
      {"LINE in BLOCKS and LWPOLYLINE",
       dxf({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B1", "10", "0", "20", "0", "0", "LINE", "10", "7", "20",
            "7", "11", "8", "21", "8", "0", "ENDBLK", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "LWPOLYLINE",
            "90", "2", "10", "0", "20", "0", "10", "5", "20", "5", "0", "ENDSEC", "0", "EOF"}),
       {}},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    writeText(folder.path() / "a.dxf", c.text);
    auto read = readDxfSegments(folder.path() / "a.dxf");
    // A drawing without usable entities still reads successfully and gives an empty list. Turning
    // that into a message is left to the import, as the "no segments" case further down shows.
    ASSERT_TRUE(read) << c.what << ": " << read.message();
    // Fatal on purpose: the loop below indexes the read segments by the expected count, so a
    // shorter list must stop the test here.
    ASSERT_EQ(read->size(), c.segments.size()) << c.what;
    for (std::size_t i = 0; i < c.segments.size(); ++i) {
      const S& got = (*read)[i];
      const S& want = c.segments[i];
      EXPECT_EQ(std::vector<double>({got.x1, got.y1, got.x2, got.y2}),
                std::vector<double>({want.x1, want.y1, want.x2, want.y2}))
          << c.what << " segment " << i;
    }
  }
}

// The folder has to stay the first member, because both paths are initialised from it. Neither
// file exists until a test writes it.
class DxfImport : public ::testing::Test {
 protected:
  test::TempFolder folder;
  std::filesystem::path dxfFile = folder.path() / "plan.dxf";
  std::filesystem::path cadFile = folder.path() / "RAMA.CAD";
  ScriptedUserInterface ui;
};

// The smallest x and y, 100 and 50, are taken off both ends, so (100,50)-(110,50) becomes
// (0,0)-(10,0). The extents describe the moved drawing: x from 0 to 10, y from 0 to 0.
TEST_F(DxfImport, OneLineIsMovedToTheOriginAndWritten) {
  writeText(dxfFile, ENTITIES(LINE_100_50));
  auto imported = importDxfUnderlay(dxfFile, cadFile, ui);
  // Two levels are checked: the result says that the import ran without an error, the optional
  // inside it that an underlay was made.
  ASSERT_TRUE(imported) << imported.message();
  ASSERT_TRUE(imported->has_value());
  const CadExtents& e = (*imported)->extents;
  EXPECT_EQ(std::vector<double>({e.xmin, e.xmax, e.ymin, e.ymax}), std::vector<double>({0, 10, 0, 0}));
  auto records = TypedFile<TCadSegmentRec>(cadFile).readAll();
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 1u);
  const TCadSegmentRec& r = records->front();
  EXPECT_EQ(std::vector<double>({r.x1, r.y1, r.x2, r.y2}), std::vector<double>({0, 0, 10, 0}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DxfImport, FailuresLeaveTheUnderlayFile) {
  // The caption separates two outcomes. UWAGA is for a drawing that can be read but yields no
  // segment, BŁĄD for one with a code or coordinate that is not a number.
  struct Case {
    const char* what;
    std::string text;
    const char* caption;
    const char* message;
  } cases[] = {
      {"no segments", ENTITIES("0", "CIRCLE", "10", "1", "20", "1", "40", "2"), "UWAGA", "Zły format pliku DXF"},
      {"no ENTITIES", dxf({"0", "EOF"}), "UWAGA", "Zły format pliku DXF"},
      // The segment before the bad code is not stored either.
      {"group code not an integer", ENTITIES(LINE_100_50, "0", "LINE", "1x0", "1", "20", "2", "11", "3", "21", "4"),
       "BŁĄD", "Niewłaściwa postać pliku"},
      {"coordinate not a number", ENTITIES("0", "LINE", "10", "100abc", "20", "50", "11", "110", "21", "50"), "BŁĄD",
       "Niewłaściwa postać pliku"},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so that damage done by one case cannot show up in the next. Any
    // write to the underlay file changes these eight bytes.
    writeBytes(cadFile, {1, 2, 3, 4, 5, 6, 7, 8});
    writeText(dxfFile, c.text);
    // A fresh interface for each case keeps the count of one message below tied to this import
    // alone.
    ScriptedUserInterface messages;
    auto imported = importDxfUnderlay(dxfFile, cadFile, messages);
    ASSERT_TRUE(imported) << c.what << ": " << imported.message();
    EXPECT_FALSE(imported->has_value()) << c.what;
    ASSERT_EQ(messages.messages().size(), 1u) << c.what;
    const UserMessage& m = messages.messages().front();
    EXPECT_EQ(m.title, c.caption) << c.what;
    EXPECT_EQ(m.text, c.message) << c.what;
    if (std::string(c.caption) == "BŁĄD") {
      EXPECT_EQ(m.secondLine, "(plan.dxf)") << c.what;
    }
    EXPECT_EQ(readBytes(cadFile), std::vector<std::uint8_t>({1, 2, 3, 4, 5, 6, 7, 8})) << c.what;
  }
}

// Damaged files of the kinds that took down the earlier reader: each ends in
// its message, with the underlay file and every other file of the job as
// they were and the model in memory untouched.
TEST(DxfUnderlay, DamagedFilesEndInTheirMessage) {
  // The second line has three forms: the file name with the line ("wiersz") at which reading
  // stopped, the bare file name in parentheses for a coordinate that is not a finite number, and
  // nothing when the drawing reads but holds no segment.
  struct Case {
    const char* file;
    const char* title;
    const char* text;
    const char* secondLine;
  } cases[] = {
      {"truncated_section.dxf", "BŁĄD", "Nie można odczytać rysunku", "truncated_section.dxf, wiersz 10"},
      {"missing_endsec.dxf", "BŁĄD", "Nie można odczytać rysunku", "missing_endsec.dxf, wiersz 16"},
      {"code_without_value.dxf", "BŁĄD", "Nie można odczytać rysunku", "code_without_value.dxf, wiersz 7"},
      {"section_without_name.dxf", "BŁĄD", "Nie można odczytać rysunku", "section_without_name.dxf, wiersz 2"},
      {"nested_section.dxf", "BŁĄD", "Nie można odczytać rysunku", "nested_section.dxf, wiersz 6"},
      {"entity_outside_section.dxf", "BŁĄD", "Nie można odczytać rysunku", "entity_outside_section.dxf, wiersz 2"},
      {"polyline_without_seqend.dxf", "BŁĄD", "Nie można odczytać rysunku", "polyline_without_seqend.dxf, wiersz 22"},
      {"group_code_out_of_range.dxf", "BŁĄD", "Nie można odczytać rysunku", "group_code_out_of_range.dxf, wiersz 7"},
      {"coordinate_out_of_range.dxf", "BŁĄD", "Nie można odczytać rysunku", "coordinate_out_of_range.dxf, wiersz 8"},
      {"line_without_points.dxf", "BŁĄD", "Nie można odczytać rysunku", "line_without_points.dxf, wiersz 5"},
      {"coordinate_nan.dxf", "BŁĄD", "Niewłaściwa postać pliku", "(coordinate_nan.dxf)"},
      // The count of an entity that is not read is never trusted.
      {"lwpolyline_huge_count.dxf", "UWAGA", "Zły format pliku DXF", ""},
  };
  test::TempFolder folder;
  ASSERT_TRUE(test::cantilever(folder).write().isOk());
  const JobFiles job(folder.path(), "RAMA");
  ModelStore store = test::openStore(job);
  const std::vector<TNodeRec> nodes = store.NodeTable();
  // Planted before the snapshot on the next line, so the comparison of the whole folder covers the
  // underlay file too.
  writeBytes(job.path("CAD"), {1, 2, 3, 4, 5, 6, 7, 8});
  const auto before = test::folderContents(folder.path());
  const std::filesystem::path fixtures = TARVO_DXF_FIXTURES;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScriptedUserInterface ui;
    auto imported = importDxfUnderlay(fixtures / c.file, job.path("CAD"), ui);
    ASSERT_TRUE(imported) << imported.message();
    EXPECT_FALSE(imported->has_value());
    ASSERT_EQ(ui.messages().size(), 1u);
    const UserMessage& m = ui.messages().front();
    EXPECT_EQ(m.title, c.title);
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.secondLine, c.secondLine);
    // Comparing the whole folder also catches a temporary file left behind, which a check of the
    // CAD file alone would miss.
    EXPECT_EQ(test::folderContents(folder.path()), before);
    EXPECT_EQ(store.NodeTable().size(), nodes.size());
  }
}

// A file beyond the size limit is refused from its size alone: it is never
// read, so nothing of its size is allocated.
TEST_F(DxfImport, FileBeyondTheSizeLimitIsNotRead) {
  writeText(dxfFile, ENTITIES(LINE_100_50));
  // One byte over the limit is enough to be refused. The text in front is a good drawing, so the
  // refusal cannot come from its first lines.
  std::filesystem::resize_file(dxfFile, kLargestDxfBytes + 1);  // sparse: no disk taken
  auto imported = importDxfUnderlay(dxfFile, cadFile, ui);
  ASSERT_TRUE(imported) << imported.message();
  EXPECT_FALSE(imported->has_value());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages().front().text, "Nie można odczytać rysunku");
  EXPECT_EQ(ui.messages().front().secondLine, "plan.dxf, wiersz 1");
  // No CAD file was planted in this test, so its absence shows that the import did not even create
  // one.
  EXPECT_FALSE(std::filesystem::exists(cadFile));
}

// Every prefix of a good file is a truncated file: each is refused or read,
// never more segments than the whole file holds.
TEST(DxfUnderlay, EveryTruncationOfAGoodFileIsAnswered) {
  // The line gives one segment and the four vertices three, which makes the 4 expected of the
  // whole text.
  const std::string text = ENTITIES(LINE_100_50, "0", "POLYLINE", "66", "1", SQUARE_VERTICES);
  // Every prefix short of the last line end lacks the EOF pair.
  for (std::size_t n = 0; n + 1 < text.size(); ++n) {
    // The lengths run from 0 to size - 2, so the longest prefix ends in "EO". The one of size - 1
    // lacks nothing but the last line end and counts as whole in the loop below.
    const DxfRead read = parseDxfText(std::string_view(text).substr(0, n));
    ASSERT_TRUE(read.fault.has_value()) << n;
    // A fault discards the segments already read: a prefix cut after the complete LINE entity must
    // still come back empty.
    EXPECT_TRUE(read.segments.empty()) << n;
  }
  for (const std::string_view whole : {std::string_view(text), std::string_view(text).substr(0, text.size() - 1)}) {
    const DxfRead read = parseDxfText(whole);
    EXPECT_FALSE(read.fault.has_value());
    EXPECT_EQ(read.segments.size(), 4u);
  }
}

}  // namespace
}  // namespace tarvo
