/*
 * Writes small models as bitmap, PCX and clipboard pictures through WriteBitmapPicture, then
 * checks pixels, header fields and the state the screen is left in. The fixture's model() has to
 * run first: it builds the state that output() dereferences, and it leaves the view already fitted
 * to the screen, so a picture has a real scale and place to restore. Size, format and target are
 * set in state->picture just before the call. A separate table test checks the drawing size in
 * millimetres and the number of positions on a page, with no model at all.
 */
#include "vavez/window/job/picture_output.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/picture/view_math.h"
#include "jobfiles/section_file.h"
#include "platform/core/byte_codec.h"
#include "platform/widgets/bmp_writer.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"
#include "vavez/window/main_window.h"

namespace tarvo {
namespace {

// A model seen in the XZ projection, fitted on an 800 x 600 screen.
class PictureOutputTest : public ::testing::Test {
 protected:
  // Widgets and the clipboard need a running Qt application before their first use.
  void SetUp() override { ensureApplication(); }

  EditorState& model(std::vector<TNodeRec> nodes, std::vector<TBarRec> bars) {
    state = std::make_unique<EditorState>(JobFiles(temp.path(), "Rama"));
    TJobHeaderRec& h = state->store.header;
    h.modelKind = static_cast<std::uint8_t>(ModelKind::PlaneFrame);
    h.fillFactor = 0.8f;
    h.sectionCount = 1;
    SetViewDirection(h, ViewDirectionKind::Projection, 2);
    state->store.replaceGeometry(std::move(nodes), std::move(bars));
    state->view.area = {0, 0, 800, 600};
    // Taken after replaceGeometry, so the tables describe the new nodes and bars and not the empty
    // store.
    const ViewTables t{state->store.NodeTable(), state->store.BarTable(), state->store.NodeVisible(),
                       state->store.BarVisible()};
    ComputeModelExtents(state->view, t, h);
    ProjectModel(state->view, t, h, {}, {});
    // 400, 300 is the middle of the 800 x 600 area. The view centre passed here comes from the
    // extents and projection computed just above, so those steps must come first.
    CentreView(state->view, t, viewMatrixOf(h), {}, {}, ui, 400, 300, state->view.ViewCentre.u,
               state->view.ViewCentre.v);
    state->picture.Folder = temp.path().string();
    state->picture.FileName = "Rys1";
    return *state;
  }
  EditorState& column() { return model({{0, 0, 0}, {0, 0, 3}}, {bar(1, 2)}); }
  EditorState& frame() { return model({{0, 0, 0}, {0, 0, 3}, {4, 0, 3}}, {bar(1, 2), bar(2, 3)}); }
  static TBarRec bar(int a, int b) {
    TBarRec r;
    // Node numbers start at 1: bar(1, 2) joins the first two nodes of the list. Section 1 is the
    // only one the header declares.
    r.firstNode = a, r.secondNode = b, r.section = 1;
    return r;
  }
  PictureOutput output() { return {*state, &settings, ui, printer, {}}; }

  // Declared first and so destroyed last: the folder outlives the state built on it.
  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  MemorySettings settings;
  ScriptedUserInterface ui;
  PrinterLink printer;
};

// The mask drops the alpha byte, so only red, green and blue are compared.
bool white(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu; }

// A column has no horizontal extent: its height alone sets the scale,
// 300 px × 0.8 / 3 m = 80 px/m, so it runs 240 px around the middle.
TEST_F(PictureOutputTest, ColumnFillsTheBitmapByItsHeight) {
  column();
  state->picture.Width = 400, state->picture.Height = 300;
  auto out = output();
  ASSERT_TRUE(WriteBitmapPicture(out));
  auto image = readBmp(temp.path() / "Rys1.BMP");
  ASSERT_TRUE(image) << image.message();
  ASSERT_EQ(image->size(), QSize(400, 300));
  // -1 stands for nothing found, so an empty bitmap fails both checks below.
  int top = -1, bottom = -1;
  for (int y = 5; y < 290; ++y)
    if (!white(*image, 200, y)) {
      if (top < 0) top = y;
      bottom = y;
    }
  // 240 px around the middle row 150 runs from 30 to 270. Two pixels of slack allow for rounding
  // and line thickness.
  EXPECT_NEAR(top, 30, 2);
  EXPECT_NEAR(bottom, 270, 2);
  // No scale line at the top right of a picture.
  for (int y = 2; y < 24; ++y)
    for (int x = 300; x < 396; ++x) ASSERT_TRUE(white(*image, x, y)) << x << "," << y;
}

TEST_F(PictureOutputTest, SectionOutlineSitsInTheTopRightSquare) {
  column();
  state->data.ShownSection = 1;
  // One 100 x 200 mm rectangle about its centroid.
  std::vector<std::uint8_t> bytes(kSectionFileRecordSize * 2, 0);
  encodeU8(bytes.data(), 1);
  // Half of 100 and half of 200: the centroid measured from the corner at the origin.
  encodeF64(bytes.data() + 1560, 50);
  encodeF64(bytes.data() + 1568, 100);
  std::uint8_t* figure = bytes.data() + kSectionFileRecordSize;
  // The first corner is repeated to close the outline, so four sides take five points.
  const double corners[5][2] = {{0, 0}, {100, 0}, {100, 200}, {0, 200}, {0, 0}};
  // Each point takes 16 bytes, two doubles side by side: point 0 lies at 8 and 16, point 4 at 72
  // and 80.
  for (int i = 0; i < 5; ++i) {
    encodeF64(figure + 8 + 16 * i, corners[i][0]);
    encodeF64(figure + 16 + 16 * i, corners[i][1]);
  }
  encodeI32(figure + 1192, 5);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // picture code reads it.
  std::ofstream(MakeSectionFileName(state->store.job.base(), 1), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  state->picture.Width = 640, state->picture.Height = 480;
  auto out = output();
  ASSERT_TRUE(WriteBitmapPicture(out));
  auto image = readBmp(temp.path() / "Rys1.BMP");
  ASSERT_TRUE(image);
  // The scan starts at x = 400, clear of the column in the middle at 320. With nothing drawn, left
  // and bottom would keep values that pass their limits, so the pixel count must be checked too.
  int drawn = 0, left = 640, bottom = 0;
  for (int y = 1; y < 200; ++y)
    for (int x = 400; x < 639; ++x)
      if (!white(*image, x, y)) ++drawn, left = std::min(left, x), bottom = std::max(bottom, y);
  EXPECT_GT(drawn, 100);
  EXPECT_GE(left, 640 - 126);
  EXPECT_LE(bottom, 126);
}

TEST_F(PictureOutputTest, PcxAndClipboardTakeTheChosenSize) {
  frame();
  state->picture.Width = 1001, state->picture.Height = 700;
  state->picture.Pcx = true;
  auto out = output();
  ASSERT_TRUE(WriteBitmapPicture(out));
  std::ifstream file(temp.path() / "Rys1.PCX", std::ios::binary);
  std::vector<std::uint8_t> header(128);
  file.read(reinterpret_cast<char*>(header.data()), 128);
  // PCX stores the last pixel's index and not the size: 1001 x 700 gives 1000 and 699. A row of
  // 1001 one-bit pixels needs 126 bytes.
  EXPECT_EQ(decodeU16(&header[8]), 1000);
  EXPECT_EQ(decodeU16(&header[10]), 699);
  EXPECT_EQ(decodeU16(&header[66]), 126);

  // Pcx stays set and the same output object is used again, so the clipboard must be served
  // despite the file format, and the new size must be read at call time.
  state->picture.Clipboard = true;
  state->picture.Width = 640, state->picture.Height = 480;
  ASSERT_TRUE(WriteBitmapPicture(out));
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(640, 480));
}

// A picture that cannot be written is reported by its file, and the screen
// keeps its scale, place, colours and output target.
TEST_F(PictureOutputTest, FailedPictureLeavesTheScreenAsItWas) {
  frame();
  state->output.SymbolPenWidth = 3;
  const ViewState before = state->view;
  FaultInjectingFileSystem faulty;
  // Replaces the file system until the end of the test. It is declared after the object it uses,
  // so it is undone first.
  ScopedFileSystem use(faulty);
  faulty.failNth(FileOperation::Write, 1);
  auto out = output();
  const Status s = WriteBitmapPicture(out);
  EXPECT_FALSE(s);
  EXPECT_NE(s.message().find("Rys1.BMP"), std::string::npos) << s.message();
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Rys1.BMP"));
  EXPECT_EQ(state->view.FitScale, before.FitScale);
  EXPECT_EQ(state->view.NodeScreenPoints, before.NodeScreenPoints);
  // The copy above covers only the view, so the output settings are compared with the values they
  // hold for the screen.
  EXPECT_EQ(state->output.target, OutputTarget::Screen);
  EXPECT_EQ(state->output.OutputPixelsPerMm, 4.0);
  EXPECT_FALSE(state->output.pictureToFile);
}

TEST(FigureSize, FromTheHeaderOrItsFormat) {
  PrinterPageState printer;
  // A5 is 210 x 148 mm, less 7 mm on each side: 196 x 134. Job margins replace only the top and
  // left ones: 210 - 20 - 7 = 183 and 148 - 15 - 7 = 126. The last row also shows that a zero
  // height must not be divided by.
  struct Case {
    int format, portrait, width, height, top, left;
    FigureSize size;
    int positions;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, {196, 134}, 2},      // A5 within the printer's 7 mm
      {1, 1, 0, 0, 0, 0, {283, 196}, 1},      // A4 along the long side
      {0, 0, 0, 0, 15, 20, {183, 126}, 2},    // the job's own margins
      {2, 0, 150, 100, 0, 0, {150, 100}, 1},  // the job's size
      {5, 0, 180, 90, 0, 0, {180, 90}, 3},    // custom: 297 div 90
      {5, 0, 0, 0, 0, 0, {0, 0}, 1},          // custom without a size: refused later
  };
  for (const Case& c : cases) {
    TJobHeaderRec h;
    h.paperFormat = static_cast<std::uint8_t>(c.format);
    h.portrait = static_cast<std::uint8_t>(c.portrait);
    h.drawingWidth = c.width, h.drawingHeight = c.height;
    h.topMargin = static_cast<std::uint8_t>(c.top), h.leftMargin = static_cast<std::uint8_t>(c.left);
    // The printer state is shared by all rows, so the direction is set on each pass; otherwise the
    // upright A4 row would affect the next one.
    printer.VerticalFigure = c.portrait != 0;
    const FigureSize size = figureSizeOf(h, printer);
    EXPECT_EQ(size.width, c.size.width) << c.format;
    EXPECT_EQ(size.height, c.size.height) << c.format;
    EXPECT_EQ(figurePositionsOf(h, printer), c.positions) << c.format;
  }
}

}  // namespace
}  // namespace tarvo
